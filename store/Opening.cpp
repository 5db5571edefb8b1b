#include "Opening.h"

#include "Catalogue.h"
#include "CollectionLock.h"
#include "PaneValues.h"
#include "Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace store {

std::array<CollectionRecord, CatalogueSize> CatalogueRecords() {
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

namespace {

std::optional<SpecialFile> SpecialKind(const struct stat& st) {
    if (S_ISFIFO(st.st_mode)) return SpecialFile::NamedPipe;
    if (S_ISCHR(st.st_mode)) return SpecialFile::CharacterDevice;
    if (S_ISBLK(st.st_mode)) return SpecialFile::BlockDevice;
    if (S_ISSOCK(st.st_mode)) return SpecialFile::Socket;
    return std::nullopt;
}

int SeedCatalogue(DataFile& file) {
    const auto records = CatalogueRecords();
    for (int n = 1; n <= CatalogueSize; ++n)
        if (file.WriteRecord(n, records[size_t(n - 1)]) != 0)
            return file.LastFailure().failed() ? file.LastFailure().number : int(DiskFull);
    return 0;
}

// One start, once: raced tells that another copy made the collection meanwhile.
class Start {
  public:
    Start(const QString& directory, const OpenAsker& ask, const Clock& clock, Interaction* errors)
        : directory_(directory), ask_(ask), clock_(clock), errors_(errors) {}

    Opened Run(bool& raced);

  private:
    Opened Fail(OpenFailure::Kind kind) {
        opened_.failure.kind = kind;
        if (opened_.failure.path.isEmpty()) opened_.failure.path = opened_.dataFilePath;
        opened_.file.Close();
        return std::move(opened_);
    }
    Opened FailLock(const LockTaken& lock) {
        if (lock.kind == LockTaken::Kind::Busy) {
            opened_.failure.path = opened_.dataDirectory;
            return Fail(OpenFailure::Kind::AnotherCopy);
        }
        opened_.failure.path = directory_;
        opened_.failure.reason = FailureReason(lock.error, 0);
        return Fail(OpenFailure::Kind::LockUnavailable);
    }
    // Makes the data file anew with content, locked before it has its name: over the empty
    // file this start holds (overEmpty), or where there is none, never over a file another
    // copy made meanwhile. False with the failure set (or raced).
    bool Make(bool overEmpty, const std::function<int(DataFile&)>& content, bool& raced,
              QString& reason);

    QString directory_;
    const OpenAsker& ask_;
    const Clock& clock_;
    Interaction* errors_;
    Opened opened_;
};

bool Start::Make(bool overEmpty, const std::function<int(DataFile&)>& content, bool& raced,
                 QString& reason) {
    raced = false;
    OpenFailure& failure = opened_.failure;
    const QString& target = opened_.targetPath;
    Folder folder;
    if (const int err = Folder::Open(DirectoryOf(target), true, folder)) {
        reason = failure.reason = FailureReason(err, 0);
        failure.kind = OpenFailure::Kind::CannotOpen;
        return false;
    }
    LockTaken lock;
    bool grew = false;
    auto fill = [&](DataFile& file) {
        // Locked before anything is in it, and so before its name is: no other copy can ever
        // be given it.
        if (!(lock = LockCollection(file)).taken()) return int(PathFileAccessError);
        if (const int e = content(file)) return e;
        if (overEmpty) {
            opened_.file.GiveOwnerAndModeTo(file);
            // Never over a file that came to hold records meanwhile.
            grew = opened_.file.Length() >= RecordLength;
            return grew ? int(PathFileAccessError) : 0;
        }
        // The permissions any new file of the user's gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.fd(), 0666 & ~mask);
        return 0;
    };
    DataFile made;
    // Written whole into a file of its own, synced, and only then given its name: a start
    // killed on the way leaves no collection half made.
    const WriteResult written =
        overEmpty ? WriteThroughTemp(folder, TempFileName, NameOf(target), fill, &made, errors_)
                  : CreateThroughLink(folder, NameOf(target), fill, &made, errors_);
    if (written.replaced) {
        opened_.file = std::move(made);
        return true;
    }
    reason = written.failure.reason();
    if (!written.made) {
        // A folder the user may not write (or a read-only disk) cannot take a new collection:
        // that, not the file's name, is what the user must hear.
        const int err = written.failure.sysError;
        failure.reason = reason;
        if (written.failure.shown) {
            failure.kind = OpenFailure::Kind::Shown;
        } else if (!overEmpty && (err == EACCES || err == EPERM || err == EROFS)) {
            failure.kind = OpenFailure::Kind::ReadOnlyFolder;
            failure.path = directory_;
        } else {
            failure.kind = OpenFailure::Kind::CannotOpen;
        }
        return false;
    }
    if (!lock.taken()) {
        reason = failure.reason = FailureReason(lock.error, 0);
        const bool busy = lock.kind == LockTaken::Kind::Busy;
        failure.kind = busy ? OpenFailure::Kind::AnotherCopy : OpenFailure::Kind::LockUnavailable;
        failure.path = busy ? opened_.dataDirectory : directory_;
        return false;
    }
    if (!overEmpty && written.failure.sysError == EEXIST) {
        raced = true; // another copy made the collection first, and holds it
        return false;
    }
    if (grew) reason = FailureReason(EEXIST, 0);
    failure.kind = OpenFailure::Kind::CatalogueNotWritten;
    failure.reason = reason;
    failure.emptyFileKept = overEmpty;
    return false;
}

Opened Start::Run(bool& raced) {
    raced = false;
    opened_.dataFilePath = directory_ + u'/' + DataFileName;
    const QString& dataPath = opened_.dataFilePath;
    const QByteArray nativeData = QFile::encodeName(dataPath);

    // A link that leads nowhere is not followed: a collection made at its target would be in a
    // place the user did not choose.
    struct stat linkStat {
    }, fileStat{};
    const bool named = ::lstat(nativeData.constData(), &linkStat) == 0;
    const bool reached = ::stat(nativeData.constData(), &fileStat) == 0;
    if (named && S_ISLNK(linkStat.st_mode) && !reached) {
        opened_.failure.detail = QFile::symLinkTarget(dataPath);
        return Fail(OpenFailure::Kind::DanglingLink);
    }
    const QFileInfo info(dataPath);
    opened_.targetPath = info.isSymLink() && info.exists() ? info.canonicalFilePath() : dataPath;

    // Only an ordinary file (or a link to one) holds a collection; a device or a FIFO would be
    // written into, or wait for a writer for ever.
    if (reached) {
        if (const auto special = SpecialKind(fileStat)) {
            opened_.failure.special = *special;
            return Fail(OpenFailure::Kind::NotOrdinary);
        }
    }
    // No collection comes near this size: a file this large is something else saved under the
    // name, and reading it (or backing it up) would only hold the program up.
    if (reached && S_ISREG(fileStat.st_mode) && qint64(fileStat.st_size) > MaxDataFileBytes) {
        opened_.failure.size = qint64(fileStat.st_size);
        return Fail(OpenFailure::Kind::TooLarge);
    }
    const QString canonical = QFileInfo(directory_).canonicalFilePath();
    opened_.dataDirectory = reached               ? QFileInfo(opened_.targetPath).canonicalPath()
                            : canonical.isEmpty() ? directory_
                                                  : canonical;

    // One copy at a time: the file found is opened for writing and locked before anything is
    // read from it or written anywhere.
    enum class Found { Records, Empty, Nothing } found = Found::Nothing;
    DataFile aside; // a file too short for a record, held until the new collection replaces it
    if (reached) {
        // Anything but an ordinary file fails here, with its reason (a directory).
        opened_.file = OpenDataFile(dataPath, 4, RecordLength, false, errors_);
        if (!opened_.file.isOpen()) {
            const Failure& why = opened_.file.LastFailure();
            opened_.failure.reason = why.reason();
            return Fail(why.shown ? OpenFailure::Kind::Shown : OpenFailure::Kind::CannotOpen);
        }
        if (const LockTaken lock = LockCollection(opened_.file); !lock.taken())
            return FailLock(lock);
        const qint64 size = opened_.file.Length();
        found = size >= RecordLength ? Found::Records : size == 0 ? Found::Empty : Found::Nothing;
        if (found == Found::Nothing) {
            // Too short for one record: a text file saved under the wrong name, a copy cut
            // short. It is kept under a name of its own, and a new collection is made.
            MovedAside& moved = opened_.failure.moved;
            moved.path = dataPath;
            moved.size = size;
            moved.keptAs = opened_.dataDirectory + u'/' +
                           FreeName(opened_.dataDirectory, DamagedPrefix, clock_.Stamp());
            if (const int err = RenameFile(opened_.targetPath, moved.keptAs)) {
                opened_.failure.reason = FailureReason(err, 0);
                return Fail(OpenFailure::Kind::NotMovedAside);
            }
            aside = std::move(opened_.file);
        }
    }
    if (found == Found::Records) return std::move(opened_);

    const MovedAside moved = opened_.failure.moved;
    bool seeded = true;
    // About to start anew: a collection saved after it was replaced or removed under an
    // earlier run is offered first.
    const QString recovered =
        moved.keptAs.isEmpty() ? NewestRecovered(opened_.dataDirectory) : QString();
    if (!recovered.isEmpty() &&
        ask_(OpenQuestion{OpenQuestion::Kind::OpenRecovered, dataPath, recovered, 0})) {
        const QString from = opened_.dataDirectory + u'/' + recovered;
        DataFile source = OpenDataFile(from, 2, 0, false);
        const qint64 length = source.Length();
        QString reason = source.isOpen() ? QString() : source.LastFailure().reason();
        if (source.isOpen() &&
            Make(
                found == Found::Empty, [&](DataFile& file) { return source.CopyTo(file, length); },
                raced, reason))
            seeded = false;
        if (raced) return Fail(OpenFailure::Kind::Shown);
        if (seeded) {
            opened_.note = OpenNote{OpenNote::Kind::RecoveredNotCopied, dataPath, {}, from, reason};
            opened_.failure = OpenFailure{};
        }
    }
    if (seeded) {
        QString reason;
        if (!Make(found == Found::Empty, SeedCatalogue, raced, reason)) {
            if (raced) return Fail(OpenFailure::Kind::Shown);
            opened_.failure.moved = moved;
            opened_.note.reset();
            return Fail(opened_.failure.kind);
        }
        if (!moved.keptAs.isEmpty())
            opened_.note = OpenNote{OpenNote::Kind::MovedAsideAndMade, dataPath, moved, {}, {}};
        opened_.seeded = true;
    }
    opened_.failure = OpenFailure{};
    aside.Close();
    return std::move(opened_);
}

} // namespace

Opened OpenCollectionIn(const QString& directory, const OpenAsker& ask, const Clock& clock,
                        Interaction* fileErrors) {
    bool raced = false;
    Opened opened = Start(directory, ask, clock, fileErrors).Run(raced);
    // Another copy made the collection between this start's look and its link: it starts over,
    // and meets that copy's lock.
    if (raced) opened = Start(directory, ask, clock, fileErrors).Run(raced);
    return opened;
}

} // namespace store
