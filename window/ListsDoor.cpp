// The main window's lists and exports: the checklist and the want list printed (through the
// print preview, whose tool bar exports them too), saved as PDF and exported as CSV; the
// copies' CSV; the insurance inventory and the sale and trade list, previewed, printed and
// saved. Each export is one job of exchange/ or details/, which the command line runs too.
#include "ListsDoor.h"

#include "ChecklistReport.h"
#include "CopiesPrint.h"
#include "Exports.h"
#include "Words.h"

#include "details/CopiesDesk.h"
#include "details/DetailsJobs.h"
#include "exchange/ExportJobs.h"

#include <memory>

namespace window {

ListsDoor::ListsDoor(MainParts& parts, const colours::ColourRegisters& registers)
    : parts_(parts), registers_(registers) {}

void ListsDoor::SaveAs(const QString& title, const QString& suggestedName, const QString& filter,
                       const exchange::Export& job) {
    window::SaveExportAs(parts_.interaction, title, suggestedName, parts_.keeper.Today(), filter,
                         job);
}

void ListsDoor::PrintWantList() {
    // The toys not got, as a list to take along: in the low-ink scheme, on any printer.
    parts_.side.SaveIfChanged();
    const auto records = parts_.Toys();
    const ChecklistReport report =
        BuildWantListReport(records.data(), parts_.keeper.DataFilePath(), parts_.keeper.Today());
    const colours::PrintColours colours = colours::LowInkPrintColours();
    parts_.interaction.Preview(
        Words::tr("Print Want List"), Words::tr("Plushkeep want list"),
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); },
        WantListActions(parts_.interaction, records, parts_.keeper.DataFilePath(),
                        parts_.keeper.Today()),
        parts_.side.Window());
}

void ListsDoor::Print() {
    const store::Answer first = parts_.interaction.Ask(
        {Words::tr("Print with your current colors scheme ?"), Words::tr("Current or Default?"),
         store::Buttons::OkCancel, store::Icon::Exclamation});
    bool lowInk = false;
    if (first != store::Answer::Ok) {
        const store::Answer second = parts_.interaction.Ask(
            {Words::tr("Changing to Default Color scheme (Less Ink on color printers)."),
             Words::tr("Changing Color, Continue Printing?"), store::Buttons::OkCancel,
             store::Icon::None});
        if (second != store::Answer::Ok) return;
        lowInk = true;
    }

    // The report is read from the file like the checklist, with a buffer of its own: printing
    // changes neither the screen nor the stored scheme.
    const auto records = parts_.Toys();
    const ChecklistReport report =
        BuildChecklistReport(records.data(), parts_.side.ShowsRetired(),
                             parts_.keeper.DataFilePath(), parts_.keeper.Today());
    const colours::PrintColours colours =
        lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers_);
    parts_.interaction.Preview(
        Words::tr("Print Checklist"), Words::tr("Plushkeep checklist"),
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); },
        ExportActions(parts_.interaction, records, parts_.side.ShowsRetired(), lowInk,
                      parts_.keeper.DataFilePath(), parts_.keeper.Today()),
        parts_.side.Window());
}

void ListsDoor::SavePdf() {
    parts_.side.SaveIfChanged();
    SaveAs(Words::tr("Save as PDF"), QStringLiteral("plushkeep-checklist.pdf"),
           Words::tr("PDF files (*.pdf)"),
           ChecklistExport(parts_.Toys(), parts_.side.ShowsRetired(), false, false,
                           parts_.keeper.DataFilePath(), parts_.keeper.Today()));
}

void ListsDoor::ExportCsv() {
    parts_.side.SaveIfChanged();
    SaveAs(Words::tr("Export CSV"), QStringLiteral("plushkeep.csv"), Words::tr("CSV files (*.csv)"),
           exchange::ExportCsv(parts_.Toys(), parts_.keeper.DataFilePath(), false, true));
}

void ListsDoor::ExportCopies() {
    parts_.side.SaveIfChanged();
    const details::Details& store = parts_.Copies().Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::CopiesCsv);
        !refusal.isEmpty()) {
        parts_.TellPlain(refusal);
        return;
    }
    // One row a copy, sold ones too; with a byte-order mark, as the toys' CSV.
    SaveAs(Words::tr("Export Copies"), QStringLiteral("plushkeep-copies.csv"),
           Words::tr("CSV files (*.csv)"),
           details::CopiesExport(store, parts_.Toys(), parts_.keeper.DataFilePath(), true));
}

void ListsDoor::ExportWantList() {
    parts_.side.SaveIfChanged();
    // With a byte-order mark: spreadsheets that guess the encoding then read accents right.
    SaveAs(Words::tr("Export Want List"), QStringLiteral("plushkeep-want-list.csv"),
           Words::tr("CSV files (*.csv)"),
           exchange::ExportCsv(parts_.Toys(), parts_.keeper.DataFilePath(), true, true));
}

void ListsDoor::Inventory() {
    parts_.side.SaveIfChanged();
    const details::Details& store = parts_.Copies().Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::Inventory);
        !refusal.isEmpty()) {
        parts_.TellPlain(refusal);
        return;
    }
    const auto job = std::make_shared<details::InsuranceInventory>(
        store, parts_.Toys(), parts_.keeper.DataFilePath(), parts_.clock);
    // Locations and notes only when the collector asks for them in the preview.
    auto withNotes = std::make_shared<bool>(false);
    // Every page drawn (and redrawn) finds the photos' thumbnails made.
    const PhotoSource photos = ThumbnailsMadeFirst(parts_.Copies().Folder(), job->Photos());
    Interaction* ask = &parts_.interaction;
    const QDate today = parts_.keeper.Today();
    const QList<print::ExtraAction> actions{
        {QStringLiteral("IncludeNotes"), Words::tr("Include locations and notes"),
         [withNotes](QWidget*) { *withNotes = !*withNotes; }, true},
        {QStringLiteral("SaveInventoryPdf"), Words::tr("Save as PDF\u2026"),
         [ask, job, withNotes, photos, today](QWidget*) {
             window::SaveExportAs(*ask, Words::tr("Save as PDF"),
                                  QStringLiteral("plushkeep-inventory.pdf"), today,
                                  Words::tr("PDF files (*.pdf)"),
                                  job->Pdf(*withNotes, [photos](const details::Inventory& i) {
                                      return InventoryPdf(i, photos);
                                  }));
         }}};
    parts_.interaction.Preview(
        Words::tr("Insurance Inventory"), Words::tr("Plushkeep insurance inventory"),
        [&](QPagedPaintDevice* device) { RenderInventory(device, job->Build(*withNotes), photos); },
        actions, parts_.side.Window());
}

void ListsDoor::SaleList() {
    parts_.side.SaveIfChanged();
    const details::Details& store = parts_.Copies().Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::SaleList);
        !refusal.isEmpty()) {
        parts_.TellPlain(refusal);
        return;
    }
    const auto job = std::make_shared<details::SaleList>(
        store, parts_.Toys(), parts_.keeper.DataFilePath(), parts_.clock);
    const PhotoSource photos = ThumbnailsMadeFirst(parts_.Copies().Folder(), job->Photos());
    Interaction* ask = &parts_.interaction;
    const QDate today = parts_.keeper.Today();
    const QList<print::ExtraAction> actions{
        {QStringLiteral("SaveSaleListPdf"), Words::tr("Save as PDF\u2026"),
         [ask, job, photos, today](QWidget*) {
             window::SaveExportAs(
                 *ask, Words::tr("Save as PDF"), QStringLiteral("plushkeep-sale-list.pdf"), today,
                 Words::tr("PDF files (*.pdf)"),
                 job->Pdf([photos](const QList<details::ListedCopy>& list, const QString& date,
                                   const QString& folderName) {
                     return SaleListPdf(list, date, folderName, photos);
                 }));
         }},
        {QStringLiteral("ExportSaleListCsv"), Words::tr("Export CSV\u2026"),
         [ask, job, today](QWidget*) {
             window::SaveExportAs(*ask, Words::tr("Export CSV"),
                                  QStringLiteral("plushkeep-sale-list.csv"), today,
                                  Words::tr("CSV files (*.csv)"), job->Csv(true));
         }}};
    parts_.interaction.Preview(
        Words::tr("Sale and Trade List"), Words::tr("Plushkeep sale and trade list"),
        [&](QPagedPaintDevice* device) {
            RenderSaleList(device, job->List(), job->Date(), job->FolderName(), photos);
        },
        actions, parts_.side.Window());
}

} // namespace window
