// The spreadsheet brought into the main window's collection: File > Import Spreadsheet…, with
// its preview, and File > Update Market Prices…, each one step of the history.
#include "Form1.h"

#include "ImportWindow.h"

#include "details/ImportSteps.h"
#include "exchange/Import.h"
#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Figures.h"
#include "store/FileAccess.h"

#include <QFileInfo>

namespace window {

namespace {
// Two semicolons part the filters for Qt's file dialog. The second filter lets a file with any
// ending through, so it is ReadSheetFile that decides whether the file can be used.
const QString SheetFilter =
    QStringLiteral("Spreadsheets saved as text (*.csv *.tsv *.txt);;All files (*)");
} // namespace

// The shared start of both menu commands. False means there is nothing more to do, whether the
// dialog was cancelled (silently) or the file could not be read (told here), so the callers just
// return; file and sheet are for use only after true.
bool Form1::AskSheetFile(const QString& title, QString& file, exchange::Sheet& sheet) {
    // This runs before the file is asked for, so it happens even when the dialog is then
    // cancelled. Both callers read the toys from the session only afterwards, and plan against
    // those.
    SaveIfChanged();
    file = interaction_.OpenFileName(title, SheetFilter);
    if (file.isEmpty()) return false;
    QString error;
    if (!exchange::ReadSheetFile(file, sheet, error)) {
        TellPlain(error);
        return false;
    }
    return true;
}

// Both commands end here. The flag prices picks only the wording, of the step and of the report;
// which toys and fields change is settled by the plan.
void Form1::WritePlan(const exchange::ImportPlan& plan, const QString& text, bool prices) {
    OpenCopies();
    const details::ImportOutcome out =
        details::WriteImport(plan, session_.Records(), &copies_->Details(), text,
                             prices ? QStringLiteral("price update") : QStringLiteral("import"));
    // A failure ends it before a step is recorded or the pane refreshed, and its reason becomes
    // part of the one sentence shown.
    if (!out.failure.isEmpty()) {
        TellPlain(QStringLiteral("Nothing was imported: %1.").arg(out.failure));
        return;
    }
    // No step means nothing to add to the history, and the pane stays as it is. The new pointer is
    // built from a raw one, which works because the reference count lives in the shared object
    // itself. The pane's values are taken here, before PutOnPane replaces them.
    if (out.step) {
        session_.Other(QExplicitlySharedDataPointer<store::OtherChange>(out.step.data()),
                       pane_->values());
        // The record shown may be one the import changed.
        PutOnPane(session_.Show(session_.CurrentRecord()));
    }
    const QString report = prices ? exchange::PriceUpdateReport(out.toysUpdated, plan)
                                  : exchange::ImportReport(out.toysUpdated, out.copiesAdded, plan,
                                                           int(out.notes.size()));
    // The report comes without its full stop, which is added here; each note then has a line of
    // its own, so two notes make a message of three lines.
    interaction_.Tell((QStringList{report + u'.'} + out.notes).join(u'\n'), store::ProgramTitle,
                      store::Icon::None);
}

// Plans once to learn what must be asked, asks it, then opens the preview. Cancelling any question
// drops the whole import. The collection's rows are written only by the second callback, when the
// window's import is confirmed.
void Form1::ImportSheet_Click() {
    QString file;
    exchange::Sheet sheet;
    if (!AskSheetFile(QStringLiteral("Import Spreadsheet"), file, sheet)) return;
    const store::SlotRecords toys = session_.Records().ReadSlotRecords();
    // What the sheet alone does not say is asked once for the file: the order of its dates,
    // and which series each name of both series means.
    exchange::ImportChoices asked;
    // A trial plan without any answers, used only to find the questions. The window makes its own
    // plans later, from the same toys and the answers in asked.
    const exchange::ImportPlan first = exchange::PlanImport(sheet, toys);
    if (!first.ambiguousDates.isEmpty()) {
        const QStringList orders{QStringLiteral("Month first (3/4/1996 is March 4)"),
                                 QStringLiteral("Day first (3/4/1996 is April 3)")};
        const QString chosen = interaction_.Choose(
            QStringLiteral("Import Spreadsheet"),
            QStringLiteral("The birthdays in \"%1\" could be written either way. They are:")
                .arg(QFileInfo(file).fileName()),
            orders);
        if (chosen.isEmpty()) return;
        // The answer comes back as the text of the chosen item, so it is compared with the list;
        // what is not the first item is the second.
        asked.dates =
            chosen == orders[0] ? exchange::DateOrder::MonthFirst : exchange::DateOrder::DayFirst;
    }
    for (const QString& both : exchange::NamesInBothSeries(sheet, first)) {
        const QStringList series{QString::fromLatin1(store::RegularSeries.title),
                                 QString::fromLatin1(store::SmallSeries.title),
                                 QStringLiteral("Neither: leave those rows out")};
        const QString chosen = interaction_.Choose(
            QStringLiteral("Import Spreadsheet"),
            QStringLiteral("\"%1\" is the name of a toy in each series. In \"%2\" it is:")
                .arg(both, QFileInfo(file).fileName()),
            series);
        if (chosen.isEmpty()) return;
        // The position is turned into a series number, with 0 for neither: item 0 gives 1, item 1
        // gives 2, and item 2 gives 3 % 3 = 0. The order of the list above must therefore stay as
        // it is.
        asked.seriesOf[exchange::NameKey(both)] = int(series.indexOf(chosen) + 1) % 3;
    }
    // This has to come before the window is made: its constructor already calls the report
    // callback, which uses copies_.
    OpenCopies();
    const QString name = QFileInfo(file).fileName();
    // Nobody keeps w, since the window deletes itself when closed, and as a child of this form it
    // cannot outlive the captured this. The sheet is moved into it and must not be used below.
    auto* w = new ImportWindow(
        this, file, std::move(sheet), toys, asked,
        [this](const exchange::ImportPlan& plan) {
            // Called at each change of a column's meaning, so the records are read anew each time
            // and the counts match the collection as it then is.
            const details::ImportOutcome would = details::CountImport(
                plan, session_.Records().ReadSlotRecords(), &copies_->Details());
            return (QStringList{QStringLiteral("Would be: ") +
                                exchange::ImportReport(would.toysUpdated, would.copiesAdded, plan,
                                                       int(would.notes.size())) +
                                u'.'} +
                    would.notes)
                .join(u'\n');
        },
        [this, name](const exchange::ImportPlan& plan) {
            WritePlan(plan, QStringLiteral("Import %1").arg(name), false);
        });
    w->show();
    w->raise();
    w->activateWindow();
}

// No preview window here: the changes are listed in one question, and WritePlan runs only after
// Ok.
void Form1::UpdatePrices_Click() {
    QString file;
    exchange::Sheet sheet;
    if (!AskSheetFile(QStringLiteral("Update Market Prices"), file, sheet)) return;
    const store::SlotRecords toys = session_.Records().ReadSlotRecords();
    const exchange::ImportPlan plan = exchange::PlanPriceUpdate(sheet, toys);
    if (!plan.columns.contains(exchange::Column::Market)) {
        TellPlain(QStringLiteral("\"%1\" has no price column (Price, Market, Market price, Value "
                                 "or Worth).")
                      .arg(file));
        return;
    }
    // The market prices alone, each change listed before anything is written.
    QStringList changes;
    for (const exchange::ImportPlan::Row& r : plan.rows) {
        // A row's toy number counts from 1 and the list from 0, so toy 1 is toys[0].
        const store::CollectionRecord& t = toys[size_t(r.toy - 1)];
        // A row whose price equals the toy's own is not listed, and does not count as a change.
        if (!exchange::ChangedFields(r, t).isEmpty()) {
            const auto shown = [](double price) {
                return store::PriceAmount(price) > 0 ? store::Money(store::PriceAmount(price))
                                                     : QStringLiteral("no price");
            };
            changes << QStringLiteral("%1: %2 \u2192 %3")
                           .arg(t.ItemName.trimmed(), shown(t.MarketPrice), shown(*r.market));
        }
    }
    // The list is filled in last, because a toy's name containing something like "%1" would be
    // taken for a placeholder by any later arg.
    QString text =
        changes.isEmpty()
            ? QStringLiteral("\"%1\" changes no market price.").arg(QFileInfo(file).fileName())
            : QStringLiteral("Change %1 market %2?\n\n%3")
                  .arg(changes.size())
                  .arg(changes.size() == 1 ? QStringLiteral("price") : QStringLiteral("prices"))
                  .arg(changes.join(u'\n'));
    // Only what follows the report's first semicolon is wanted, as the part before it would speak
    // of updates not yet made: "a; b; c" leaves "b; c".
    if (!plan.usedAll())
        text += QStringLiteral("\n\n") +
                exchange::ImportReport(0, 0, plan).section(u';', 1).trimmed() + u'.';
    // With nothing to change there is nothing to confirm, so the text is told instead of asked,
    // along with what was not used.
    if (changes.isEmpty()) {
        interaction_.Tell(text, store::ProgramTitle, store::Icon::None);
        return;
    }
    if (interaction_.Ask({text, QStringLiteral("Update Market Prices"), store::Buttons::OkCancel,
                          store::Icon::Question}) != store::Answer::Ok)
        return;
    WritePlan(plan, QStringLiteral("Update Market Prices"), true);
}

} // namespace window
