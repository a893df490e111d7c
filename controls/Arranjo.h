#pragma once

#include <QLayout>
#include <QWidget>

namespace sulvo {

// How a work page stands in the room the window gives it, from the most to the least room. Wide: every group in
// sight. Compact: the results become a tab beside the charts, which saves the height of a row of groups. Narrow:
// the entries become a tab as well, so the page is one column of tabs over the notes and the buttons, for a small
// screen or a large scale.
enum class Arranjo { Amplo, Compacto, Estreito };

inline constexpr Arranjo kArranjos[] = {Arranjo::Amplo, Arranjo::Compacto, Arranjo::Estreito};

// Settles the layouts of `w` and of everything in it now, innermost first, rather than at the next turn of the event
// loop: the least size asked for right after a change of arrangement is then that of the new one.
inline void AssentarLayouts(QWidget* w) {
    for (QWidget* filho : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        AssentarLayouts(filho);
    if (QLayout* layout = w->layout()) {
        layout->invalidate();
        layout->activate();
    }
    // A widget without a layout of its own (a tab widget) works its least size out of its children's: the size its
    // parent's layout remembers for it is dropped.
    w->updateGeometry();
}

} // namespace sulvo
