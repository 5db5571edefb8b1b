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

namespace {

// What a path that is no ordinary file is, in words; empty for a file or a directory (whose
// messages the file layer has) and for a path that does not exist.
QString SpecialKind(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(st.st_mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    return {};
}

QString BesideFile(const QString& file, const QString& name) {
    return file.contains(u'/') ? DirectoryOf(file) + u'/' + name : name;
}

} // namespace

Collection::~Collection() { Close(); }

void Collection::Close() {
    if (dataFileNumber_)
        CloseFile(dataFileNumber_);
    dataFileNumber_ = 0;
    Unlock();
}

void Collection::Unlock() {
    if (lockFd_ >= 0)
        ::close(lockFd_); // and the lock goes with it, as it does when the process dies
    lockFd_ = -1;
}

void Collection::Notify(const QString& message) const {
    if (notify_)
        notify_(message);
}

QString Collection::TargetPath() const {
    const QFileInfo info(dataFilePath_);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : dataFilePath_;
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

    // Only an ordinary file (or a link to one) holds a collection; a device or a FIFO would be
    // written into, or wait for a writer for ever.
    if (const QString kind = SpecialKind(dataFilePath_); !kind.isEmpty()) {
        failure = QStringLiteral("\"%1\" is %2, not an ordinary file, so Plushkeep will not keep its "
                                 "collection in it.\n\nMove it away, or start Plushkeep in another directory.")
                      .arg(FullPath(dataFilePath_), kind);
        return false;
    }

    // One copy at a time: the lock is on the directory that holds the data file (a link's
    // target's), so that the same file reached by any path is the same collection, and it
    // outlives the exit's rename. It dies with the process.
    const QFileInfo named(dataFilePath_);
    const QString lockDir = named.exists() ? named.canonicalPath() : QDir::current().canonicalPath();
    dataDirectory_ = lockDir;
    lockFd_ = ::open(QFile::encodeName(lockDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        Unlock();
        if (busy) {
            failure = QStringLiteral("Another copy of Plushkeep is already open on the collection in \"%1\".\n\n"
                                     "Use that copy, or close it and start again. This copy ends without "
                                     "changing anything.")
                          .arg(lockDir);
            return false;
        }
    }

    // A missing file, or one too short for a single record, holds no records yet.
    const bool holdsNoRecords = !named.exists() || (named.isFile() && named.size() < RecordLength);
    dataFileNumber_ = OpenDataFile(dataFilePath_, 4, RecordLength, holdsNoRecords ? 1 : 0);
    if (dataFileNumber_ == 0) {
        failure = ReportOpenFailure();
        Unlock();
        return false;
    }

    // The day's first start keeps a copy of the collection as it was, before anything is
    // written; a collection just seeded has nothing worth a backup.
    if (FileLength(dataFileNumber_) >= RecordLength)
        if (const QString trouble = MakeDailyBackup(); !trouble.isEmpty())
            Notify(trouble);

    // Asked to seed, the file is still checked: a file that holds records is never written from
    // the catalogue.
    if (NewFileFlag == 1 && FileLength(dataFileNumber_) < RecordLength && !SeedThroughTemp(failure)) {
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
    const int error = WriteThroughTemp(BesideFile(target, TempFileName), target, [&](qint16 file) {
        if (!SeedCatalogue(file))
            return int(DiskFull);
        CopyOwnerAndMode(dataFileNumber_, file);
        // Never over a file that came to hold records meanwhile.
        grew = FileLength(dataFileNumber_) >= RecordLength;
        return grew ? int(PathFileAccessError) : 0;
    });
    if (error) {
        failure = QStringLiteral("The catalogue could not be written to \"%1\": %2.\n\n"
                                 "The file was left as it was; the next start writes the catalogue again.")
                      .arg(FullPath(dataFilePath_), FailureReason(grew ? EEXIST : LastSystemError(), error));
        return false;
    }
    CloseFile(dataFileNumber_);
    dataFileNumber_ = ReopenDataFile(target);
    if (!dataFileNumber_) {
        failure = ReportOpenFailure();
        return false;
    }
    return true;
}

QString Collection::ReportOpenFailure() const {
    const OpenFailure why = LastOpenFailure();
    // Known errors have had their message; the others must not end the program unexplained.
    if (why.shown)
        return {};
    return QStringLiteral("The data file \"%1\" could not be opened: %2.")
        .arg(FullPath(dataFilePath_), FailureReason(why.sysError, why.number));
}

bool Collection::SeedCatalogue(qint16 fileNumber) {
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
        if (e.styleNumber)
            pane.styleNumber = QString::fromLatin1(e.styleNumber);
        if (e.birthday)
            pane.birthday = QString::fromLatin1(e.birthday);
        if (e.marketPrice)
            pane.marketPrice = QString::fromLatin1(e.marketPrice);
        if (e.poem)
            pane.poem = QString::fromLatin1(e.poem);
        pane.retired = e.retired;
        recordBuffer_ = PackValues(pane, scheme, recordBuffer_);
        if (store::WriteRecord(fileNumber, n, recordBuffer_) != 0)
            return false;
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
    if (dataFileNumber_ == 0)
        return std::nullopt;
    // A read past the end gives a blank record, which shows as an empty pane; only a failing
    // read counts as a failed step.
    const int error = ReadRecord(currentRecord_, recordBuffer_);
    readFailed_ = error != 0 && error != InputPastEndOfFile;
    paneEdited_ = false;
    if (readFailed)
        *readFailed = readFailed_;
    if (readFailed_)
        Notify(QStringLiteral("Record %1 could not be read from \"%2\": %3.\n\n"
                              "It is shown empty, and nothing of the pane is saved to it until it can be read.")
                   .arg(currentRecord_)
                   .arg(FullPath(dataFilePath_), FailureReason(LastSystemError(), error)));
    snapshot_ = recordBuffer_;
    return ShowValues(recordBuffer_);
}

CollectionRecord Collection::PackRecord(const PaneValues& pane, const ColourTexts& colours) const {
    return PackValues(pane, colours, recordBuffer_);
}

SaveResult Collection::SaveIfChanged(const PaneValues& pane, const ColourTexts& colours) {
    // What the pane shows is not always what the record holds (more decimals, a lone line
    // feed, leading spaces): only a pane the user changed is written, and never over a record
    // that could not be read.
    if (dataFileNumber_ == 0 || !paneEdited_ || readFailed_)
        return {};
    recordBuffer_ = PackRecord(pane, colours);
    if (!DiffersForSave(recordBuffer_, snapshot_))
        return {};
    const int error = store::WriteRecord(dataFileNumber_, currentRecord_, recordBuffer_);
    if (error != 0) {
        // An edit that did not reach the file must not look saved.
        return {SaveResult::Failed, QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                                        .arg(currentRecord_)
                                        .arg(FullPath(dataFilePath_), FailureReason(LastSystemError(), error))};
    }
    // The snapshot follows the file: after a tick from the checklist the pane stays on the
    // record, and unticking "Got It!" there must still count as a change.
    snapshot_ = recordBuffer_;
    paneEdited_ = false;
    StillOurs();
    return {SaveResult::Written, {}};
}

void Collection::Next() { currentRecord_ = currentRecord_ == recordCount_ ? 1 : currentRecord_ + 1; }

void Collection::Previous() { currentRecord_ = currentRecord_ == 1 ? recordCount_ : currentRecord_ - 1; }

TickResult Collection::Tick(int slot, bool ticked, const ColourTexts& colours) {
    currentRecord_ = slot;
    TickResult result;
    result.shown = ShowRecord().value_or(PaneValues{});
    if (readFailed_)
        return result; // told by the show; a record that was not read is not written
    // A tick is an edit of the record, like a click on "Got It!".
    MarkPaneEdited();
    result.shown.gotIt = ticked ? 1 : 0;
    result.save = SaveIfChanged(result.shown, colours);
    // After a failed write the pane shows the record as the file still holds it, so that what
    // is shown is what is stored.
    if (result.save.kind == SaveResult::Failed)
        result.shown = ShowRecord().value_or(PaneValues{});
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
    const int error = store::WriteRecord(dataFileNumber_, n, record);
    if (error == 0)
        StillOurs();
    return error;
}

bool Collection::StillOurs() {
    if (dataFileNumber_ == 0)
        return false;
    const PathState state = ComparePath(dataFileNumber_, dataFilePath_);
    if (state == PathState::Same && recoveryPath_.isEmpty())
        return true;
    // The path leads elsewhere now, or nowhere: whatever is there is left alone, and the
    // records of this session, which the open file still holds, are kept in a file of their own.
    const bool told = !recoveryPath_.isEmpty();
    const QString error = SaveRecoveryCopy();
    if (!told) {
        const QString what = state == PathState::Missing
                                 ? QStringLiteral("\"%1\" was removed while Plushkeep was running.")
                                 : QStringLiteral("\"%1\" was replaced by another program while Plushkeep was "
                                                  "running; the file now there was left as it is.");
        Notify(what.arg(FullPath(dataFilePath_)) + QStringLiteral("\n\n") +
               (error.isEmpty()
                    ? QStringLiteral("The collection as this copy of Plushkeep has it, with every change of this "
                                     "session, was saved to \"%1\". Copy it over \"%2\" to go on with it.")
                          .arg(recoveryPath_, DataFileName)
                    : QStringLiteral("The collection as this copy of Plushkeep has it could not be saved: %1.")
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
            QDir().mkpath(dir);
        }
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
        QString path = QStringLiteral("%1/beanie-recovered-%2.ty").arg(dir, stamp);
        for (int k = 2; QFileInfo::exists(path); ++k)
            path = QStringLiteral("%1/beanie-recovered-%2-%3.ty").arg(dir, stamp).arg(k);
        recoveryPath_ = path;
    }
    // Each later save renews the copy: written whole under another name, then renamed.
    if (const int error = WriteThroughTemp(recoveryPath_ + u'~', recoveryPath_,
                                           [&](qint16 file) { return CopyDataFileTo(file, false); }))
        return FailureReason(LastSystemError(), error);
    return {};
}

int Collection::CopyDataFileTo(qint16 file, bool withTornTail) {
    const qint64 length = std::max<qint64>(FileLength(dataFileNumber_), 0);
    const qint32 whole = qint32(length / RecordLength);
    RecordBytes bytes;
    int error = 0;
    for (qint32 n = 1; n <= whole && !error; ++n) {
        error = ReadRecordBytes(dataFileNumber_, n, bytes);
        if (!error)
            error = WriteRecordBytes(file, n, bytes);
    }
    if (error || !withTornTail || length == qint64(whole) * RecordLength)
        return error;
    // The bytes of a partial record after the last whole one.
    if ((error = ReadRecordBytes(dataFileNumber_, whole + 1, bytes)) == InputPastEndOfFile)
        error = 0;
    if (!error)
        error = WriteRecordBytes(file, whole + 1, bytes);
    if (!error)
        error = TruncateFile(file, length);
    return error;
}

QString Collection::BackupDirectory() const { return dataDirectory_ + u'/' + BackupFolder; }

QString Collection::MakeDailyBackup() {
    const QDate day = today_.isValid() ? today_ : QDate::currentDate();
    const QString folder = BackupDirectory();
    const QString name = QStringLiteral("beanie-%1.ty").arg(day.toString(Qt::ISODate));
    const QString path = folder + u'/' + name;
    if (QFileInfo::exists(path))
        return {}; // a later start of the same day
    auto trouble = [&](const QString& reason) {
        return QStringLiteral("Today's backup of the collection could not be made in \"%1\": %2.\n\n"
                              "Plushkeep goes on; your collection itself is not touched by this.")
            .arg(folder, reason);
    };
    if (!QDir().mkpath(folder))
        return trouble(QStringLiteral("the folder could not be made"));

    // Written whole under a name of its own, synced, then renamed: a backup is whole or absent.
    const int error = WriteThroughTemp(folder + QStringLiteral("/.") + name + QStringLiteral(".part"), path,
                                       [&](qint16 file) {
                                           const int e = CopyDataFileTo(file, true);
                                           if (!e)
                                               CopyOwnerAndMode(dataFileNumber_, file);
                                           return e;
                                       });
    if (error)
        return trouble(FailureReason(LastSystemError(), error));

    // The newest backups are kept; files of other names in the folder are never touched.
    static const QRegularExpression pattern(QStringLiteral(R"(^beanie-\d{4}-\d{2}-\d{2}\.ty$)"));
    QStringList backups;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (pattern.match(entry).hasMatch())
            backups << entry;
    std::sort(backups.begin(), backups.end(), std::greater<QString>());
    for (qsizetype k = BackupsKept; k < backups.size(); ++k)
        RemoveFile(folder + u'/' + backups[k]);
    return {};
}

QString Collection::RewriteDataFile() {
    if (dataFileNumber_ == 0)
        return {};
    // A file that is no longer the one this copy has open is never written over.
    if (!StillOurs())
        return {};
    // Every whole record the file holds is kept, those written beyond the end of a short file
    // included. A file cut short by another program is not rewritten, and nothing claims that it
    // holds what it does not.
    const qint64 length = std::max<qint64>(FileLength(dataFileNumber_), 0);
    const qint32 whole = qint32(std::min<qint64>(length / RecordLength, INT32_MAX));
    if (whole < recordCount_)
        return QStringLiteral("\"%1\" was cut short by another program while Plushkeep was running: it holds %2 "
                              "of its %3 records. It was left as it is.")
            .arg(FullPath(dataFilePath_))
            .arg(whole)
            .arg(recordCount_);
    // A file with other names (hard links) would be split from them by a rename. Its whole
    // records are already what the rewrite would copy, so only a torn tail is cut off, in place.
    if (LinkCount(dataFileNumber_) > 1) {
        int error = 0;
        if (length != qint64(whole) * RecordLength)
            error = TruncateFile(dataFileNumber_, qint64(whole) * RecordLength);
        if (!error)
            error = SyncFile(dataFileNumber_);
        if (!error)
            return {};
        return QStringLiteral("The collection could not be tidied up at exit: \"%1\": %2.\n\n"
                              "It holds every record saved so far.")
            .arg(FullPath(dataFilePath_), FailureReason(LastSystemError(), error));
    }
    // Through a link, the target is rewritten beside itself, and the link stays.
    const QString target = TargetPath();
    const RewriteOutcome out = RewriteThroughTemp(dataFileNumber_, whole, target, BesideFile(target, TempFileName));
    if (out.ok || out.shown)
        return {};
    const QString kept =
        out.replaced ? QStringLiteral("The new copy of \"%1\" holds every record.").arg(target)
                     : QStringLiteral("\"%1\" was left as it was; it holds every record saved so far.").arg(target);
    return QStringLiteral("The collection could not be rewritten at exit: \"%1\": %2.\n\n%3")
        .arg(FullPath(out.file), out.reason, kept);
}

} // namespace store
