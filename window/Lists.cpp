// The lists of the copies: the insurance inventory and the sale and trade list, previewed and
// printed through the print module, saved as PDF (and the sale list as CSV).
#include "Form1.h"

#include "CopiesPrint.h"
#include "Exports.h"
#include "Words.h"

#include "details/CopiesDesk.h"
#include "details/DetailsJobs.h"

#include <memory>

namespace window {

// Saves first and reads the records after, so that an edit still pending in the window gets into
// the list, and uses copies_ only once OpenCopies has run. A refusal ends the click before a
// thumbnail is made or the preview opens.
void Form1::Inventory_Click() {
    SaveIfChanged();
    OpenCopies();
    const details::Details& store = copies_->Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::Inventory);
        !refusal.isEmpty()) {
        TellPlain(refusal);
        return;
    }
    // Shared, because the Save as PDF action keeps its own copy of the pointer: one job serves
    // both the preview's pages and the saved file.
    const auto job = std::make_shared<details::InsuranceInventory>(
        store, session_.Records().ReadSlotRecords(), keeper_.DataFilePath(), clock_);
    // Locations and notes only when the collector asks for them in the preview.
    auto withNotes = std::make_shared<bool>(false);
    // Every page drawn (and redrawn) finds the photos' thumbnails made.
    const PhotoSource photos = ThumbnailsMadeFirst(copies_->Folder(), job->Photos());
    // The action copies this pointer instead of capturing the form. It points to a member of the
    // form, so it must not be used after the form is gone.
    Interaction* ask = &interaction_;
    // Read once: a preview left open past midnight still hands SaveExportAs the day on which it
    // was opened.
    const QDate today = keeper_.Today();
    // Both actions hold the same flag. It starts false, one press of IncludeNotes makes it true
    // and a second makes it false again. The PDF action reads it when pressed, so the file follows
    // the switch as it stands then.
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
    // The drawing callback takes the locals by reference, so Preview must be done with it by the
    // time it returns. It builds the inventory anew at each call, which is how a flipped flag
    // reaches the pages.
    interaction_.Preview(
        Words::tr("Insurance Inventory"), Words::tr("Plushkeep insurance inventory"),
        [&](QPagedPaintDevice* device) { RenderInventory(device, job->Build(*withNotes), photos); },
        actions, this);
}

// Keeps the order of Inventory_Click: save, open the copies, check for a refusal, then read the
// records. There is no notes switch here, so nothing the preview's actions do changes what its
// pages show.
void Form1::SaleList_Click() {
    SaveIfChanged();
    OpenCopies();
    const details::Details& store = copies_->Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::SaleList);
        !refusal.isEmpty()) {
        TellPlain(refusal);
        return;
    }
    const auto job = std::make_shared<details::SaleList>(
        store, session_.Records().ReadSlotRecords(), keeper_.DataFilePath(), clock_);
    const PhotoSource photos = ThumbnailsMadeFirst(copies_->Folder(), job->Photos());
    Interaction* ask = &interaction_;
    const QDate today = keeper_.Today();
    const QList<print::ExtraAction> actions{
        {QStringLiteral("SaveSaleListPdf"), Words::tr("Save as PDF\u2026"),
         [ask, job, photos, today](QWidget*) {
             window::SaveExportAs(
                 *ask, Words::tr("Save as PDF"), QStringLiteral("plushkeep-sale-list.pdf"), today,
                 Words::tr("PDF files (*.pdf)"),
                 job->Pdf([photos](const QList<details::ListedCopy>& list, const QString& date,
                                   const QString& folderName) {
                     // The job passes in the copies, the date and the folder's name; the photos
                     // are the one thing the callback must carry itself, by value, so that it does
                     // not depend on this method's locals.
                     return SaleListPdf(list, date, folderName, photos);
                 }));
         }},
        {QStringLiteral("ExportSaleListCsv"), Words::tr("Export CSV\u2026"),
         [ask, job, today](QWidget*) {
             window::SaveExportAs(*ask, Words::tr("Export CSV"),
                                  QStringLiteral("plushkeep-sale-list.csv"), today,
                                  Words::tr("CSV files (*.csv)"), job->Csv(true));
         }}};
    interaction_.Preview(
        Words::tr("Sale and Trade List"), Words::tr("Plushkeep sale and trade list"),
        [&](QPagedPaintDevice* device) {
            RenderSaleList(device, job->List(), job->Date(), job->FolderName(), photos);
        },
        actions, this);
}

} // namespace window
