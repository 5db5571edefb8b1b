// The print command: the two questions, then the checklist on paper.
#include "Form1.h"

#include "ChecklistReport.h"
#include "Exports.h"
#include "Words.h"

namespace window {

void Form1::PrintWantList_Click() {
    // The toys not got, as a list to take along: in the low-ink scheme, on any printer.
    SaveIfChanged();
    const auto records = session_.Records().ReadSlotRecords();
    const ChecklistReport report =
        BuildWantListReport(records.data(), keeper_.DataFilePath(), keeper_.Today());
    const colours::PrintColours colours = colours::LowInkPrintColours();
    interaction_.Preview(
        Words::tr("Print Want List"), Words::tr("Plushkeep want list"),
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); },
        WantListActions(interaction_, records, keeper_.DataFilePath(), keeper_.Today()), this);
}

void Form1::Print_Click() {
    const store::Answer first = interaction_.Ask(
        {Words::tr("Print with your current colors scheme ?"), Words::tr("Current or Default?"),
         store::Buttons::OkCancel, store::Icon::Exclamation});
    bool lowInk = false;
    if (first != store::Answer::Ok) {
        const store::Answer second = interaction_.Ask(
            {Words::tr("Changing to Default Color scheme (Less Ink on color printers)."),
             Words::tr("Changing Color, Continue Printing?"), store::Buttons::OkCancel,
             store::Icon::None});
        if (second != store::Answer::Ok) return;
        lowInk = true;
    }

    // The report is read from the file like the checklist, with a buffer of its own: printing
    // changes neither the screen nor the stored scheme.
    const auto records = session_.Records().ReadSlotRecords();
    const ChecklistReport report = BuildChecklistReport(records.data(), ShowsRetired(),
                                                        keeper_.DataFilePath(), keeper_.Today());
    const colours::PrintColours colours =
        lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers_);
    interaction_.Preview(
        Words::tr("Print Checklist"), Words::tr("Plushkeep checklist"),
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); },
        ExportActions(interaction_, records, ShowsRetired(), lowInk, keeper_.DataFilePath(),
                      keeper_.Today()),
        this);
}

} // namespace window
