#pragma once

class QWidget;

namespace sulvo {

// Gives every entry box under `raiz` (line edits, combo boxes, spin boxes) its caption as its accessible name,
// so that a screen reader says "Vazão" rather than the title of the group the box sits in. The caption is the
// label that names the box: its buddy, else the label to its left in the same grid row, the label above it in
// the grid (a caption over a combo box), or, for boxes placed by hand, the label to its left on the same line.
// The unit beside a box becomes its accessible description. The label is made the box's buddy, so the two are
// related in the accessibility tree. Boxes that have a name already keep it.
void NomearCamposPelosRotulos(QWidget* raiz);

} // namespace sulvo
