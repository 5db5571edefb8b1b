// What each colour role colours in the main window. Which role a step goes to, and what is
// stored, is decided in colours::ApplyColor; this puts the colours on the controls.
#include "Form1.h"

#include "ControlColours.h"
#include "UndoCommands.h"
#include "Widgets.h"

#include <QUndoStack>

namespace window {

namespace {
// The pane's text boxes and the count, which take the background colour.
constexpr int BackgroundBoxes[] = {field::Name,     field::Animal,    field::StyleNumber,
                                   field::Birthday, field::PaidPrice, field::MarketPrice,
                                   field::Poem,     field::Total};
// The labels that take the foreground colour: the pane's captions and the two headings.
constexpr int ForegroundLabels[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12};
constexpr int MakerLabel = 10;
constexpr int TitleLabel = 5;
} // namespace

std::array<QWidget*, 3> Form1::Switches() const {
    return {Check2, Retired, ShowRetired};
}

void Form1::SaveColorScheme() {
    // Failures of the scheme's store are not told; a change that was stored can be taken back,
    // and the steps of one drag of one role are one step.
    const store::SaveResult result = colours::SaveColorScheme(collection_, registers_);
    if (result.kind == store::SaveResult::Written && result.change)
        undoStack_->push(new ColourCommand(
            QStringLiteral("Colour Change"), *result.change, registers_.target(), colourRun_,
            [this](const store::RecordChange& c, bool undo) { return RestoreScheme(c, undo); }));
}

void Form1::ApplyStartupColours() {
    // Every stored role goes where a slider move of that role puts it, so that the window looks
    // after a restart as it did before the exit. Nothing is stored.
    for (colours::Role role :
         {colours::Background, colours::Foreground, colours::GotItRole, colours::RetiredRole})
        PaintRole(role, registers_.shown(role));
}

void Form1::ChooseColourRole(colours::Role role) {
    ++colourRun_; // another role's steps are another step
    registers_.setTarget(role);
}

void Form1::ApplyColor(qint32 colourNumber) {
    const colours::ColourStep step = colours::ApplyColor(registers_, colourNumber);
    PaintRole(step.role, step.colour);
    if (step.rebuildChecklist) RefreshChecklist();
}

void Form1::PaintRole(colours::Role role, const QColor& colour) {
    switch (role) {
    case colours::Background:
        // Check1(1) to Check1(137) show the window's background.
        PaintBackground(colour);
        for (int i : BackgroundBoxes)
            SetControlBackColour(FieldBoxes[size_t(i)], colour);
        for (QWidget* w : Switches())
            SetControlBackColour(w, colour);
        break;
    case colours::Foreground:
        for (int l : ForegroundLabels)
            SetControlForeColour(Label[size_t(l)], colour);
        for (QWidget* w : Switches())
            SetControlForeColour(w, colour);
        break;
    case colours::GotItRole:
        SetControlForeColour(Label[MakerLabel], colour);
        break;
    case colours::RetiredRole:
        SetControlForeColour(Label[TitleLabel], colour);
        for (QWidget* box : FieldBoxes)
            if (box) SetControlForeColour(box, colour);
        SetControlForeColour(lblDisplay[0], colour);
        break;
    }
}

} // namespace window
