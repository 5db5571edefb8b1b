// The colour scheme of the main window: what the registers hold painted on its controls (as a
// slider move of the colour window paints it), each change stored in record 1 as a step that
// can be taken back, the colour window beside the main window, and the scheme reset.
#include "SchemeDoor.h"

#include "ControlFont.h"

#include "colours/ColourScheme.h"

#include <QAction>

namespace window {

SchemeDoor::SchemeDoor(MainParts& parts, colours::ColourRegisters& registers,
                       ColourPainter& painter)
    : parts_(parts), registers_(registers), painter_(painter) {
    // Every change of a register after startup is stored at once.
    registers_.setOnChange([this] { SaveScheme(); });
}

SchemeDoor::~SchemeDoor() {
    registers_.setOnChange({});
    delete colorControl_;
}

void SchemeDoor::CloseColourWindow() {
    delete colorControl_;
}

void SchemeDoor::SaveScheme() {
    // Failures of the scheme's store are not told; a change that was stored can be taken back,
    // and the steps of one drag of one role are one step.
    const store::SaveResult result = colours::SaveColorScheme(parts_.session.Records(), registers_);
    if (result.kind == store::SaveResult::Written && result.change)
        parts_.session.SchemeStored(*result.change, registers_.target(),
                                    parts_.session.ColourRun());
}

void SchemeDoor::ApplyStartupColours() {
    // Every stored role goes where a slider move of that role puts it, so that the window looks
    // after a restart as it did before the exit. Nothing is stored.
    for (colours::Role role :
         {colours::Background, colours::Foreground, colours::GotItRole, colours::RetiredRole})
        PaintRole(role, registers_.shown(role));
}

void SchemeDoor::PaintRole(colours::Role role, const QColor& colour) {
    painter_.Paint(role, colour);
}

void SchemeDoor::ChooseColourRole(colours::Role role) {
    parts_.session.EndColourRun(); // another role's steps are another step
    registers_.setTarget(role);
}

void SchemeDoor::ApplyColor(qint32 colourNumber) {
    const colours::ColourStep step = colours::ApplyColor(registers_, colourNumber);
    PaintRole(step.role, step.colour);
    if (step.rebuildChecklist) parts_.side.RefreshChecklist();
}

void SchemeDoor::RestoreSchemeShown() {
    // The registers take record 1's colours again; the colour window's sliders stay where the
    // user left them, and the role being edited stays the same.
    registers_.RestoreTexts(parts_.session.Records().StoredScheme().value_or(registers_.texts()));
    ApplyStartupColours();
    parts_.side.RefreshChecklist();
}

void SchemeDoor::LoadColourWindow() {
    if (colorControl_) return;
    colorControl_ = new colours::ColorControl();
    colorControl_->setFont(ControlFont()); // both windows share one control font
    QObject::connect(colorControl_, &colours::ColorControl::colourMixed, parts_.side.Window(),
                     [this](qint32 colour) { ApplyColor(colour); });
    QObject::connect(colorControl_, &colours::ColorControl::roleChosen, parts_.side.Window(),
                     [this](colours::Role role) { ChooseColourRole(role); });
    // Undo and redo work from the colour window too; closing it ends a run of slider steps.
    colorControl_->addAction(parts_.undo);
    colorControl_->addAction(parts_.redo);
    QObject::connect(colorControl_, &QObject::destroyed, parts_.side.Window(),
                     [this] { parts_.session.EndColourRun(); });
}

void SchemeDoor::CustomColors() {
    const bool shown = colorControl_ && colorControl_->isVisible();
    LoadColourWindow();
    // Beside the main window, where it hides none of the names being recoloured.
    if (!shown) parts_.PlaceBeside(colorControl_, colorControl_->size());
    colorControl_->show();
    colorControl_->activateWindow();
}

void SchemeDoor::ResetColors() {
    // Back to the scheme a new collection has, in one step that can be taken back.
    const colours::Scheme defaults = colours::DefaultScheme();
    const store::ColourTexts texts{
        colours::SchemeText(defaults.background), colours::SchemeText(defaults.foreground),
        colours::SchemeText(defaults.gotIt), colours::SchemeText(defaults.retired)};
    parts_.session.EndColourRun();
    const store::SaveResult result = parts_.session.Records().StoreScheme(texts);
    if (result.kind == store::SaveResult::Failed) {
        parts_.Tell(store::Describe(result.failure));
        return;
    }
    registers_.RestoreTexts(parts_.session.Records().StoredScheme().value_or(texts));
    ApplyStartupColours();
    parts_.side.RefreshChecklist();
    if (result.kind == store::SaveResult::Written && result.change)
        parts_.session.SchemeStored(*result.change, 0, parts_.session.ColourRun());
}

} // namespace window
