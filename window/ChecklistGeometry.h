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

// How wide slot i's name may grow: up to the next column's tick boxes, and in the last column
// of each series up to the title, where the right half of the window begins.
inline int SlotNameClipWidth(int i) {
    const TwipsPoint p = SlotCorner(i);
    const int column = (i - 1) / SlotsPerColumn;
    const int right = store::RegularSeries.holds(i) && column < 4 ? p.left + 1200 : 6360;
    return twips::Px(right) - twips::Px(p.left + 240);
}

} // namespace window
