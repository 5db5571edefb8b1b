#include "ColourPainter.h"

#include "ControlColours.h"
#include "Layout.h"
#include "Widgets.h"

namespace window {

ColourPainter::ColourPainter(ClientArea* client) : client_(client) {
    using namespace field;
    // The pane's text boxes and the count take the background colour, and the retired colour
    // for their text.
    for (int i : {Name, Animal, StyleNumber, Birthday, PaidPrice, MarketPrice, field::Poem, Total})
        backgroundBoxes_ << Control<QWidget>(client, BoxName(i));
    // The labels that take the foreground colour: the pane's captions and the two headings.
    for (int l : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12})
        foregroundLabels_ << Control<QWidget>(client, LabelName(l));
    for (const char* name : {"Check2", "Retired", "ShowRetired"})
        switches_ << Control<QWidget>(client, QString::fromLatin1(name));
    maker_ = Control<QWidget>(client, LabelName(10));
    title_ = Control<QWidget>(client, LabelName(5));
    retiredText_ = backgroundBoxes_;
    retiredText_ << Control<QWidget>(client, QStringLiteral("lblDisplay(0)"));
}

QColor ColourPainter::background() const {
    return client_->background();
}

void ColourPainter::Paint(colours::Role role, const QColor& colour) {
    switch (role) {
    case colours::Background:
        // Check1(1) to Check1(137) show the window's background.
        client_->setBackground(colour);
        for (QWidget* w : backgroundBoxes_)
            SetControlBackColour(w, colour);
        for (QWidget* w : switches_)
            SetControlBackColour(w, colour);
        break;
    case colours::Foreground:
        for (QWidget* l : foregroundLabels_)
            SetControlForeColour(l, colour);
        for (QWidget* w : switches_)
            SetControlForeColour(w, colour);
        break;
    case colours::GotItRole:
        SetControlForeColour(maker_, colour);
        break;
    case colours::RetiredRole:
        SetControlForeColour(title_, colour);
        for (QWidget* w : retiredText_)
            SetControlForeColour(w, colour);
        break;
    }
}

} // namespace window
