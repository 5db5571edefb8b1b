/*
 * Turns the rows of an opened details store into what the callers show or save: CSV bytes, summary
 * cells, change lines, photo checks and exports. An export is built from the data file's path, a
 * noun for its messages and a function that yields the bytes. The inventory keeps a reference to
 * the store and reads its rows at each build, while the sale list takes its rows once, when it is
 * constructed. The store has to be opened before any of the other functions read rows from it.
 */
#include "DetailsJobs.h"
#include "Words.h"

#include "details/CopiesReport.h"
#include "store/Conversions.h"
#include "store/Files.h"

#include <QFileInfo>

#include <utility>

namespace details {

// Damaged and Unread are the states refused; with any other, error is left as it was, so callers
// go by the result and not by error's text.
bool OpenToRead(Details& store, QString& error) {
    const OpenState state = store.Open();
    if (state == OpenState::Damaged || state == OpenState::Unread) {
        error = Words::tr("The collection's details in \"%1\" cannot be read: %2.")
                    .arg(store.path(), store.Error());
        return false;
    }
    return true;
}

QByteArray ExportCopiesCsv(const Details& store, const store::SlotRecords& toys, bool bom) {
    return CopiesCsv(store.Copies(), store.Entries(), store.Photos(), toys, bom);
}

QString Unreadable(const Details& store, Listing listing) {
    if (store.State() != OpenState::Unread) return {};
    // The sale list's words are the fallback, so a listing added to the enum gets them until it
    // has a branch of its own.
    const QString what = listing == Listing::CopiesCsv ? Words::tr("The copies cannot be exported")
                         : listing == Listing::Inventory
                             ? Words::tr("The inventory cannot be made")
                             : Words::tr("The sale list cannot be made");
    return Words::tr("%1: \"%2\" cannot be read (%3).")
        .arg(what, store::DetailsFileName, store.Error());
}

namespace {

// What names the lists in "could not be drawn".
QString TheList() {
    return Words::tr("The list");
}

} // namespace

exchange::Export CopiesExport(const Details& store, const store::SlotRecords& toys,
                              const QString& dataFile, bool bom) {
    // The store is captured by reference and must outlive the export; the toys' records and bom
    // are captured by value.
    return exchange::Export(dataFile, TheList(),
                            [&store, toys, bom] { return ExportCopiesCsv(store, toys, bom); });
}

namespace {

// The collection folder's name, as the collector knows it (the data file's folder).
QString FolderNameOf(const QString& dataFile) {
    // For "/home/toys/Beanies/data.csv" the absolute path is "/home/toys/Beanies" and its last
    // part "Beanies". Making it absolute first gives a bare file name a folder too.
    return QFileInfo(QFileInfo(dataFile).absolutePath()).fileName();
}

QString DateOf(const store::Clock& clock) {
    return store::ReferenceLocale().toString(clock.Today(), QStringLiteral("MMMM d, yyyy"));
}

} // namespace

// The folder's name is worked out from the member dataFile_, since the parameter has been moved
// from by then. This relies on dataFile_ being declared before folderName_.
InsuranceInventory::InsuranceInventory(const Details& store, store::SlotRecords toys,
                                       QString dataFile, const store::Clock& clock)
    : store_(store), toys_(std::move(toys)), dataFile_(std::move(dataFile)),
      folderName_(FolderNameOf(dataFile_)), date_(DateOf(clock)) {}

Inventory InsuranceInventory::Build(bool withNotes) const {
    return BuildInventory(store_.Copies(), store_.Entries(), store_.Photos(), toys_, folderName_,
                          date_, withNotes);
}

QList<Photo> InsuranceInventory::Photos() const {
    // Built without notes, as the notes make no difference to which photos are shown.
    return ShownPhotos(Build(false));
}

exchange::Export InsuranceInventory::Pdf(bool withNotes, Draw draw) const {
    // The function captures this and builds the inventory when it is called, so this object and
    // its store must outlive the export.
    return exchange::Export(dataFile_, TheList(), [this, withNotes, draw = std::move(draw)] {
        return draw(Build(withNotes));
    });
}

SaleList::SaleList(const Details& store, const store::SlotRecords& toys, QString dataFile,
                   const store::Clock& clock)
    : list_(BuildSaleList(store.Copies(), store.Photos(), toys)), dataFile_(std::move(dataFile)),
      folderName_(FolderNameOf(dataFile_)), date_(DateOf(clock)) {}

QList<Photo> SaleList::Photos() const {
    return ShownPhotos(list_);
}

exchange::Export SaleList::Pdf(Draw draw) const {
    // List, date and folder name are copied into the function, so unlike the inventory's PDF this
    // export does not depend on the object that made it.
    return exchange::Export(dataFile_, TheList(),
                            [list = list_, date = date_, folder = folderName_,
                             draw = std::move(draw)] { return draw(list, date, folder); });
}

exchange::Export SaleList::Csv(bool bom) const {
    return exchange::Export(dataFile_, TheList(),
                            [list = list_, bom] { return SaleListCsv(list, bom); });
}

QList<QStringList> SummaryOfCopies(const Details& store, const store::SlotRecords& toys) {
    return CopiesSummaryCells(SummarizeCopies(store.Copies(), store.Entries(), toys));
}

QStringList CopiesChangedSince(const Details& then, const Details& now,
                               const store::SlotRecords& toys) {
    // The lines on copies and their entries come first, those on photos after them.
    return CopyChangeLines(then.Copies(), then.Entries(), now.Copies(), now.Entries(), toys) +
           PhotoChangeLines(then.Photos(), now.Photos(), toys);
}

QStringList PhotosChecked::Lines() const {
    QStringList lines;
    for (const PhotoProblem& p : problems)
        lines << (p.missing ? QStringLiteral("missing: ") : QStringLiteral("changed: ")) + p.file;
    for (const Photo& p : refused)
        lines << Words::tr("refused: photo %1 names no photo file (\"%2\", \"%3\")")
                     .arg(p.id, p.sha256, p.ext);
    return lines;
}

PhotosChecked CheckPhotos(const Details& store, const QString& folder) {
    PhotosChecked checked;
    checked.problems = CheckPhotoFiles(store.Photos(), folder);
    // Rows that name no photo's file are never read: they are told, and left out everywhere.
    for (const Photo& p : store.PhotosNamingNoFile())
        if (!p.deleted) checked.refused << p;
    // Photos refused for naming no file are kept apart from the problems, as there is no file name
    // to report for them, just the row's id and values.
    return checked;
}

} // namespace details
