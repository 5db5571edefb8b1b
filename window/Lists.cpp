// The lists of the copies: the insurance inventory and the sale and trade list, previewed and
// printed through the print module, saved as PDF (and the sale list as CSV).
#include "Form1.h"

#include "CopiesPrint.h"
#include "Exports.h"

#include "details/CopiesDesk.h"
#include "details/CopiesLists.h"
#include "exchange/Export.h"
#include "store/Conversions.h"
#include "store/Figures.h"

#include <QFileInfo>

#include <memory>

namespace window {

namespace {

// The collection's folder's name, as the collector knows it (the data file's folder).
QString FolderNameOf(const QString& dataFile) {
    return QFileInfo(QFileInfo(dataFile).absolutePath()).fileName();
}

} // namespace

void Form1::Inventory_Click() {
    SaveIfChanged();
    OpenCopies();
    const details::Details& store = copies_->Details();
    if (store.State() == details::OpenState::Unread) {
        TellPlain(QStringLiteral("The inventory cannot be made: \"%1\" cannot be read (%2).")
                      .arg(store::DetailsFileName, store.Error()));
        return;
    }
    const store::SlotRecords toys = session_.Records().ReadSlotRecords();
    const QString folderName = FolderNameOf(keeper_.DataFilePath());
    const QString date =
        store::ReferenceLocale().toString(keeper_.Today(), QStringLiteral("MMMM d, yyyy"));
    // Locations and notes only when the collector asks for them in the preview.
    auto withNotes = std::make_shared<bool>(false);
    auto inventory = [&store, toys, folderName, date, withNotes] {
        return details::BuildInventory(store.Copies(), store.Entries(), store.Photos(), toys,
                                       folderName, date, *withNotes);
    };
    // Every page drawn (and redrawn) finds the photos' thumbnails made.
    const PhotoSource photos = ThumbnailsMadeFirst(copies_->Folder(), ShownPhotos(inventory()));
    Interaction* ask = &interaction_;
    const QString dataFile = keeper_.DataFilePath();
    const QDate today = keeper_.Today();
    const QList<print::ExtraAction> actions{
        {QStringLiteral("IncludeNotes"), QStringLiteral("Include locations and notes"),
         [withNotes](QWidget*) { *withNotes = !*withNotes; }, true},
        {QStringLiteral("SaveInventoryPdf"), QStringLiteral("Save as PDF\u2026"),
         [ask, inventory, photos, dataFile, today](QWidget*) {
             window::SaveExportAs(*ask, QStringLiteral("Save as PDF"),
                                  QStringLiteral("plushkeep-inventory.pdf"), today,
                                  QStringLiteral("PDF files (*.pdf)"),
                                  [&](const QString& file, QString& error) {
                                      return exchange::WriteExportFile(
                                          file, InventoryPdf(inventory(), photos), dataFile, error);
                                  });
         }}};
    interaction_.Preview(
        QStringLiteral("Insurance Inventory"), QStringLiteral("Plushkeep insurance inventory"),
        [&](QPagedPaintDevice* device) { RenderInventory(device, inventory(), photos); }, actions,
        this);
}

void Form1::SaleList_Click() {
    SaveIfChanged();
    OpenCopies();
    const details::Details& store = copies_->Details();
    if (store.State() == details::OpenState::Unread) {
        TellPlain(QStringLiteral("The sale list cannot be made: \"%1\" cannot be read (%2).")
                      .arg(store::DetailsFileName, store.Error()));
        return;
    }
    const QList<details::ListedCopy> list = details::BuildSaleList(
        store.Copies(), store.Photos(), session_.Records().ReadSlotRecords());
    const QString folderName = FolderNameOf(keeper_.DataFilePath());
    const QString date =
        store::ReferenceLocale().toString(keeper_.Today(), QStringLiteral("MMMM d, yyyy"));
    const PhotoSource photos = ThumbnailsMadeFirst(copies_->Folder(), ShownPhotos(list));
    Interaction* ask = &interaction_;
    const QString dataFile = keeper_.DataFilePath();
    const QDate today = keeper_.Today();
    const QList<print::ExtraAction> actions{
        {QStringLiteral("SaveSaleListPdf"), QStringLiteral("Save as PDF\u2026"),
         [ask, list, date, folderName, photos, dataFile, today](QWidget*) {
             window::SaveExportAs(
                 *ask, QStringLiteral("Save as PDF"), QStringLiteral("plushkeep-sale-list.pdf"),
                 today, QStringLiteral("PDF files (*.pdf)"),
                 [&](const QString& file, QString& error) {
                     return exchange::WriteExportFile(
                         file, SaleListPdf(list, date, folderName, photos), dataFile, error);
                 });
         }},
        {QStringLiteral("ExportSaleListCsv"), QStringLiteral("Export CSV\u2026"),
         [ask, list, dataFile, today](QWidget*) {
             window::SaveExportAs(*ask, QStringLiteral("Export CSV"),
                                  QStringLiteral("plushkeep-sale-list.csv"), today,
                                  QStringLiteral("CSV files (*.csv)"),
                                  [&](const QString& file, QString& error) {
                                      return exchange::WriteExportFile(
                                          file, details::SaleListCsv(list, true), dataFile, error);
                                  });
         }}};
    interaction_.Preview(
        QStringLiteral("Sale and Trade List"), QStringLiteral("Plushkeep sale and trade list"),
        [&](QPagedPaintDevice* device) { RenderSaleList(device, list, date, folderName, photos); },
        actions, this);
}

} // namespace window
