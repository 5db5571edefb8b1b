#include "Collection.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace store {

const QString Collection::DataFileName = QStringLiteral("beanie.ty");

Collection::~Collection() {
    Close();
}

void Collection::Close() {
    if (dataFileNumber_) CloseFile(dataFileNumber_);
    dataFileNumber_ = 0;
}

QString Collection::FullPath(const QString& file) {
    return QDir::current().absoluteFilePath(file);
}

bool Collection::LoadCollection(QString& failure) {
    failure.clear();
    Close();
    dataFilePath_ = DataFileName;
    // One run of the program asks for a new file at most once; a collection opened again in the
    // same process (tests, benchmarks) starts a run of its own.
    NewFileFlag = 0;

    // A missing file, or one too short for a single record, holds no records yet.
    const QFileInfo info(dataFilePath_);
    const bool holdsNoRecords = !info.exists() || (info.isFile() && info.size() < RecordLength);
    dataFileNumber_ = OpenDataFile(dataFilePath_, 4, RecordLength, holdsNoRecords ? 1 : 0);
    if (dataFileNumber_ == 0) {
        failure = ReportOpenFailure();
        return false;
    }

    // Asked to seed, the file is still checked: a file that holds records is never written from
    // the catalogue.
    if (NewFileFlag == 1 && FileLength(dataFileNumber_) < RecordLength && !SeedCatalogue()) {
        const QString reason = FailureReason(LastSystemError(), DiskFull);
        // An empty file makes the next start seed again instead of taking a half-written
        // catalogue for a collection.
        const bool emptied = TruncateFile(dataFileNumber_, 0) == 0;
        Close();
        failure =
            QStringLiteral("The catalogue could not be written to \"%1\": %2.\n\n%3")
                .arg(FullPath(dataFilePath_), reason,
                     emptied
                         ? QStringLiteral(
                               "The file was emptied; the next start writes the catalogue again.")
                         : QStringLiteral("Delete the file before the next start."));
        return false;
    }
    CountRecords();
    return true;
}

QString Collection::ReportOpenFailure() const {
    const OpenFailure why = LastOpenFailure();
    // Known errors have had their message; the others must not end the program unexplained.
    if (why.shown) return {};
    return QStringLiteral("The data file \"%1\" could not be opened: %2.")
        .arg(FullPath(dataFilePath_), FailureReason(why.sysError, why.number));
}

bool Collection::SeedCatalogue() {
    // The catalogue is written as the pane would write it: an entry's empty text leaves the box
    // as the entry before it left it, and entry 1's colour scheme rides along in every record.
    PaneValues pane;
    const ColourTexts scheme{
        QString::fromLatin1(CatalogueScheme[0]), QString::fromLatin1(CatalogueScheme[1]),
        QString::fromLatin1(CatalogueScheme[2]), QString::fromLatin1(CatalogueScheme[3])};
    for (int n = 1; n <= CatalogueSize; ++n) {
        const CatalogueEntry& e = Catalogue[size_t(n - 1)];
        pane.name = QString::fromLatin1(e.name);
        pane.animal = QString::fromLatin1(e.animal);
        if (e.styleNumber) pane.styleNumber = QString::fromLatin1(e.styleNumber);
        if (e.birthday) pane.birthday = QString::fromLatin1(e.birthday);
        if (e.marketPrice) pane.marketPrice = QString::fromLatin1(e.marketPrice);
        if (e.poem) pane.poem = QString::fromLatin1(e.poem);
        pane.retired = e.retired;
        recordBuffer_ = PackValues(pane, scheme, recordBuffer_);
        if (WriteRecord(n, recordBuffer_) != 0) return false;
        recordCount_ = n;
        currentRecord_ = n;
    }
    return true;
}

void Collection::CountRecords() {
    const qint64 length = FileLength(dataFileNumber_);
    recordCount_ = length < 0 ? 0 : qint32(std::min<qint64>(length / RecordLength, INT32_MAX));
    currentRecord_ = 1;
    snapshot_ = recordBuffer_;
}

std::optional<PaneValues> Collection::ShowRecord(bool* readFailed) {
    if (dataFileNumber_ == 0) return std::nullopt;
    // A read past the end gives a blank record, which shows as an empty pane; only a failing
    // read counts as a failed step.
    const int error = ReadRecord(currentRecord_, recordBuffer_);
    if (readFailed) *readFailed = error != 0 && error != InputPastEndOfFile;
    snapshot_ = recordBuffer_;
    return ShowValues(recordBuffer_);
}

CollectionRecord Collection::PackRecord(const PaneValues& pane, const ColourTexts& colours) const {
    return PackValues(pane, colours, recordBuffer_);
}

SaveResult Collection::SaveIfChanged(const PaneValues& pane, const ColourTexts& colours) {
    if (dataFileNumber_ == 0) return {};
    recordBuffer_ = PackRecord(pane, colours);
    if (!DiffersForSave(recordBuffer_, snapshot_)) return {};
    const int error = WriteRecord(currentRecord_, recordBuffer_);
    if (error != 0) {
        // An edit that did not reach the file must not look saved.
        return {SaveResult::Failed,
                QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                    .arg(currentRecord_)
                    .arg(FullPath(dataFilePath_), FailureReason(LastSystemError(), error))};
    }
    // The snapshot follows the file: after a tick from the checklist the pane stays on the
    // record, and unticking "Got It!" there must still count as a change.
    snapshot_ = recordBuffer_;
    return {SaveResult::Written, {}};
}

void Collection::Next() {
    currentRecord_ = currentRecord_ == recordCount_ ? 1 : currentRecord_ + 1;
}

void Collection::Previous() {
    currentRecord_ = currentRecord_ == 1 ? recordCount_ : currentRecord_ - 1;
}

TickResult Collection::Tick(int slot, bool ticked, const ColourTexts& colours) {
    currentRecord_ = slot;
    TickResult result;
    result.shown = ShowRecord().value_or(PaneValues{});
    result.shown.gotIt = ticked ? 1 : 0;
    result.save = SaveIfChanged(result.shown, colours);
    // After a failed write the pane shows the record as the file still holds it, so that what
    // is shown is what is stored.
    if (result.save.kind == SaveResult::Failed) result.shown = ShowRecord().value_or(PaneValues{});
    return result;
}

void Collection::ReadChecklist(ChecklistState& state) const {
    const auto records = ReadSlotRecords();
    for (size_t i = 0; i < records.size(); ++i)
        state[i] = SlotState{records[i].ItemName, records[i].GotIt, records[i].RetiredFlag};
}

std::array<CollectionRecord, ChecklistSlots> Collection::ReadSlotRecords() const {
    // All slots in one read. Slots past the end of a short file show blank records.
    std::array<CollectionRecord, ChecklistSlots> records;
    ReadRecords(dataFileNumber_, 1, ChecklistSlots, records.data());
    return records;
}

int Collection::ReadRecord(qint32 n, CollectionRecord& record) const {
    return store::ReadRecord(dataFileNumber_, n, record);
}

int Collection::WriteRecord(qint32 n, const CollectionRecord& record) {
    return store::WriteRecord(dataFileNumber_, n, record);
}

QString Collection::RewriteDataFile() {
    if (dataFileNumber_ == 0) return {};
    const RewriteOutcome out =
        RewriteThroughTemp(dataFileNumber_, recordCount_, dataFilePath_, TempFileName);
    if (out.ok || out.shown) return {};
    const QString kept =
        out.replaced
            ? QStringLiteral("The new copy of \"%1\" holds every record.").arg(dataFilePath_)
            : QStringLiteral("\"%1\" was left as it was; it holds every record saved so far.")
                  .arg(dataFilePath_);
    return QStringLiteral("The collection could not be rewritten at exit: \"%1\": %2.\n\n%3")
        .arg(FullPath(out.file), out.reason, kept);
}

} // namespace store
