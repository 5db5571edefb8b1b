// The checklist: 137 tick boxes with names, shown from the data file.
#include "Form1.h"

#include "Widgets.h"

#include <QLineEdit>

namespace window {

void Form1::RefreshChecklist() {
    PaintBackground(registers_.shown(colours::Background));
    // The rebuild reads with a cursor of its own and leaves the pane, the current record and
    // the snapshot alone.
    store::ChecklistState toys;
    collection_.ReadChecklist(toys);
    const NameColours colours = CurrentNameColours();
    refreshing_ = true;
    for (int i = 1; i <= Slots; ++i)
        PaintSlot(i, toys[size_t(i - 1)], colours);
    refreshing_ = false;
    ShowCount();
    // A find under way follows what the names show now.
    if (findBox_ && !findBox_->text().isEmpty()) ApplyFind();
}

Form1::NameColours Form1::CurrentNameColours() const {
    // Read once for all the slots: a register is a text, and reading it is no free step.
    return {registers_.shown(colours::Foreground), registers_.shown(colours::GotItRole),
            registers_.shown(colours::RetiredRole), ShowRetired->value() != 0};
}

void Form1::UpdateSlot(int i) {
    const store::SlotState toy = collection_.ReadSlot(i);
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    PaintSlot(i, toy, CurrentNameColours());
    refreshing_ = wasRefreshing;
    ShowCount();
}

void Form1::PaintSlot(int i, const store::SlotState& r, const NameColours& colours) {
    bool blank = false;
    const QColor* colour = &colours.foreground; // null: the colour stays as it was
    if (r.got()) {
        colour = &colours.gotIt;
        Check1[i]->setValue(1);
    } else {
        Check1[i]->setValue(0);
        if (colours.showRetired)
            colour = r.isRetired() ? &colours.retired : &colours.foreground;
        else if (r.isRetired()) {
            blank = true;
            colour = nullptr;
        }
    }

    // Only what differs from what the slot shows is set again.
    SlotShown& s = shown_[size_t(i)];
    NameLabel* label = lblDisplay[i];
    const bool nameChanged = !s.valid || s.name != r.name.bytes;
    if (!s.valid || s.blank != blank || (!blank && nameChanged)) {
        label->setText(blank ? QString() : r.name.text());
        // A name cut off before the next column is whole in its tooltip.
        label->setToolTip(blank ? QString() : r.name.trimmed());
        s.blank = blank;
    }
    if (colour && (!s.valid || s.colour != colour->rgb())) {
        label->setColour(*colour);
        s.colour = colour->rgb();
    }
    // A screen reader hears the toy, its series, whether it is got and whether it is retired.
    const int spoken = (r.got() ? 1 : 0) | (r.isRetired() ? 2 : 0);
    if (nameChanged || s.spoken != spoken) {
        Check1[i]->setSpoken(r.name.trimmed(), i > store::RegularSeriesSlots, r.got(),
                             r.isRetired());
        s.spoken = spoken;
    }
    s.name = r.name.bytes;
    s.got = r.got();
    s.valid = true;
}

void Form1::ShowCount() {
    int count = 0;
    for (int i = 1; i <= Slots; ++i)
        count += shown_[size_t(i)].got ? 1 : 0;
    SetFieldText(field::Total, QString::number(count));
}

void Form1::Check1_Click(int i) {
    if (refreshing_ || i == 0) return;
    // Edits pending in the pane are saved first, as "Next" saves them; then the slot's record
    // is shown with "Got It!" as the user left its box, and saved at once. Saving the edits
    // may show the slot again from the file, so the box's state is taken first.
    const bool ticked = Check1[i]->value() != 0;
    SaveIfChanged();
    const store::TickResult result = collection_.Tick(i, ticked);
    PutOnPane(result.shown, false);
    if (result.save.kind == store::SaveResult::Failed) Tell(result.save.message);
    if (result.save.kind == store::SaveResult::Written && result.save.change)
        PushRecordChange(ticked ? QStringLiteral("Tick") : QStringLiteral("Untick"),
                         *result.save.change);
    // A written tick has shown itself in its slot; any other outcome puts the box back as the
    // file has it.
    if (result.save.kind != store::SaveResult::Written) UpdateSlot(i);
}

void Form1::lblDisplay_Click(int i) {
    if (i == 0) return;
    SaveIfChanged();
    collection_.SetCurrentRecord(i);
    ShowRecord();
}

void Form1::ShowRetired_Click() {
    RefreshChecklist();
}

} // namespace window
