// Both windows are laid out in twips (1/1440 inch); at 96 dots per inch fifteen make a pixel,
// and Qt's scaling takes care of other screens.
#pragma once

#include <QRect>
#include <QtMath>

namespace twips {

inline int Px(int twips) {
    return qRound(twips / 15.0);
}

inline QRect Rect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

} // namespace twips
