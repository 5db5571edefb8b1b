#include "Collection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

const QString Collection::DataFileName = QStringLiteral("beanie.ty");
const QString Collection::BackupFolder = QStringLiteral("beanie-backups");
const QString Collection::PictureFileName = QStringLiteral("tyheart.bmp");

namespace {

// What a path that is no ordinary file is, in words; empty for a file or a directory (whose
// messages the file layer has) and for a path that does not exist.
QString SpecialKind(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISCHR(st.st_mode)) return QStringLiteral("a character device");
    if (S_ISBLK(st.st_mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
    return {};
}

QString Beside(const QString& file, const QString& name) {
    return DirectoryOf(file) + u'/' + name;
}

RecordBytes BlankRecordBytes() {
    return EncodeRecord(CollectionRecord{});
}

} // namespace

SlotState SlotOf(const CollectionRecord& r) {
    return SlotState{r.ItemName, r.GotIt, r.RetiredFlag};
}

Collection::Collection(const QString& directory) : directory_(QDir::cleanPath(directory)) {}

Collection::~Collection() {
    Close();
}

void Collection::Close() {
    dataFile_.Close();
    Unlock();
}

void Collection::Unlock() {
    if (lockFd_ >= 0)
        ::close(lockFd_); // and the lock goes with it, as it does when the process dies
    lockFd_ = -1;
}

void Collection::Notify(const QString& message) const {
    if (notify_) notify_(message);
}

QString Collection::TargetPath() const {
    const QFileInfo info(DataFilePath());
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : DataFilePath();
}

bool Collection::LoadCollection(QString& failure) {
    failure.clear();
    Close();
    const QString dataPath = DataFilePath();

    // Only an ordinary file (or a link to one) holds a collection; a device or a FIFO would be
    // written into, or wait for a writer for ever.
    if (const QString kind = SpecialKind(dataPath); !kind.isEmpty()) {
        failure = QStringLiteral(
                      "\"%1\" is %2, not an ordinary file, so Plushkeep will not keep its "
                      "collection in it.\n\nMove it away, or start Plushkeep in another directory.")
                      .arg(dataPath, kind);
        return false;
    }

    // One copy at a time: the lock is on the directory that holds the data file (a link's
    // target's), so that the same file reached by any path is the same collection, and it
    // outlives the exit's rename. It dies with the process.
    const QFileInfo named(dataPath);
    const QString canonical = QFileInfo(directory_).canonicalFilePath();
    const QString lockDir = named.exists()        ? named.canonicalPath()
                            : canonical.isEmpty() ? directory_
                                                  : canonical;
    dataDirectory_ = lockDir;
    lockFd_ = ::open(QFile::encodeName(lockDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        Unlock();
        if (busy) {
            failure =
                QStringLiteral(
                    "Another copy of Plushkeep is already open on the collection in \"%1\".\n\n"
                    "Use that copy, or close it and start again. This copy ends without "
                    "changing anything.")
                    .arg(lockDir);
            return false;
        }
    }

    // A missing file, or one too short for a single record, holds no records yet.
    const bool holdsNoRecords = !named.exists() || (named.isFile() && named.size() < RecordLength);
    dataFile_ = OpenDataFile(dataPath, 4, RecordLength, holdsNoRecords);
    if (!dataFile_.isOpen()) {
        failure = ReportOpenFailure(dataFile_.LastFailure());
        Unlock();
        return false;
    }

    // The day's first start keeps a copy of the collection as it was, before anything is
    // written; a collection just seeded has nothing worth a backup.
    if (dataFile_.Length() >= RecordLength)
        if (const QString trouble = MakeDailyBackup(); !trouble.isEmpty()) Notify(trouble);

    // Asked to seed, the file is still checked: a file that holds records is never written from
    // the catalogue.
    if (dataFile_.NewFileFlag() && dataFile_.Length() < RecordLength && !SeedThroughTemp(failure)) {
        Close();
        return false;
    }
    CountRecords();
    return true;
}

bool Collection::SeedThroughTemp(QString& failure) {
    // The catalogue is written whole into a file of its own, synced, and only then renamed over
    // the data file: a start killed on the way leaves a file the next start seeds again.
    const QString target = TargetPath();
    bool grew = false;
    const WriteResult written =
        WriteThroughTemp(Beside(target, TempFileName), target, [&](DataFile& file) {
            if (!SeedCatalogue(file))
                return file.LastFailure().number ? file.LastFailure().number : int(DiskFull);
            dataFile_.GiveOwnerAndModeTo(file);
            // Never over a file that came to hold records meanwhile.
            grew = dataFile_.Length() >= RecordLength;
            return grew ? int(PathFileAccessError) : 0;
        });
    if (!written.replaced) {
        failure =
            QStringLiteral(
                "The catalogue could not be written to \"%1\": %2.\n\n"
                "The file was left as it was; the next start writes the catalogue again.")
                .arg(DataFilePath(), grew ? FailureReason(EEXIST, 0) : written.failure.reason());
        return false;
    }
    dataFile_ = ReopenDataFile(target);
    if (!dataFile_.isOpen()) {
        failure = ReportOpenFailure(dataFile_.LastFailure());
        return false;
    }
    return true;
}

QString Collection::ReportOpenFailure(const Failure& why) const {
    // Known errors have had their message; the others must not end the program unexplained.
    if (why.shown) return {};
    return QStringLiteral("The data file \"%1\" could not be opened: %2.")
        .arg(DataFilePath(), why.reason());
}

bool Collection::SeedCatalogue(DataFile& file) {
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
        if (file.WriteRecord(n, recordBuffer_) != 0) return false;
        recordCount_ = n;
        currentRecord_ = n;
    }
    return true;
}

void Collection::CountRecords() {
    const qint64 length = dataFile_.Length();
    recordCount_ = length < 0 ? 0 : qint32(std::min<qint64>(length / RecordLength, INT32_MAX));
    currentRecord_ = 1;
    snapshot_ = recordBuffer_;
}

std::optional<PaneValues> Collection::ShowRecord(bool* readFailed) {
    if (!dataFile_.isOpen()) return std::nullopt;
    // A read past the end gives a blank record, which shows as an empty pane; only a failing
    // read counts as a failed step.
    const int error = dataFile_.ReadRecord(currentRecord_, recordBuffer_);
    readFailed_ = error != 0 && error != InputPastEndOfFile;
    if (readFailed) *readFailed = readFailed_;
    if (readFailed_)
        Notify(
            QStringLiteral(
                "Record %1 could not be read from \"%2\": %3.\n\n"
                "It is shown empty, and nothing of the pane is saved to it until it can be read.")
                .arg(currentRecord_)
                .arg(DataFilePath(), dataFile_.LastFailure().reason()));
    snapshot_ = recordBuffer_;
    shownPane_ = ShowValues(recordBuffer_);
    return shownPane_;
}

int Collection::CurrentBytes(qint32 n, RecordBytes& bytes) const {
    const int error = dataFile_.ReadRecordBytes(n, bytes);
    if (error == InputPastEndOfFile) {
        bytes = BlankRecordBytes(); // a record beyond the end is written whole
        return 0;
    }
    return error;
}

SaveResult Collection::WriteChange(qint32 n, const RecordBytes& before, const RecordBytes& after) {
    SaveResult result;
    if (before == after) return result;
    // Only the bytes that differ: a field the change did not touch is never written, not even
    // with the bytes it holds. A record beyond the end of the file is written whole.
    int from = 0, to = RecordLength;
    if (RecordOffset(n) + RecordLength <= dataFile_.Length()) {
        while (before[size_t(from)] == after[size_t(from)])
            ++from;
        while (before[size_t(to - 1)] == after[size_t(to - 1)])
            --to;
    }
    if (dataFile_.WriteRecordSpan(n, after, from, to) != 0) {
        // A change that did not reach the file must not look saved.
        result.kind = SaveResult::Failed;
        result.message = QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                             .arg(n)
                             .arg(DataFilePath(), dataFile_.LastFailure().reason());
        return result;
    }
    result.kind = SaveResult::Written;
    result.change = RecordChange{n, before, after};
    StillOurs();
    emit recordWritten(n);
    if (n <= ChecklistSlots && !(SlotOf(DecodeRecord(before.data())) == SlotOf(DecodeRecord(after.data()))))
        emit slotChanged(n);
    return result;
}

SaveResult Collection::SaveIfChanged(const PaneValues& pane) {
    // What the pane shows is not always what the record holds (more decimals, a lone line
    // feed, leading spaces): only the fields the user changed are written, and never over a
    // record that could not be read.
    if (!dataFile_.isOpen() || readFailed_) return {};
    const QList<PaneField> edited = EditedFields(pane, shownPane_);
    if (edited.isEmpty()) return {};
    RecordBytes before;
    if (CurrentBytes(currentRecord_, before) != 0) {
        SaveResult failed;
        failed.kind = SaveResult::Failed;
        failed.message = QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                             .arg(currentRecord_)
                             .arg(DataFilePath(), dataFile_.LastFailure().reason());
        return failed;
    }
    // Each edited field goes on top of the record as the file holds it now, so that what the
    // program wrote to it since it was shown (the colour scheme in record 1) is kept.
    QList<PaneField> unreadable;
    const CollectionRecord applied =
        ApplyEdits(DecodeRecord(before.data()), pane, edited, &unreadable);
    QList<PaneField> saved;
    for (PaneField f : edited)
        if (!unreadable.contains(f)) saved << f;
    const RecordBytes after = WithFields(before, EncodeRecord(applied), saved);
    SaveResult result = WriteChange(currentRecord_, before, after);
    if (result.kind == SaveResult::Written) {
        recordBuffer_ = DecodeRecord(after.data());
        // The snapshot follows the file: after a tick from the checklist the pane stays on the
        // record, and unticking "Got It!" there must still count as a change.
        snapshot_ = recordBuffer_;
    }
    if (result.kind != SaveResult::Failed)
        shownPane_ = pane; // the same typing is not saved, or told of, twice
    result.unreadable = unreadable;
    if (!unreadable.isEmpty()) {
        QStringList lines;
        for (PaneField f : unreadable)
            lines
                << QStringLiteral("\"%1\" was not saved: %2.").arg(FieldCaption(f), TypingHint(f));
        const QString toy = pane.name.trimmed().isEmpty()
                                ? QStringLiteral("record %1").arg(currentRecord_)
                                : QStringLiteral("\"%1\"").arg(pane.name.trimmed());
        result.notSaved =
            QStringLiteral(
                "Some of what you typed for %1 could not be read, so it was not saved:\n\n%2\n\n"
                "Those fields keep what they held before.")
                .arg(toy, lines.join(u'\n'));
    }
    return result;
}

void Collection::Next() {
    currentRecord_ = currentRecord_ == recordCount_ ? 1 : currentRecord_ + 1;
}

void Collection::Previous() {
    currentRecord_ = currentRecord_ == 1 ? recordCount_ : currentRecord_ - 1;
}

TickResult Collection::Tick(int slot, bool ticked) {
    currentRecord_ = slot;
    TickResult result;
    result.shown = ShowRecord().value_or(PaneValues{});
    if (readFailed_) return result; // told by the show; a record that was not read is not written
    // A tick is an edit of "Got It!" alone, like a click on it with nothing else typed.
    PaneValues pane = result.shown;
    pane.gotIt = ticked ? 1 : 0;
    result.save = SaveIfChanged(pane);
    if (result.save.kind == SaveResult::Written) result.shown = pane;
    // After a failed write the pane shows the record as the file still holds it, so that what
    // is shown is what is stored.
    if (result.save.kind == SaveResult::Failed) result.shown = ShowRecord().value_or(PaneValues{});
    return result;
}

SaveResult Collection::RestoreRecord(qint32 n, const RecordBytes& bytes) {
    if (!dataFile_.isOpen() || n < 1) return {};
    RecordBytes before;
    if (CurrentBytes(n, before) != 0) {
        SaveResult failed;
        failed.kind = SaveResult::Failed;
        failed.message = QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                             .arg(n)
                             .arg(DataFilePath(), dataFile_.LastFailure().reason());
        return failed;
    }
    return WriteChange(n, before, bytes);
}

SlotState Collection::ReadSlot(int slot) const {
    CollectionRecord r;
    dataFile_.ReadRecord(slot, r);
    return SlotOf(r);
}

void Collection::ReadChecklist(ChecklistState& state) const {
    const auto records = ReadSlotRecords();
    for (size_t i = 0; i < records.size(); ++i)
        state[i] = SlotOf(records[i]);
}

std::array<CollectionRecord, ChecklistSlots> Collection::ReadSlotRecords() const {
    // All slots in one read. Slots past the end of a short file show blank records.
    std::array<CollectionRecord, ChecklistSlots> records;
    dataFile_.ReadRecords(1, ChecklistSlots, records.data());
    return records;
}

std::optional<ColourTexts> Collection::StoredScheme() const {
    CollectionRecord first;
    if (dataFile_.ReadRecord(1, first) != 0) return std::nullopt;
    return ColourTexts{first.BackColorText.text(), first.ForeColorText.text(),
                       first.GotItColorText.text(), first.RetiredColorText.text()};
}

SaveResult Collection::StoreScheme(const ColourTexts& texts) {
    RecordBytes before;
    // Never write record 1 from a blank: only a record that was read whole is updated.
    if (!dataFile_.isOpen() || dataFile_.ReadRecordBytes(1, before) != 0) return {};
    CollectionRecord first = DecodeRecord(before.data());
    first.BackColorText.set(texts.back);
    first.ForeColorText.set(texts.fore);
    first.GotItColorText.set(texts.gotIt);
    first.RetiredColorText.set(texts.retired);
    const RecordBytes encoded = EncodeRecord(first);
    RecordBytes after = before;
    std::copy(encoded.begin() + ColourFieldBytes.first, encoded.begin() + ColourFieldBytes.second,
              after.begin() + ColourFieldBytes.first);
    return WriteChange(1, before, after);
}

bool Collection::StillOurs() {
    if (!dataFile_.isOpen()) return false;
    const PathState state = dataFile_.Compare(DataFilePath());
    if (state == PathState::Same && recoveryPath_.isEmpty()) return true;
    // The path leads elsewhere now, or nowhere: whatever is there is left alone, and the
    // records of this run, which the open file still holds, are kept in a file of their own.
    const bool told = !recoveryPath_.isEmpty();
    const QString error = SaveRecoveryCopy();
    if (!told) {
        const QString what =
            state == PathState::Missing
                ? QStringLiteral("\"%1\" was removed while Plushkeep was running.")
                : QStringLiteral("\"%1\" was replaced by another program while Plushkeep was "
                                 "running; the file now there was left as it is.");
        Notify(
            what.arg(DataFilePath()) + QStringLiteral("\n\n") +
            (error.isEmpty()
                 ? QStringLiteral(
                       "The collection as this copy of Plushkeep has it, with every change of this "
                       "run, was saved to \"%1\". Copy it over \"%2\" to go on with it.")
                       .arg(recoveryPath_, DataFileName)
                 : QStringLiteral(
                       "The collection as this copy of Plushkeep has it could not be saved: %1.")
                       .arg(error)));
    }
    return false;
}

QString Collection::SaveRecoveryCopy() {
    if (recoveryPath_.isEmpty()) {
        // Beside the data file while its directory is there, else in the user's data directory.
        QString dir = dataDirectory_;
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
            dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/plushkeep");
            QDir(dir).mkpath(QStringLiteral("."));
        }
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
        QString path = QStringLiteral("%1/beanie-recovered-%2.ty").arg(dir, stamp);
        for (int k = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++k)
            path = QStringLiteral("%1/beanie-recovered-%2-%3.ty").arg(dir, stamp).arg(k);
        recoveryPath_ = path;
    }
    // Each later save renews the copy: written whole under another name, then renamed.
    const qint64 length = std::max<qint64>(dataFile_.Length(), 0);
    const qint64 whole = length - length % RecordLength;
    const WriteResult written =
        WriteThroughTemp(recoveryPath_ + u'~', recoveryPath_,
                         [&](DataFile& file) { return dataFile_.CopyTo(file, whole); });
    return written.replaced ? QString() : written.failure.reason();
}

QString Collection::MakeDailyBackup() {
    const QDate day = today_.isValid() ? today_ : QDate::currentDate();
    const QString folder = dataDirectory_ + u'/' + BackupFolder;
    const QString name = QStringLiteral("beanie-%1.ty").arg(day.toString(Qt::ISODate));
    const QString path = folder + u'/' + name;
    if (QFileInfo::exists(path)) return {}; // a later start of the same day
    auto trouble = [&](const QString& reason) {
        return QStringLiteral(
                   "Today's backup of the collection could not be made in \"%1\": %2.\n\n"
                   "Plushkeep goes on; your collection itself is not touched by this.")
            .arg(folder, reason);
    };
    if (!QDir(folder).mkpath(QStringLiteral(".")))
        return trouble(QStringLiteral("the folder could not be made"));

    // Written whole under a name of its own, synced, then renamed: a backup is whole or absent.
    const WriteResult written = WriteThroughTemp(
        folder + QStringLiteral("/.") + name + QStringLiteral(".part"), path, [&](DataFile& file) {
            const int e = dataFile_.CopyTo(file, std::max<qint64>(dataFile_.Length(), 0));
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        });
    if (!written.replaced) return trouble(written.failure.reason());

    // The newest backups are kept; files of other names in the folder are never touched.
    static const QRegularExpression pattern(QStringLiteral(R"(^beanie-\d{4}-\d{2}-\d{2}\.ty$)"));
    QStringList backups;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (pattern.match(entry).hasMatch()) backups << entry;
    std::sort(backups.begin(), backups.end(), std::greater<QString>());
    for (qsizetype k = BackupsKept; k < backups.size(); ++k)
        RemoveFile(folder + u'/' + backups[k]);
    return {};
}

QString Collection::RewriteDataFile() {
    if (!dataFile_.isOpen()) return {};
    // A file that is no longer the one this copy has open is never written over.
    if (!StillOurs()) return {};
    // Every byte the file holds is kept: the records written beyond the end of a short file,
    // and a torn tail after the last whole record, which may be the rest of a record another
    // program cut short and is not this program's to throw away. A file cut short by another
    // program is not rewritten, and nothing claims that it holds what it does not.
    const qint64 length = std::max<qint64>(dataFile_.Length(), 0);
    const qint32 whole = qint32(std::min<qint64>(length / RecordLength, INT32_MAX));
    if (whole < recordCount_)
        return QStringLiteral("\"%1\" was cut short by another program while Plushkeep was "
                              "running: it holds %2 "
                              "of its %3 records. It was left as it is.")
            .arg(DataFilePath())
            .arg(whole)
            .arg(recordCount_);
    // A file with other names (hard links) would be split from them by a rename. It holds
    // already what the rewrite would copy, so it is only synced, in place.
    if (dataFile_.LinkCount() > 1) {
        if (dataFile_.Sync() == 0) return {};
        return QStringLiteral("The collection could not be tidied up at exit: \"%1\": %2.\n\n"
                              "It holds every record saved so far.")
            .arg(DataFilePath(), dataFile_.LastFailure().reason());
    }
    // Through a link, the target is rewritten beside itself, and the link stays.
    const QString target = TargetPath();
    const WriteResult written =
        WriteThroughTemp(Beside(target, TempFileName), target, [&](DataFile& file) {
            const int e = dataFile_.CopyTo(file, length);
            // Written, the new file takes the old one's owner, group and permissions.
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        });
    if (written.replaced) {
        dataFile_ = ReopenDataFile(target);
        if (!dataFile_.isOpen() && !dataFile_.LastFailure().shown && written.ok())
            return QStringLiteral("The collection could not be opened again after the exit's "
                                  "rewrite: \"%1\": %2.\n\n"
                                  "The new copy holds every record.")
                .arg(target, dataFile_.LastFailure().reason());
    }
    if (written.ok() || written.failure.shown) return {};
    const QString kept =
        written.replaced
            ? QStringLiteral("The new copy of \"%1\" holds every record.").arg(target)
            : QStringLiteral("\"%1\" was left as it was; it holds every record saved so far.")
                  .arg(target);
    return QStringLiteral("The collection could not be rewritten at exit: \"%1\": %2.\n\n%3")
        .arg(written.failure.path, written.failure.reason(), kept);
}

} // namespace store
