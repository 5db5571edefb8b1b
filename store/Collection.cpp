#include "Collection.h"

#include "Conversions.h"
#include "FaultInjection.h"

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

// A change that did not reach the file: it must not look saved.
SaveResult SaveFailed(qint32 n, const QString& dataPath, const Failure& why) {
    SaveResult failed;
    failed.kind = SaveResult::Failed;
    failed.message = QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                         .arg(n)
                         .arg(dataPath, why.reason());
    return failed;
}

} // namespace

SlotState SlotOf(const CollectionRecord& r) {
    return SlotState{r.ItemName, r.GotIt, r.RetiredFlag};
}

Collection::Collection(const QString& directory) : directory_(QDir::cleanPath(directory)) {}

void Collection::EnsureDailyBackup() {
    if (backupDone_ || !dataFile_.isOpen()) return;
    // A collection that holds no record yet has nothing worth a backup.
    if (dataFile_.Length() < RecordLength) return;
    backupDone_ = true;
    if (const auto [trouble, title] = MakeDailyBackup(); !trouble.isEmpty()) Notify(trouble, title);
}

Collection::~Collection() {
    Close();
}

void Collection::Close() {
    // The lock goes with the data file's descriptor, as it does when the process dies.
    dataFile_.Close();
    cut_.Close();
    known_.clear();
}

void Collection::Notify(const QString& message, const QString& title) const {
    if (notify_) notify_(message, title);
}

QString Collection::TargetPath() const {
    if (!targetPath_.isEmpty()) return targetPath_;
    const QFileInfo info(DataFilePath());
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : DataFilePath();
}

namespace {

// The names the program gives the files it keeps beside the collection.
QString StampNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// A name of the form base-STAMP.ty that no file of folder has yet, with "-2", "-3", ... before
// ".ty" when it is taken.
QString FreeName(const QString& folder, const QString& base, const QString& stamp,
                 const QString& extension = QStringLiteral(".ty")) {
    QString name = QStringLiteral("%1-%2%3").arg(base, stamp, extension);
    for (int k = 2;
         QFileInfo(folder + u'/' + name).exists() || QFileInfo(folder + u'/' + name).isSymLink();
         ++k)
        name = QStringLiteral("%1-%2-%3%4").arg(base, stamp).arg(k).arg(extension);
    return name;
}

// The newest recovery copy in folder that could be a collection, by the date and time in its
// name; empty when none. A recovery copy is whole records, and as large as a collection can
// be: anything else under such a name is not the program's.
QString NewestRecovered(const QString& folder) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(beanie-recovered-(\d{4}-\d{2}-\d{2}-\d{6})(?:-(\d+))?\.ty)")));
    QString newest;
    std::pair<QString, int> best;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = pattern.match(entry);
        if (!m.hasMatch()) continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(folder + u'/' + entry).constData(), &st) != 0 ||
            !S_ISREG(st.st_mode) || st.st_size < RecordLength || st.st_size > MaxDataFileBytes ||
            st.st_size % RecordLength != 0)
            continue;
        const std::pair<QString, int> key{m.captured(1),
                                          m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()};
        if (newest.isEmpty() || key > best) {
            best = key;
            newest = entry;
        }
    }
    return newest;
}

} // namespace

bool Collection::Lock(DataFile& file, QString& failure) {
    // The data file itself, open for writing: only someone who may write the collection can
    // take its lock, the same file reached through any name (a link, a hard link in another
    // folder) has the one lock, and no lock file is needed anywhere. A file that takes the data
    // file's place is locked before it does, and the old one is let go only after.
    const int err = file.LockForWriting();
    if (err) failure = LockFailureMessage(err);
    return err == 0;
}

QString Collection::LockFailureMessage(int err) {
    failureTitle_ = ProgramTitle;
    if (err == EAGAIN) return AnotherCopyMessage();
    return QStringLiteral("The collection in \"%1\" could not be locked for this copy of "
                          "Plushkeep: %2.\n\nNothing was changed. Plushkeep keeps one copy at a "
                          "time on a collection by locking \"%3\"; move the collection to a disk "
                          "that allows it.")
        .arg(directory_, FailureReason(err, 0), DataFileName);
}

QString Collection::AnotherCopyMessage() const {
    return QStringLiteral(
               "Another copy of Plushkeep is already open on the collection in \"%1\".\n\n"
               "Use that copy, or close it and start again. This copy ends without "
               "changing anything.")
        .arg(dataDirectory_.isEmpty() ? directory_ : dataDirectory_);
}

bool Collection::LoadCollection(QString& failure) {
    bool raced = false;
    const bool loaded = OpenCollection(failure, raced);
    // Another copy made the collection between this one's look and its link: this one starts
    // over, and meets that copy's lock.
    return raced ? OpenCollection(failure, raced) : loaded;
}

bool Collection::OpenCollection(QString& failure, bool& raced) {
    raced = false;
    failure.clear();
    failureTitle_ = FileErrorTitle;
    Close();
    backupDone_ = false;
    targetPath_.clear();
    const QString dataPath = DataFilePath();
    const QByteArray nativeData = QFile::encodeName(dataPath);
    auto fail = [&](const QString& message, const QString& title) {
        failure = message;
        failureTitle_ = title;
        Close();
        return false;
    };

    // A link that leads nowhere is not followed: a collection made at its target would be in a
    // place the user did not choose.
    struct stat linkStat {
    }, fileStat{};
    const bool named = ::lstat(nativeData.constData(), &linkStat) == 0;
    const bool reached = ::stat(nativeData.constData(), &fileStat) == 0;
    if (named && S_ISLNK(linkStat.st_mode) && !reached) {
        const QString to = QFile::symLinkTarget(dataPath);
        return fail(
            QStringLiteral(
                "\"%1\" is a link to \"%2\", which does not exist, so Plushkeep will not make "
                "a collection there.\n\nPut the file it points to back, or remove the link to "
                "start a new collection here.")
                .arg(dataPath, to),
            ProgramTitle);
    }
    targetPath_ = TargetPath();

    // Only an ordinary file (or a link to one) holds a collection; a device or a FIFO would be
    // written into, or wait for a writer for ever.
    if (const QString kind = SpecialKind(dataPath); !kind.isEmpty())
        return fail(
            QStringLiteral(
                "\"%1\" is %2, not an ordinary file, so Plushkeep will not keep its "
                "collection in it.\n\nMove it away, or start Plushkeep in another directory.")
                .arg(dataPath, kind),
            FileErrorTitle);

    // No collection comes near this size: a file this large is something else saved under the
    // name, and reading it (or backing it up) would only hold the program up.
    if (reached && S_ISREG(fileStat.st_mode) && qint64(fileStat.st_size) > MaxDataFileBytes)
        return fail(
            QStringLiteral(
                "\"%1\" is %2 bytes long (%3 MiB), far more than any collection (a whole one "
                "is %4 bytes), so Plushkeep will not open it. Nothing was written.\n\n"
                "It may be another file saved under this name: move it away, or start "
                "Plushkeep in another directory.")
                .arg(dataPath, ReferenceLocale().toString(qint64(fileStat.st_size)),
                     ReferenceLocale().toString(double(fileStat.st_size) / (1024.0 * 1024.0), 'f',
                                                1),
                     ReferenceLocale().toString(CatalogueSize * RecordLength)),
            ProgramTitle);

    const QString canonical = QFileInfo(directory_).canonicalFilePath();
    dataDirectory_ = reached               ? QFileInfo(targetPath_).canonicalPath()
                     : canonical.isEmpty() ? directory_
                                           : canonical;

    // One copy at a time: the file found is opened for writing and locked before anything is
    // read from it or written anywhere.
    enum class Found { Records, Empty, Nothing } found = Found::Nothing;
    QString told;   // what the user is told once the collection is open
    DataFile aside; // a file too short for a record, held until the new collection replaces it
    if (reached) {
        // Anything but an ordinary file fails here, with its reason (a directory).
        dataFile_ = OpenDataFile(dataPath, 4, RecordLength, false);
        if (!dataFile_.isOpen())
            return fail(ReportOpenFailure(dataFile_.LastFailure()), FileErrorTitle);
        if (!Lock(dataFile_, failure)) {
            const QString title = failureTitle_;
            return fail(failure, title);
        }
        const qint64 size = dataFile_.Length();
        found = size >= RecordLength ? Found::Records : size == 0 ? Found::Empty : Found::Nothing;
        if (found == Found::Nothing) {
            // Too short for one record: a text file saved under the wrong name, a copy cut
            // short. It is kept under a name of its own, and a new collection is made.
            const QString kept = FreeName(dataDirectory_, DamagedPrefix, StampNow());
            const QString keptPath = dataDirectory_ + u'/' + kept;
            if (const int err = RenameFile(targetPath_, keptPath))
                return fail(QStringLiteral("\"%1\" holds only %2 bytes, too few for one record, "
                                           "and it could not be moved aside to \"%3\": %4.\n\n"
                                           "Nothing was changed.")
                                .arg(dataPath)
                                .arg(size)
                                .arg(keptPath, FailureReason(err, 0)),
                            ProgramTitle);
            told = QStringLiteral("\"%1\" held only %2 bytes, too few for one record, so it was "
                                  "no collection Plushkeep can open. It was kept as \"%3\".")
                       .arg(dataPath)
                       .arg(size)
                       .arg(keptPath);
            aside = std::move(dataFile_);
        }
    }

    if (found != Found::Records) {
        // About to start anew: a collection saved after it was replaced or removed under an
        // earlier run is offered first.
        bool seeded = true;
        const QString recovered = told.isEmpty() ? NewestRecovered(dataDirectory_) : QString();
        if (!recovered.isEmpty() &&
            ShowPrompt(QStringLiteral("There is no collection in \"%1\" yet, but an earlier run of "
                                      "Plushkeep saved one in \"%2\".\n\nOpen the collection "
                                      "saved in \"%2\"?")
                           .arg(dataPath, recovered),
                       ProgramTitle, Buttons::YesNo, Icon::Question) == Answer::Yes) {
            const QString from = dataDirectory_ + u'/' + recovered;
            DataFile source = OpenDataFile(from, 2, 0, false);
            const qint64 length = source.Length();
            QString why = source.isOpen() ? QString() : source.LastFailure().reason(), message;
            if (source.isOpen() && MakeCollection(
                                       found == Found::Empty,
                                       [&](DataFile& file) { return source.CopyTo(file, length); },
                                       message, why, raced))
                seeded = false;
            if (raced) return fail(QString(), ProgramTitle);
            if (seeded)
                told = QStringLiteral("The collection saved in \"%1\" could not be copied to "
                                      "\"%2\": %3.\n\nIt was kept as it is; a new collection "
                                      "was made from the catalogue.")
                           .arg(from, dataPath, why);
        }
        if (seeded) {
            QString why, reason;
            if (!MakeCollection(
                    found == Found::Empty,
                    [&](DataFile& file) {
                        if (SeedCatalogue(file)) return 0;
                        return file.LastFailure().failed() ? file.LastFailure().number
                                                           : int(DiskFull);
                    },
                    why, reason, raced)) {
                if (raced) return fail(QString(), ProgramTitle);
                const QString title = failureTitle_;
                // What became of a file moved aside is said whatever else happened.
                return fail(told.isEmpty() ? why : why + QStringLiteral("\n\n") + told, title);
            }
            if (aside.isOpen())
                told += QStringLiteral(" A new collection was made from the catalogue.");
            // A collection just made from the catalogue has nothing worth a backup.
            backupDone_ = true;
        }
        aside.Close();
    }

    // The day's first start keeps a copy of the collection as it was, before anything is
    // written to it: the window has it made once it has shown itself, and anything that writes
    // makes it first (EnsureDailyBackup).
    CountRecords();
    if (!told.isEmpty()) Notify(told, ProgramTitle);
    if (recordCount_ > 0 && recordCount_ < ChecklistSlots) OfferMissingEntries();
    return true;
}

QString Collection::ReadOnlyFolderMessage(const QString& reason) const {
    return QStringLiteral("There is no collection in \"%1\", and a new one cannot be made there: "
                          "the folder is "
                          "read-only for you (%2).\n\nStart Plushkeep in a folder you can write "
                          "to, or name one "
                          "on the command line: plushkeep DIR.")
        .arg(directory_, reason);
}

std::array<CollectionRecord, CatalogueSize> Collection::CatalogueRecords() {
    // The catalogue is written as the pane would write it: an entry's empty text leaves the box
    // as the entry before it left it, and entry 1's colour scheme rides along in every record.
    std::array<CollectionRecord, CatalogueSize> records;
    PaneValues pane;
    const ColourTexts scheme{
        QString::fromLatin1(CatalogueScheme[0]), QString::fromLatin1(CatalogueScheme[1]),
        QString::fromLatin1(CatalogueScheme[2]), QString::fromLatin1(CatalogueScheme[3])};
    CollectionRecord packed;
    for (int n = 1; n <= CatalogueSize; ++n) {
        const CatalogueEntry& e = Catalogue[size_t(n - 1)];
        pane.name = QString::fromLatin1(e.name);
        pane.animal = QString::fromLatin1(e.animal);
        if (e.styleNumber) pane.styleNumber = QString::fromLatin1(e.styleNumber);
        if (e.birthday) pane.birthday = QString::fromLatin1(e.birthday);
        if (e.marketPrice) pane.marketPrice = QString::fromLatin1(e.marketPrice);
        if (e.poem) pane.poem = QString::fromLatin1(e.poem);
        pane.retired = e.retired;
        packed = PackValues(pane, scheme, packed);
        records[size_t(n - 1)] = packed;
    }
    return records;
}

void Collection::OfferMissingEntries() {
    const qint32 held = recordCount_;
    const QString question =
        QStringLiteral(
            "\"%1\" holds %2 of the %3 records of a whole collection, so the toys from number %4 "
            "on show "
            "no names and nothing of them is kept.\n\nAdd the missing toys from the catalogue?")
            .arg(DataFilePath())
            .arg(held)
            .arg(CatalogueSize)
            .arg(held + 1);
    if (ShowPrompt(question, ProgramTitle, Buttons::YesNo, Icon::Question) != Answer::Yes) return;
    if (const QString trouble = AddMissingEntries(); !trouble.isEmpty())
        Notify(trouble, ProgramTitle);
}

QString Collection::AddMissingEntries() {
    EnsureDailyBackup();
    const qint64 length = std::max<qint64>(dataFile_.Length(), 0);
    const qint64 whole = length - length % RecordLength;
    const qint32 held = qint32(whole / RecordLength);
    auto trouble = [&](const QString& reason) {
        return QStringLiteral(
                   "The missing toys could not be added to \"%1\": %2.\n\nIt was left as it was.")
            .arg(DataFilePath(), reason);
    };
    // The bytes after the last whole record are kept apart first, with the whole file.
    QString keptTail;
    if (whole != length) {
        const QString kept = FreeName(dataDirectory_, DamagedPrefix, StampNow());
        keptTail = dataDirectory_ + u'/' + kept;
        const WriteResult copied = WriteThroughTemp(keptTail + u'~', keptTail, [&](DataFile& file) {
            const int e = dataFile_.CopyTo(file, length);
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        });
        if (!copied.replaced) return trouble(copied.failure.reason());
    }
    const auto catalogue = CatalogueRecords();
    auto appendEntries = [&](DataFile& file) {
        for (qint32 n = held + 1; n <= CatalogueSize; ++n)
            if (const int e = file.WriteRecord(n, catalogue[size_t(n - 1)])) return e;
        return 0;
    };
    if (dataFile_.LinkCount() > 1) {
        // A rename would split the file from its other names: it grows in place.
        int e = appendEntries(dataFile_);
        if (!e) e = dataFile_.Truncate(qint64(CatalogueSize) * RecordLength);
        if (!e) e = dataFile_.Sync();
        if (e) return trouble(dataFile_.LastFailure().reason());
    } else {
        const QString target = TargetPath();
        int lockError = 0;
        DataFile made;
        const WriteResult written = WriteThroughTemp(
            Beside(target, TempFileName), target,
            [&](DataFile& file) {
                // Locked before it takes the data file's place: no other copy is given it.
                if ((lockError = file.LockForWriting())) return int(PathFileAccessError);
                int e = dataFile_.CopyTo(file, whole);
                if (!e) e = appendEntries(file);
                if (!e) dataFile_.GiveOwnerAndModeTo(file);
                return e;
            },
            &made);
        if (!written.replaced)
            return trouble(lockError ? FailureReason(lockError, 0) : written.failure.reason());
        dataFile_ = std::move(made); // and the old file, with its lock, is let go only now
    }
    CountRecords();
    for (qint32 n = held + 1; n <= std::min(CatalogueSize, ChecklistSlots); ++n)
        emit slotChanged(n);
    if (!keptTail.isEmpty())
        return QStringLiteral(
                   "The missing toys were added. The bytes after the last whole record of \"%1\" "
                   "were "
                   "not part of any record; the file as it was, with them, was kept as \"%2\".")
            .arg(DataFilePath(), keptTail);
    return {};
}

bool Collection::MakeCollection(bool overEmpty, const std::function<int(DataFile&)>& content,
                                QString& failure, QString& reason, bool& raced) {
    raced = false;
    failureTitle_ = FileErrorTitle;
    const QString target = TargetPath();
    Folder folder;
    if (const int err = Folder::Open(DirectoryOf(target), true, folder)) {
        reason = FailureReason(err, 0);
        failure = QStringLiteral("The data file \"%1\" could not be opened: %2.")
                      .arg(DataFilePath(), reason);
        return false;
    }
    // The new collection is locked before anything is in it, and so before it has its name:
    // no other copy can ever be given it. It is written whole into a file of its own, synced,
    // and only then put in place: a start killed on the way leaves no collection half made.
    int lockError = 0;
    bool grew = false;
    auto fill = [&](DataFile& file) {
        if ((lockError = file.LockForWriting())) return int(PathFileAccessError);
        if (const int e = content(file)) return e;
        if (overEmpty) {
            dataFile_.GiveOwnerAndModeTo(file);
            // Never over a file that came to hold records meanwhile.
            grew = dataFile_.Length() >= RecordLength;
            return grew ? int(PathFileAccessError) : 0;
        }
        // The permissions any new file of the user's gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.fd(), 0666 & ~mask);
        return 0;
    };
    DataFile made;
    // Over an empty file this copy holds, by a rename; where there is none, by a link, which
    // never replaces a file another copy put there meanwhile.
    const WriteResult written =
        overEmpty ? WriteThroughTemp(folder, TempFileName, NameOf(target), fill, &made)
                  : CreateThroughLink(folder, NameOf(target), fill, &made);
    if (written.replaced) {
        dataFile_ = std::move(made);
        return true;
    }
    if (!written.made) {
        // A folder the user may not write (or a read-only disk) cannot take a new collection:
        // that, not the file's name, is what the user must hear.
        const int err = written.failure.sysError;
        reason = written.failure.reason();
        if (!overEmpty && (err == EACCES || err == EPERM || err == EROFS)) {
            failureTitle_ = ProgramTitle;
            failure = ReadOnlyFolderMessage(FailureReason(err, 0));
        } else {
            failure = ReportOpenFailure(written.failure);
        }
        return false;
    }
    if (lockError) {
        reason = FailureReason(lockError, 0);
        failure = LockFailureMessage(lockError);
        return false;
    }
    if (!overEmpty && written.failure.sysError == EEXIST) {
        raced = true; // another copy made the collection first, and holds it
        return false;
    }
    reason = grew ? FailureReason(EEXIST, 0) : written.failure.reason();
    failure = QStringLiteral("The catalogue could not be written to \"%1\": %2.\n\n%3")
                  .arg(DataFilePath(), reason,
                       overEmpty ? QStringLiteral("The file was left as it was; the next start "
                                                  "writes the catalogue again.")
                                 : QStringLiteral("No collection was made; the next start writes "
                                                  "the catalogue again."));
    return false;
}

QString Collection::ReportOpenFailure(const Failure& why) const {
    // Known errors have had their message; the others must not end the program unexplained.
    if (why.shown) return {};
    return QStringLiteral("The data file \"%1\" could not be opened: %2.")
        .arg(DataFilePath(), why.reason());
}

bool Collection::SeedCatalogue(DataFile& file) {
    const auto records = CatalogueRecords();
    for (int n = 1; n <= CatalogueSize; ++n) {
        recordBuffer_ = records[size_t(n - 1)];
        if (file.WriteRecord(n, recordBuffer_) != 0) return false;
        recordCount_ = n;
        currentRecord_ = n;
    }
    return true;
}

void Collection::KnowFile() {
    known_.clear();
    const qint64 length = dataFile_.Length();
    if (length <= 0 || length > MaxDataFileBytes) return;
    known_.resize(qsizetype(length));
    qint64 got = 0;
    if (dataFile_.ReadAt(0, known_.data(), length, got) != 0 || got != length)
        known_.clear(); // unknown: a cut is then not noticed, as before any record was read
}

bool Collection::CutShort() {
    if (cut_.isOpen()) return true;
    if (!dataFile_.isOpen() || known_.isEmpty() || dataFile_.Length() >= known_.size())
        return false;
    // Whatever the other program left is its own: this run goes on with the collection as it
    // had it, and keeps the short file (and the lock on it) until it ends.
    DataFile memory = MemoryFile(DataFilePath(), known_);
    if (!memory.isOpen()) return false;
    cutRecords_ = qint32(std::max<qint64>(dataFile_.Length(), 0) / RecordLength);
    cut_ = std::move(dataFile_);
    dataFile_ = std::move(memory);
    return true;
}

void Collection::CountRecords() {
    KnowFile();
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
    EnsureDailyBackup();
    // Only the bytes that differ: a field the change did not touch is never written, not even
    // with the bytes it holds. A record beyond the end of the file is written whole.
    CutShort();
    int from = 0, to = RecordLength;
    if (RecordOffset(n) + RecordLength <= dataFile_.Length()) {
        while (before[size_t(from)] == after[size_t(from)])
            ++from;
        while (before[size_t(to - 1)] == after[size_t(to - 1)])
            --to;
    }
    if (dataFile_.WriteRecordSpan(n, after, from, to) != 0)
        return SaveFailed(n, DataFilePath(), dataFile_.LastFailure());
    if (!known_.isEmpty()) {
        const qint64 end = RecordOffset(n) + to;
        if (known_.size() < end) known_.resize(qsizetype(end), '\0');
        std::copy(after.begin() + from, after.begin() + to,
                  known_.begin() + RecordOffset(n) + from);
    }
    result.kind = SaveResult::Written;
    result.change = RecordChange{n, before, after};
    StillOurs();
    emit recordWritten(n);
    if (n <= ChecklistSlots &&
        !(SlotOf(DecodeRecord(before.data())) == SlotOf(DecodeRecord(after.data()))))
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
    if (CurrentBytes(currentRecord_, before) != 0)
        return SaveFailed(currentRecord_, DataFilePath(), dataFile_.LastFailure());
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
    if (CurrentBytes(n, before) != 0) return SaveFailed(n, DataFilePath(), dataFile_.LastFailure());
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
    const bool cut = CutShort();
    const PathState state = cut ? PathState::Same : dataFile_.Compare(DataFilePath());
    if (state == PathState::Same && !cut && recoveryPath_.isEmpty()) return true;
    // The path leads elsewhere now, or nowhere: whatever is there is left alone, and the
    // records of this run, which the open file still holds, are kept in a file of their own.
    const bool told = !recoveryPath_.isEmpty();
    const QString error = SaveRecoveryCopy();
    if (!told) {
        const QString what =
            cut ? QStringLiteral("\"%1\" was cut short by another program while Plushkeep was "
                                 "running: it holds %2 of its %3 records. It was left as it is.")
                      .arg(DataFilePath())
                      .arg(cutRecords_)
                      .arg(recordCount_)
            : state == PathState::Missing
                ? QStringLiteral("\"%1\" was removed while Plushkeep was running.")
                      .arg(DataFilePath())
                : QStringLiteral("\"%1\" was replaced by another program while Plushkeep was "
                                 "running; the file now there was left as it is.")
                      .arg(DataFilePath());
        Notify(
            what + QStringLiteral("\n\n") +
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
        recoveryPath_ = dir + u'/' + FreeName(dir, RecoveredPrefix, StampNow());
    }
    // Each later save renews the copy: written whole under another name, then renamed.
    const qint64 length = std::max<qint64>(dataFile_.Length(), 0);
    const qint64 whole = length - length % RecordLength;
    const WriteResult written =
        WriteThroughTemp(recoveryPath_ + u'~', recoveryPath_, [&](DataFile& file) {
            // The user's alone while it is written, then with the collection's permissions: it
            // is the collection, to be copied back over beanie.ty.
            const int e = dataFile_.CopyTo(file, whole);
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        });
    return written.replaced ? QString() : written.failure.reason();
}

std::pair<QString, QString> Collection::MakeDailyBackup() {
    const QDate day = Today();
    const QString folderPath = BackupFolderPath();
    const QString name = QStringLiteral("beanie-%1.ty").arg(day.toString(Qt::ISODate));
    auto trouble = [&](const QString& reason) {
        return std::pair{
            QStringLiteral("Today's backup of the collection could not be made in \"%1\": %2.\n\n"
                           "Plushkeep goes on; your collection itself is not touched by this.")
                .arg(folderPath, reason),
            FileErrorTitle};
    };
    // Everything happens inside the backups folder, named relative to it as it was opened: a
    // link in its place, or one put there later, never leads a backup or a removal elsewhere.
    Folder data;
    if (const int err = Folder::Open(dataDirectory_, true, data))
        return trouble(FailureReason(err, 0));
    const QByteArray nativeFolder = QFile::encodeName(BackupFolderName);
    if (::mkdirat(data.fd(), nativeFolder.constData(), 0777) != 0 && errno != EEXIST)
        return trouble(FailureReason(errno, 0));
    Folder backups;
    const int fd = ::openat(data.fd(), nativeFolder.constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP || err == ENOTDIR) {
            struct stat st {};
            const bool link =
                ::fstatat(data.fd(), nativeFolder.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(st.st_mode);
            return {
                QStringLiteral(
                    "Today's backup of the collection was not made: \"%1\" is %2, and Plushkeep "
                    "keeps its backups only in a folder of its own beside the collection. "
                    "Nothing was written or removed through it.\n\nMove it away to have daily "
                    "backups again; your collection itself is not touched by this.")
                    .arg(folderPath, link ? QStringLiteral("a link to another place")
                                          : QStringLiteral("not a folder")),
                ProgramTitle};
        }
        return trouble(FailureReason(err, 0));
    }
    backups.Adopt(fd, folderPath);
    struct stat st {};
    if (::fstatat(backups.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return {}; // a later start of the same day

    // Written whole under a name of its own, synced, then renamed: a backup is whole or absent.
    const WriteResult written =
        WriteThroughTemp(backups, u'.' + name + QStringLiteral(".part"), name, [&](DataFile& file) {
            const int e = dataFile_.CopyTo(file, std::max<qint64>(dataFile_.Length(), 0));
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        });
    if (!written.replaced) return trouble(written.failure.reason());

    // The newest real backups are kept: names of real calendar days not after today. Any other
    // file of the folder (notes, a copy under a name of the user's, a date that cannot be) is
    // never touched, and neither is the backup just made.
    const QList<std::pair<QDate, QString>> dated = BackupsIn(folderPath, day); // oldest first
    for (qsizetype k = 0; k + BackupsKept < dated.size(); ++k) {
        const QString old = QFileInfo(dated[k].second).fileName();
        if (old != name)
            faults::Guarded(faults::Op::Remove, backups.PathOf(old), [&] {
                return ::unlinkat(backups.fd(), QFile::encodeName(old).constData(), 0);
            });
    }
    return {};
}

QString Collection::RecordHistory() {
    if (!dataFile_.isOpen() || dataDirectory_.isEmpty() || !QFileInfo(dataDirectory_).isDir())
        return {};
    const HistoryRow today = HistoryOf(Today(), ReadSlotRecords());
    QByteArray existing;
    const int err = ReadOrdinaryFile(HistoryPath(), MaxDataFileBytes, true, existing);
    if (err && err != ENOENT)
        return QStringLiteral(
                   "The value history \"%1\" could not be read: %2. It was left as it is.")
            .arg(HistoryPath(), FailureReason(err, 0));
    QByteArray csv;
    QString told;
    if (err == ENOENT) {
        // A collection without a history yet starts it from its daily backups, so that it
        // reaches back as far as they do.
        csv = HistoryCsv(WithDay(HistoryFromBackups(BackupFolderPath(), Today()), today));
    } else if (const HistoryFile file = ReadHistory(existing); file.readable) {
        // The file keeps every byte it has; today's row goes after them, in its own form, in
        // place of a last row of today's from an earlier run of the day.
        const bool replacesLast = !file.rows.isEmpty() && file.rows.last().date == today.date;
        csv = replacesLast ? existing.left(file.lastRowFrom) : existing;
        if (csv.trimmed().isEmpty() || csv == "\xEF\xBB\xBF")
            csv = HistoryCsv({}, file.separator);
        else if (!csv.endsWith('\n'))
            csv += file.lineEnd;
        csv += HistoryRowCsv(today, file.separator) + file.lineEnd;
    } else {
        // What cannot be read is never dropped: the file is kept as it is under a name of its
        // own before a new one is written from the rows that could be read.
        const QString kept =
            dataDirectory_ + u'/' +
            FreeName(dataDirectory_, HistoryDamagedPrefix, StampNow(), QStringLiteral(".csv"));
        struct stat st {};
        const bool known = ::stat(QFile::encodeName(HistoryPath()).constData(), &st) == 0;
        const WriteResult copied = WriteThroughTemp(kept + u'~', kept, [&](DataFile& f) {
            const int e = f.WriteAt(0, existing.constData(), existing.size());
            if (!e && known) ::fchmod(f.fd(), st.st_mode & 07777);
            return e;
        });
        if (!copied.replaced)
            return QStringLiteral("The value history \"%1\" holds lines Plushkeep cannot read, and "
                                  "it could not be kept aside as \"%2\": %3. It was left as it is.")
                .arg(HistoryPath(), kept, copied.failure.reason());
        told = QStringLiteral("The value history \"%1\" held lines Plushkeep cannot read. It was "
                              "kept as \"%2\", and a new one was written with the %3 days that "
                              "could be read and today's.")
                   .arg(HistoryPath(), kept)
                   .arg(file.rows.size());
        csv = HistoryCsv(WithDay(file.rows, today), file.separator);
    }
    // As the data file is kept: through a link, in place when it has other names, its own
    // owner and permissions; a new one takes the collection's.
    struct stat data {};
    const unsigned mode = ::fstat(dataFile_.fd(), &data) == 0 ? data.st_mode & 07777 : 0600;
    const WriteResult written = ReplaceFileContents(
        HistoryPath(), QStringLiteral(".") + HistoryFileName + QStringLiteral(".part"), csv, mode);
    if (!written.replaced)
        return (told.isEmpty() ? QString() : told + QStringLiteral("\n\n")) +
               QStringLiteral(
                   "Today's row of the value history could not be written to \"%1\": %2.\n\n"
                   "The collection itself is not touched by this.")
                   .arg(HistoryPath(), written.failure.reason());
    return told;
}

QString Collection::RewriteDataFile() {
    if (!dataFile_.isOpen()) return {};
    EnsureDailyBackup();
    // A file that is no longer the one this copy has open is never written over.
    if (!StillOurs()) return {};
    // Every byte the file holds is kept: the records written beyond the end of a short file,
    // and a torn tail after the last whole record, which may be the rest of a record another
    // program cut short and is not this program's to throw away. (A file cut short by another
    // program is never rewritten: StillOurs has kept this run's records apart.)
    const qint64 length = std::max<qint64>(dataFile_.Length(), 0);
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
    int lockError = 0;
    DataFile made;
    WriteResult written = WriteThroughTemp(
        Beside(target, TempFileName), target,
        [&](DataFile& file) {
            // Locked before it takes the data file's place, so that a copy started meanwhile
            // is refused by the new file as by the old one.
            if ((lockError = file.LockForWriting())) return int(PathFileAccessError);
            const int e = dataFile_.CopyTo(file, length);
            // Written, the new file takes the old one's owner, group and permissions.
            if (!e) dataFile_.GiveOwnerAndModeTo(file);
            return e;
        },
        &made);
    if (written.replaced) dataFile_ = std::move(made);
    if (lockError) written.failure = Failure{PathFileAccessError, lockError, target, false};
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
