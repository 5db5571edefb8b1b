// The checklist: 137 tick boxes with names, rebuilt from the data file.
#include "Form1.h"

#include "ColourScheme.h"
#include "ControlColours.h"
#include "FileAccess.h"
#include "Widgets.h"

#include <QLineEdit>

#include <cstring>

namespace window {

void Form1::RefreshChecklist() {
    Refreshing = true;
    SetBackColor(colours::ColourOf(RegisterColour(colours::Background)));
    const QColor foreground = colours::ColourOf(RegisterColour(colours::Foreground));
    const QColor gotIt = colours::ColourOf(RegisterColour(colours::GotItRole));
    const QColor retired = colours::ColourOf(RegisterColour(colours::RetiredRole));

    // All 137 records in one read; the rebuild has a cursor of its own and leaves the pane, the
    // current record and the snapshot alone. Slots past the end of a short file show blank records.
    std::array<store::CollectionRecord, Slots> records;
    store::ReadRecords(DataFileNumber, 1, Slots, records.data());

    int count = 0;
    for (int i = 1; i <= Slots; ++i) {
        const store::CollectionRecord& r = records[size_t(i - 1)];
        bool blank = false;
        const QColor* colour = nullptr; // null: the colour stays as it was
        if (r.GotIt == 1) {
            colour = &gotIt;
            Check1[i]->setValue(1);
            ++count;
        } else {
            Check1[i]->setValue(0);
            if (ShowRetired->value() != 0)
                colour = r.RetiredFlag == 1 ? &retired : &foreground;
            else if (r.RetiredFlag == 1)
                blank = true;
            else
                colour = &foreground;
        }

        // Only what differs from what the slot shows is set again.
        SlotShown& s = shown_[size_t(i)];
        NameLabel* label = lblDisplay[i];
        const bool nameChanged = !s.valid || s.name != r.ItemName.bytes;
        if (!s.valid || s.blank != blank || (!blank && nameChanged)) {
            label->setText(blank ? QString() : r.ItemName.text());
            s.blank = blank;
        }
        if (colour && (!s.valid || s.colour != colour->rgb())) {
            label->setColour(*colour);
            s.colour = colour->rgb();
        }
        // A screen reader hears the toy, whether it is got and whether it is retired.
        const int spoken = (r.GotIt == 1 ? 1 : 0) | (r.RetiredFlag == 1 ? 2 : 0);
        if (nameChanged || s.spoken != spoken) {
            Check1[i]->setAccessibleName(r.ItemName.trimmed() +
                                         (spoken & 1 ? QStringLiteral(", got") : QStringLiteral(", not got")) +
                                         (spoken & 2 ? QStringLiteral(", retired") : QString()));
            s.spoken = spoken;
        }
        s.name = r.ItemName.bytes;
        s.valid = true;
    }
    Refreshing = false;
    SetFieldText(8, QString::number(count));
}

void Form1::Check1_Click(int i) {
    if (Refreshing || i == 0)
        return;
    CurrentRecord = i;
    if (Check1[i]->value() != 0) {
        ShowRecord();
        Check2->setValue(1);
        SaveIfChanged();
        RefreshChecklist();
    } else {
        ShowRecord();
        Check2->setValue(0);
        SaveIfChanged();
        ShowRecord();
        RefreshChecklist();
    }
}

void Form1::lblDisplay_Click(int i) {
    if (i == 0)
        return;
    CurrentRecord = i;
    ShowRecord();
}

void Form1::ShowRetired_Click() { RefreshChecklist(); }

} // namespace window
