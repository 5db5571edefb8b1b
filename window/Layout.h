// The main window's controls as the layout places them, besides the checklist's: the pane's
// boxes and captions, the picture, the switches and the buttons, each by its layout name
// ("FieldBoxes(0)", "Label5", "Check2", ...), which tests and screen readers know them by.
#pragma once

#include "window/Widgets.h"

#include <QString>
#include <QWidget>

namespace window {

// The indexes of the pane's boxes ("FieldBoxes(i)"), by what each box holds. Index 7, like 9
// to 12, belongs to a colour register, which lives in colours::ColourRegisters and has no
// control.
namespace field {
enum : int { Name = 0, Animal, StyleNumber, Birthday, PaidPrice, MarketPrice, Poem, Total = 8 };
} // namespace field

// The layout's size, in twips: the client area below the menu bar.
constexpr int LayoutWidth = 10170, LayoutHeight = 7665;

// Makes every control of the layout in client, at its place, in its designed colours.
void BuildLayout(ClientArea* client);

// The control of the layout named name in client.
template <typename T> T* Control(const ClientArea* client, const QString& name) {
    return qobject_cast<T*>(client->control(name));
}
QString BoxName(int box);     // "FieldBoxes(i)"
QString LabelName(int label); // "Labeli"

} // namespace window
