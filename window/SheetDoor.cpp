// The spreadsheet brought into the main window's collection: File > Import Spreadsheet…, with
// its preview, and File > Update Market Prices…, each one step of the history.
#include "SheetDoor.h"

#include "ImportWindow.h"
#include "Words.h"

#include "details/ImportSheet.h"
#include "exchange/Import.h"
#include "store/Catalogue.h"

namespace window {

namespace {
// Both ways a spreadsheet enters the collection run through here: a file is asked for and read
// into an ImportSheet, a plan is made against the records, and WritePlan stores the plan, adds the
// step to the history and refreshes the pane. Import puts its questions first and then hands the
// sheet to a preview window, whose callbacks count and write the plans. UpdatePrices makes one
// plan itself and writes it once the listed changes are confirmed.
QString SheetFilter() {
    return Words::tr("Spreadsheets saved as text (*.csv *.tsv *.txt);;All files (*)");
}
} // namespace

SheetDoor::SheetDoor(MainParts& parts) : parts_(parts) {}

std::optional<details::ImportSheet> SheetDoor::AskSheetFile(const QString& title,
                                                            details::ImportSheet::Job job) {
    // Typing still in the pane is saved before anything else, even if the file dialog is then
    // cancelled. The callers read the records after this, so their plans see that typing, and
    // WritePlan refills the pane later.
    parts_.side.SaveIfChanged();
    const QString file = parts_.interaction.OpenFileName(title, SheetFilter());
    if (file.isEmpty()) return std::nullopt;
    details::ImportSheet sheet(job, file);
    // A cancelled dialog returns nothing silently, while an unreadable file is told here first.
    // Callers therefore just return on nullopt.
    if (!sheet.Read()) {
        parts_.TellPlain(sheet.failure());
        return std::nullopt;
    }
    return sheet;
}

void SheetDoor::WritePlan(const details::ImportSheet& sheet, const exchange::ImportPlan& plan) {
    const details::ImportOutcome out =
        sheet.Write(plan, parts_.session.Records(), &parts_.Copies().Details());
    if (!out.failure.isEmpty()) {
        parts_.TellPlain(Words::tr("Nothing was imported: %1.").arg(out.failure));
        return;
    }
    // An outcome without a step adds nothing to the history and leaves the pane alone, but the
    // report below is still told. PaneNow() is taken for the history before PutOnPane() replaces
    // what the pane shows.
    if (out.step) {
        parts_.session.Other(QExplicitlySharedDataPointer<store::OtherChange>(out.step.data()),
                             parts_.side.PaneNow());
        // The record shown may be one the import changed.
        parts_.side.PutOnPane(parts_.session.Show(parts_.session.CurrentRecord()));
    }
    parts_.interaction.Tell(sheet.ReportLines(plan, out).join(u'\n'), store::ProgramTitle,
                            store::Icon::None);
}

void SheetDoor::Import() {
    std::optional<details::ImportSheet> picked =
        AskSheetFile(Words::tr("Import Spreadsheet"), details::ImportSheet::Job::Import);
    if (!picked) return;
    details::ImportSheet& sheet = *picked;
    const store::SlotRecords toys = parts_.session.Records().ReadSlotRecords();
    // What the sheet alone does not say is asked once for the file: the order of its dates,
    // and which series each name of both series means.
    exchange::ImportChoices asked;
    const details::ImportSheet::Questions questions = sheet.Ask(toys);
    if (questions.dates) {
        const QStringList orders{Words::tr("Month first (3/4/1996 is March 4)"),
                                 Words::tr("Day first (3/4/1996 is April 3)")};
        const QString chosen = parts_.interaction.Choose(
            Words::tr("Import Spreadsheet"),
            Words::tr("The birthdays in \"%1\" could be written either way. They are:")
                .arg(sheet.FileName()),
            orders);
        // An empty answer to this or any later question ends the import before the preview opens,
        // with nothing written.
        if (chosen.isEmpty()) return;
        asked.dates =
            chosen == orders[0] ? exchange::DateOrder::MonthFirst : exchange::DateOrder::DayFirst;
    }
    for (const QString& both : questions.bothSeries) {
        const QStringList series{QString::fromLatin1(store::RegularSeries.title),
                                 QString::fromLatin1(store::SmallSeries.title),
                                 Words::tr("Neither: leave those rows out")};
        const QString chosen = parts_.interaction.Choose(
            Words::tr("Import Spreadsheet"),
            Words::tr("\"%1\" is the name of a toy in each series. In \"%2\" it is:")
                .arg(both, sheet.FileName()),
            series);
        if (chosen.isEmpty()) return;
        // The position in the list becomes the stored number: the regular series 0 gives 1, the
        // small series 1 gives 2, and "Neither" 2 wraps to 0. Reordering the list would change
        // what is stored.
        asked.seriesOf[exchange::NameKey(both)] = int(series.indexOf(chosen) + 1) % 3;
    }
    details::Details* copies = &parts_.Copies().Details();
    // The preview holds the sheet and plans it again at each change of a column's meaning; the
    // job counts and writes each plan.
    auto job = std::make_shared<details::ImportSheet>(std::move(sheet));
    auto* w = new ImportWindow(
        parts_.side.Window(), job->File(), job->TakeSheet(), toys, asked,
        [this, job, copies](const exchange::ImportPlan& plan) {
            // Counting uses the toys as they are at that moment, whereas the window was given the
            // list read before the questions.
            const details::ImportOutcome would = job->Count(plan, parts_.Toys(), copies);
            return (QStringList{Words::tr("Would be: ") + job->Report(plan, would) + u'.'} +
                    would.notes)
                .join(u'\n');
        },
        [this, job](const exchange::ImportPlan& plan) { WritePlan(*job, plan); });
    Raise(w);
}

void SheetDoor::UpdatePrices() {
    const std::optional<details::ImportSheet> picked =
        AskSheetFile(Words::tr("Update Market Prices"), details::ImportSheet::Job::Prices);
    if (!picked) return;
    const details::ImportSheet& sheet = *picked;
    const store::SlotRecords toys = parts_.session.Records().ReadSlotRecords();
    const exchange::ImportPlan plan = sheet.Plan(toys);
    // A refused plan stops here, before any change is listed or confirmed.
    if (const QString why = sheet.Refusal(plan); !why.isEmpty()) {
        parts_.TellPlain(why);
        return;
    }
    // The market prices alone, each change listed before anything is written.
    const QStringList changes = sheet.PriceChanges(plan, toys);
    // One change reads "Change 1 market price?", three read "Change 3 market prices?". The list is
    // filled in last, so a "%1" inside it is not taken for a place to fill.
    QString text = changes.isEmpty()
                       ? Words::tr("\"%1\" changes no market price.").arg(sheet.FileName())
                       : Words::tr("Change %1 market %2?\n\n%3")
                             .arg(changes.size())
                             .arg(changes.size() == 1 ? Words::tr("price") : Words::tr("prices"))
                             .arg(changes.join(u'\n'));
    // The report is made with zero counts and its part before the first semicolon is cut off: "a;
    // b; c" leaves "b; c.".
    if (!plan.usedAll())
        text += QStringLiteral("\n\n") +
                exchange::ImportReport(0, 0, plan).section(u';', 1).trimmed() + u'.';
    if (changes.isEmpty()) {
        parts_.interaction.Tell(text, store::ProgramTitle, store::Icon::None);
        return;
    }
    if (parts_.interaction.Ask({text, Words::tr("Update Market Prices"), store::Buttons::OkCancel,
                                store::Icon::Question}) != store::Answer::Ok)
        return;
    // The plan written is the very one whose changes were listed; it is not worked out again after
    // the answer.
    WritePlan(sheet, plan);
}

} // namespace window
