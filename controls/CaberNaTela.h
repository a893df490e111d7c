#pragma once

class QWidget;

namespace sulvo {

// Makes a dialog fit the screen it opens on, at any scale: everything in its top-level box layout but the last row
// (its buttons) goes into a scroll area without a frame, so that on a small screen or at a large scale the buttons
// stay in sight and the rest scrolls; the dialog then opens at the size its contents ask for, bounded by the
// screen's free area, and inside it. The layout's stretch factors are kept.
void CaberNaTela(QWidget& janela);

} // namespace sulvo
