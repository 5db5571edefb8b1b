// Back and fore colours of the main window's controls, whatever their kind.
#pragma once

#include <QColor>

class QWidget;

namespace window {
// Text boxes take it as the colour behind their text; windows, tick boxes and options as the
// colour they fill themselves with. Labels are transparent, so theirs never shows.
void SetControlBackColour(QWidget* w, const QColor& c);
void SetControlForeColour(QWidget* w, const QColor& c);
QColor ControlForeColour(const QWidget* w);
QColor ControlBackColour(const QWidget* w);
} // namespace window
