// The checklist: 137 tick boxes with names, rebuilt from the data file.
#include "Form1.h"

#include "Widgets.h"

namespace window {

void Form1::RefreshChecklist() {
    refreshing_ = true;
    PaintBackground(registers_.shown(colours::Background));
    const QColor foreground = registers_.shown(colours::Foreground);
    const QColor gotIt = registers_.shown(colours::GotItRole);
    const QColor retired = registers_.shown(colours::RetiredRole);

    // The rebuild reads with a cursor of its own and leaves the pane, the current record and
    // the snapshot alone.
    store::ChecklistState toys;
    collection_.ReadChecklist(toys);

    int count = 0;
    for (int i = 1; i <= Slots; ++i) {
        const store::SlotState& r = toys[size_t(i - 1)];
        bool blank = false;
        const QColor* colour = nullptr; // null: the colour stays as it was
        if (r.got()) {
            colour = &gotIt;
            Check1[i]->setValue(1);
            ++count;
        } else {
            Check1[i]->setValue(0);
            if (ShowRetired->value() != 0)
                colour = r.isRetired() ? &retired : &foreground;
            else if (r.isRetired())
                blank = true;
            else
                colour = &foreground;
        }

        // Only what differs from what the slot shows is set again.
        SlotShown& s = shown_[size_t(i)];
        NameLabel* label = lblDisplay[i];
        const bool nameChanged = !s.valid || s.name != r.name.bytes;
        if (!s.valid || s.blank != blank || (!blank && nameChanged)) {
            label->setText(blank ? QString() : r.name.text());
            s.blank = blank;
        }
        if (colour && (!s.valid || s.colour != colour->rgb())) {
            label->setColour(*colour);
            s.colour = colour->rgb();
        }
        // A screen reader hears the toy, its series (the small series repeats names of the
        // regular one), whether it is got and whether it is retired.
        const int spoken = (r.got() ? 1 : 0) | (r.isRetired() ? 2 : 0);
        if (nameChanged || s.spoken != spoken) {
            Check1[i]->setAccessibleName(
                r.name.trimmed() +
                (i <= store::RegularSeriesSlots ? QStringLiteral(", Beanie Collection")
                                                : QStringLiteral(", Teenie Collection")) +
                (spoken & 1 ? QStringLiteral(", got") : QStringLiteral(", not got")) +
                (spoken & 2 ? QStringLiteral(", retired") : QString()));
            s.spoken = spoken;
        }
        s.name = r.name.bytes;
        s.valid = true;
    }
    refreshing_ = false;
    SetFieldText(field::Total, QString::number(count));
}

void Form1::Check1_Click(int i) {
    if (refreshing_ || i == 0)
        return;
    // Edits pending in the pane are saved first, as "Next" saves them; then the slot's record
    // is shown with "Got It!" as its box now is, and saved at once.
    SaveIfChanged();
    const store::TickResult result = collection_.Tick(i, Check1[i]->value() != 0, registers_.texts());
    PutOnPane(result.shown, false);
    if (result.save.kind == store::SaveResult::Failed)
        Tell(result.save.message);
    RefreshChecklist();
}

void Form1::lblDisplay_Click(int i) {
    if (i == 0)
        return;
    SavePendingEdits();
    collection_.SetCurrentRecord(i);
    ShowRecord();
}

void Form1::ShowRetired_Click() { RefreshChecklist(); }

} // namespace window
