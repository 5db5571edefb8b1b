// The font of both windows' controls.
#pragma once

#include <QFont>

namespace window {

// The places of the controls were laid out for a small dialog font; this size of the sans font
// a Linux desktop has keeps every caption whole in its place.
inline QFont ControlFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(10);
    return f;
}

} // namespace window
