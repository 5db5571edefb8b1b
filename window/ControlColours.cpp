/*
 * Sets and reads a control's colours through its palette, picking the role by the widget's kind.
 * Setters and getters pick it alike, so a colour is read back from where it was put.
 */
#include "ControlColours.h"

#include "Widgets.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>

namespace window {

namespace {
// Multi-line editors are scroll areas; like line edits they draw Text on Base.
bool IsTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}
} // namespace

void SetControlBackColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (IsTextBox(w)) {
        // An inherited colour that happens to match is still set, so that a parent's later palette
        // change cannot replace it.
        if (p.color(QPalette::Base) == c && p.isBrushSet(QPalette::Active, QPalette::Base)) return;
        p.setColor(QPalette::Base, c);
    } else {
        // Buttons, tick boxes among them, fill themselves with their own background role.
        const QPalette::ColorRole role = w->backgroundRole();
        if (p.color(role) == c && w->autoFillBackground()) return;
        p.setColor(role, c);
        // Without filling, a plain widget would let its parent show through, as labels are left to
        // do.
        if (!qobject_cast<QLabel*>(w)) w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void SetControlForeColour(QWidget* w, const QColor& c) {
    // Name labels bypass the palette here, and ControlForeColour asks them likewise.
    if (auto* name = qobject_cast<NameLabel*>(w)) return name->setColour(c);
    QPalette p = w->palette();
    const QPalette::ColorRole role = IsTextBox(w) ? QPalette::Text : QPalette::WindowText;
    if (p.color(role) == c && p.isBrushSet(QPalette::Active, role)) return;
    p.setColor(role, c);
    w->setPalette(p);
}

QColor ControlForeColour(const QWidget* w) {
    if (auto* name = qobject_cast<const NameLabel*>(w)) return name->colour();
    return w->palette().color(IsTextBox(w) ? QPalette::Text : QPalette::WindowText);
}

QColor ControlBackColour(const QWidget* w) {
    return w->palette().color(IsTextBox(w) ? QPalette::Base : w->backgroundRole());
}

} // namespace window
