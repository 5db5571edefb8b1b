// Where the checklist's slots lie in the main window: the regular series in columns of 28
// under "Beanie Collection", the small series in one column under "Teenie Collection".
#pragma once

#include "colours/Twips.h"
#include "store/Catalogue.h"

#include <QRect>

namespace window {

constexpr int SlotsPerColumn = 28;

struct TwipsPoint {
    int left, top;
};

// The top left corner of slot i's tick box, in twips.
constexpr TwipsPoint SlotCorner(int i) {
    if (store::RegularSeries.holds(i))
        return {120 + 1200 * ((i - 1) / SlotsPerColumn), 240 + 240 * ((i - 1) % SlotsPerColumn)};
    return {5160, 4560 + 240 * (i - store::SmallSeries.first)};
}

inline QRect SlotBoxRect(int i) {
    const TwipsPoint p = SlotCorner(i);
    return twips::Rect(p.left, p.top, 255, 255);
}

// The name beside the box as designed; it takes the size of its text once it has one.
inline QRect SlotNameRect(int i) {
    const TwipsPoint p = SlotCorner(i);
    return twips::Rect(p.left + 240, p.top, i == 1 ? 105 : 45, i == 1 ? 255 : 195);
}

// Where slot i's row ends, in twips: at the next column's tick boxes, and in the last column
// of each series at the title, where the right half of the window begins; the small series'
// last slot stands beside the "Next" button and ends where the button begins.
constexpr int SlotRowEnd(int i) {
    const int column = (i - 1) / SlotsPerColumn;
    if (store::RegularSeries.holds(i) && column < 4) return SlotCorner(i).left + 1200;
    return i == store::SmallSeries.last ? 6120 : 6360;
}

// How wide slot i's name may grow: up to the row's end.
inline int SlotNameClipWidth(int i) {
    return twips::Px(SlotRowEnd(i)) - twips::Px(SlotCorner(i).left + 240);
}

// Slot i's row: from its box's left edge to the row's end, one row of boxes tall (a box is 15
// twips taller, where the next box covers it).
inline QRect SlotRowRect(int i) {
    const TwipsPoint p = SlotCorner(i);
    return QRect(QPoint(twips::Px(p.left), twips::Px(p.top)),
                 QPoint(twips::Px(SlotRowEnd(i)) - 1, twips::Px(p.top + 240) - 1));
}

} // namespace window
