// The colour registers of the main window and what each colour role colours.
#include "Form1.h"

#include "ColourScheme.h"
#include "ControlColours.h"
#include "FileAccess.h"
#include "Widgets.h"

#include <QScrollBar>

namespace window {

namespace {
// The register of each role, by role number.
constexpr int RegisterOf[5] = {0, 7, 9, 10, 11};
// The pane's text boxes and the count, which take the background colour.
constexpr int BackgroundBoxes[] = {0, 1, 2, 3, 4, 5, 6, 8};
} // namespace

std::array<QWidget*, 3> Form1::Switches() const { return {Check2, Retired, ShowRetired}; }

qint32 Form1::RegisterColour(int role) const {
    // A file written by other means may hold no number here; the default scheme fills in.
    return colours::ReadColourNumber(FieldText(RegisterOf[role])).value_or(colours::DefaultScheme().role(role));
}

void Form1::FieldBoxes_Change(int i) {
    if (Loading)
        return;
    if (i == 7 || (i >= 9 && i <= 12))
        SaveColorScheme();
}

void Form1::SaveColorScheme() {
    store::CollectionRecord first;
    // Never write record 1 from a blank: only a record that was read whole is updated.
    if (store::ReadRecord(DataFileNumber, 1, first) != 0)
        return;
    first.BackColorText.set(colours::SchemeText(RegisterColour(colours::Background)));
    first.ForeColorText.set(colours::SchemeText(RegisterColour(colours::Foreground)));
    first.GotItColorText.set(colours::SchemeText(RegisterColour(colours::GotItRole)));
    first.RetiredColorText.set(colours::SchemeText(RegisterColour(colours::RetiredRole)));
    store::WriteRecord(DataFileNumber, 1, first);
}

void Form1::ApplyStartupColours() {
    // The tick boxes of the checklist are transparent over the window, whose background is this
    // colour from the checklist's first rebuild on: they take it without a palette of their own.
    const QColor back = colours::ColourOf(RegisterColour(colours::Background));
    for (int i : BackgroundBoxes)
        SetBackColour(FieldBoxes[i], back);
    for (QWidget* w : Switches())
        SetBackColour(w, back);
}

void Form1::SetColorTarget(const QString& digit) { SetFieldText(12, digit); }

void Form1::ApplyColor() {
    if (!colorControl_)
        return;
    using colours::ColorControl;
    const qint32 number = colours::ColourNumber(ColorControl::SliderValue(colorControl_->hsbRed),
                                                ColorControl::SliderValue(colorControl_->hsbGreen),
                                                ColorControl::SliderValue(colorControl_->hsbBlue));
    const QColor colour = colours::ColourOf(number);
    const QString text = QString::number(number);
    const QString target = FieldText(12);
    auto setRegisterAndRebuild = [&](int reg) {
        SetFieldText(reg, text);
        RefreshChecklist();
        SetFieldText(reg, text);
    };

    if (target == u"1") {
        SetBackColor(colour);
        for (int i : BackgroundBoxes)
            SetBackColour(FieldBoxes[i], colour);
        for (QWidget* w : Switches())
            SetBackColour(w, colour);
        SetFieldText(7, text);
        // Check1(1) to Check1(137) show the window's background, just set.
    } else if (target == u"2") {
        FormForeColor = number;
        for (int l : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12})
            SetForeColour(Label[l], colour);
        for (QWidget* w : Switches())
            SetForeColour(w, colour);
        setRegisterAndRebuild(9);
    } else if (target == u"3") {
        SetForeColour(Label[10], colour);
        setRegisterAndRebuild(10);
    } else if (target == u"4") {
        SetForeColour(Label[5], colour);
        for (int i = 0; i <= 11; ++i)
            SetForeColour(FieldBoxes[i], colour);
        SetForeColour(lblDisplay[0], colour);
        setRegisterAndRebuild(11);
    }
}

} // namespace window
