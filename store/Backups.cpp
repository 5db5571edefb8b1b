/*
 * Keeps dated copies of the collection in a backups folder inside the data directory, and moves,
 * writes, reads and removes other files there. The work goes through an opened folder rather than
 * a path looked up again, and errors travel as errno values until a message is needed. The daily
 * backup opens the folder, writes the day's copy and its details, then gives the surplus names and
 * the folder itself to a pruner. The pruner deletes them at once or on a thread of its own, which
 * must be joined before its work is freed.
 */
#include "Backups.h"
#include "Words.h"

#include "FaultInjection.h"
#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

QString BackupName(const QDate& day) {
    return QStringLiteral("beanie-%1.ty").arg(day.toString(Qt::ISODate));
}

QString DetailsBackupName(const QDate& day) {
    return QStringLiteral("beanie-details-%1.db").arg(day.toString(Qt::ISODate));
}

QDate BackupDayOf(const QString& name) {
    // The whole name: "$" alone would also take a name that ends in a line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(beanie-(\d{4})-(\d{2})-(\d{2})\.ty)")));
    // The pattern checks digits only, and QDate checks the calendar: "beanie-2023-02-30.ty"
    // matches but yields an invalid date, which BackupsIn drops. A details backup,
    // "beanie-details-2023-02-28.db", does not match at all.
    const auto m = pattern.match(name);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                        : QDate();
}

QList<std::pair<QDate, QString>> BackupsIn(const QString& folder, const QDate& today) {
    QList<std::pair<QDate, QString>> found;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QDate date = BackupDayOf(entry);
        // A date after today is left out, so a file dated ahead by a wrong clock neither counts
        // towards the backups kept nor is pruned.
        if (date.isValid() && date <= today) found.append({date, QDir(folder).filePath(entry)});
    }
    // Pairs compare by date first, which puts the oldest at the front; MakeDailyBackup relies on
    // that when it picks what to prune.
    std::sort(found.begin(), found.end());
    return found;
}

BackupPruner::BackupPruner(Folder folder, QStringList names) : work_(std::make_unique<Work>()) {
    work_->folder = std::move(folder);
    work_->names = std::move(names);
}

// A running thread may be moved along, because it holds the address of the Work on the heap, and
// that address stays the same when the unique_ptr moves.
BackupPruner::BackupPruner(BackupPruner&& other) noexcept
    : work_(std::move(other.work_)), aside_(std::move(other.aside_)) {}

BackupPruner& BackupPruner::operator=(BackupPruner&& other) noexcept {
    if (this != &other) {
        // The old thread must end first: replacing work_ would free what it is using, and
        // assigning over a joinable std::thread ends the program.
        Stop();
        work_ = std::move(other.work_);
        aside_ = std::move(other.aside_);
    }
    return *this;
}

BackupPruner::~BackupPruner() {
    Stop();
}

void BackupPruner::Stop() {
    if (!aside_.joinable()) return;
    // The thread looks at stop between two files, so joining waits for at most the removal under
    // way; names not yet reached stay on disk.
    work_->stop = true;
    aside_.join();
}

bool BackupPruner::Done() const {
    // A pruner that was moved from has no work and counts as done, so Prune and PruneAside do
    // nothing on it.
    return !work_ || work_->next >= work_->names.size();
}

void BackupPruner::Work::RemoveOne() {
    const QString& old = names[next];
    // The result is ignored and next advances regardless, so a file that cannot be removed, or a
    // details backup that never existed, does not hold up the rest. A backup left behind is found
    // again when a later day's backup is made.
    faults::Guarded(faults::Op::Remove, folder.PathOf(old),
                    [&] { return ::unlinkat(folder.fd(), QFile::encodeName(old).constData(), 0); });
    ++next;
    if (next >= names.size()) folder.Close();
}

void BackupPruner::Prune() {
    while (!Done())
        work_->RemoveOne();
}

void BackupPruner::PruneAside() {
    if (Done() || aside_.joinable()) return;
    // Captures the Work and not this, since the pruner may be moved while the thread runs.
    aside_ = std::thread([work = work_.get()] {
        while (!work->stop && work->next < work->names.size())
            work->RemoveOne();
    });
}

int OpenBackupFolder(const QString& dataDirectory, Folder& backups) {
    Folder home;
    if (const int err = Folder::Open(dataDirectory, true, home)) return err;
    return OpenFolderIn(home, BackupFolderName, backups);
}

QString FolderRefusal(const QString& path, int err) {
    if (err == ELOOP)
        return Words::tr("\"%1\" is a link to another place; nothing was written through it")
            .arg(path);
    if (err == ENOTDIR)
        return Words::tr("\"%1\" is not a folder; nothing was written into it").arg(path);
    return Words::tr("\"%1\" could not be opened: %2").arg(path, FailureReason(err, 0));
}

namespace {

// The backups' folder of dataDirectory, or its folder sub, opened as OpenBackupFolder opens it.
QString OpenBackups(const QString& dataDirectory, const QString& sub, Folder& folder) {
    Folder backups;
    if (const int err = OpenBackupFolder(dataDirectory, backups))
        return FolderRefusal(dataDirectory + u'/' + BackupFolderName, err);
    if (sub.isEmpty()) {
        folder = std::move(backups);
        return {};
    }
    if (const int err = OpenFolderIn(backups, sub, folder))
        return FolderRefusal(backups.PathOf(sub), err);
    return {};
}

// FreeName's name, or without a stamp base and extension alone (with "-2", "-3", ... when taken).
QString FreeNameIn(const Folder& folder, const QString& base, const QString& stamp,
                   const QString& extension) {
    // With a stamp, FreeName picks the name. Without one the loop below counts up: if "a.ty" and
    // "a-2.ty" are taken, the result is "a-3.ty". Links are asked about separately because
    // exists() follows them and reports a dangling one as absent.
    if (!stamp.isEmpty()) return FreeName(folder.path(), base, stamp, extension);
    QString name = base + extension;
    for (int k = 2;
         QFileInfo(folder.PathOf(name)).exists() || QFileInfo(folder.PathOf(name)).isSymLink(); ++k)
        name = QStringLiteral("%1-%2%3").arg(base).arg(k).arg(extension);
    return name;
}

} // namespace

QString MoveIntoBackups(const QString& file, const QString& dataDirectory, const QString& sub,
                        const QString& base, const QString& stamp, const QString& extension,
                        QString& placed) {
    Folder folder;
    if (const QString why = OpenBackups(dataDirectory, sub, folder); !why.isEmpty()) return why;
    const QString name = FreeNameIn(folder, base, stamp, extension);
    const QByteArray from = QFile::encodeName(file), to = QFile::encodeName(name);
    // RENAME_NOREPLACE makes the kernel refuse a name taken since FreeNameIn looked, so an
    // existing file is never overwritten. The move is a plain rename, so a file on another file
    // system fails with EXDEV and stays where it was.
    if (const int err = faults::Guarded(faults::Op::Rename, folder.PathOf(name), [&] {
            return ::renameat2(AT_FDCWD, from.constData(), folder.fd(), to.constData(),
                               RENAME_NOREPLACE);
        }))
        return FailureReason(err, 0);
    placed = folder.PathOf(name);
    return {};
}

QString WriteIntoBackups(const std::function<int(DataFile& file)>& fill,
                         const QString& dataDirectory, const QString& sub, const QString& base,
                         const QString& stamp, const QString& extension, QString& placed) {
    Folder folder;
    if (const QString why = OpenBackups(dataDirectory, sub, folder); !why.isEmpty()) return why;
    const QString name = FreeNameIn(folder, base, stamp, extension);
    const WriteResult written = CreateThroughLink(folder, name, fill);
    // As in MoveIntoBackups, placed is set only on success; on failure the caller has the reason
    // alone.
    if (!written.replaced) return written.failure.reason();
    placed = folder.PathOf(name);
    return {};
}

int ReadFromBackups(const QString& dataDirectory, const QString& name, qint64 limit,
                    QByteArray& bytes) {
    Folder home, backups;
    if (const int err = Folder::Open(dataDirectory, true, home)) return err;
    if (const int err = OpenFolderIn(home, BackupFolderName, backups, false)) return err;
    return ReadFileIn(backups, name, limit, bytes);
}

int RemoveFromBackups(const QString& dataDirectory, const QString& name) {
    Folder home;
    if (const int err = Folder::Open(dataDirectory, true, home)) return err;
    // Opened directly, without creating anything: a missing folder comes back as ENOENT, and
    // O_NOFOLLOW keeps a link in the folder's place from leading the removal elsewhere.
    const int dir = ::openat(home.fd(), QFile::encodeName(BackupFolderName).constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return errno;
    Folder backups;
    backups.Adopt(dir, home.PathOf(BackupFolderName));
    return faults::Guarded(faults::Op::Remove, backups.PathOf(name), [&] {
        // Without AT_REMOVEDIR a directory is refused, and a link is removed itself, not its
        // target.
        return ::unlinkat(backups.fd(), QFile::encodeName(name).constData(), 0);
    });
}

BackupOutcome MakeDailyBackup(const QString& dataDirectory, const DataFile& data, const QDate& day,
                              BackupPruner* pruner) {
    BackupOutcome outcome;
    outcome.folder = dataDirectory + u'/' + BackupFolderName;
    const QString name = BackupName(day);
    auto notMade = [&](int err) {
        outcome.kind = BackupOutcome::Kind::NotMade;
        outcome.reason = FailureReason(err, 0);
        return outcome;
    };
    Folder backups;
    if (const int err = OpenBackupFolder(dataDirectory, backups)) {
        // Only a link or a non-folder in the backups' place counts as refused; any other error,
        // such as a full disk, is an ordinary backup not made.
        if (err != ELOOP && err != ENOTDIR) return notMade(err);
        outcome.kind = BackupOutcome::Kind::FolderRefused;
        outcome.link = err == ELOOP;
        return outcome;
    }
    struct stat st {};
    // Not following links means that anything under the day's name, even a dangling link, counts
    // as there. The day's first backup is therefore never replaced, and this early return also
    // skips the details and the pruning.
    if (::fstatat(backups.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) ==
        0) {
        outcome.kind = BackupOutcome::Kind::AlreadyThere; // a later start of the same day
        return outcome;
    }

    // Written whole under a name of its own, synced, then renamed: a backup is whole or absent.
    const WriteResult written =
        WriteThroughTemp(backups, u'.' + name + QStringLiteral(".part"), name, [&](DataFile& file) {
            // A negative length is taken as 0.
            return data.CopyWithOwner(file, std::max<qint64>(data.Length(), 0));
        });
    if (!written.replaced) {
        outcome.kind = BackupOutcome::Kind::NotMade;
        outcome.reason = written.failure.reason();
        return outcome;
    }
    outcome.kind = BackupOutcome::Kind::Made;
    // The collection's details, where it has them, are backed up with it, as they were at the
    // same start: "Changes Since Backup" compares the two files of one day.
    const QString details = DetailsBackupName(day);
    QByteArray detailsBytes;
    const int detailsRead = ReadOrdinaryFile(dataDirectory + u'/' + DetailsFileName,
                                             MaxDetailsFileBytes, true, detailsBytes);
    // ENOENT only means that the collection has no details. Any other failure is noted in
    // detailsReason while kind stays Made, because the collection's own copy is already in place.
    if (detailsRead != ENOENT && detailsRead != 0) {
        outcome.detailsReason = FailureReason(detailsRead, 0);
    } else if (detailsRead == 0) {
        const WriteResult copied = WriteThroughTemp(
            backups, u'.' + details + QStringLiteral(".part"), details, [&](DataFile& file) {
                return file.WriteAt(0, detailsBytes.constData(), detailsBytes.size());
            });
        if (!copied.replaced) outcome.detailsReason = copied.failure.reason();
    }

    // The newest real backups are kept: names of real calendar days not after today. Any other
    // file of the folder (notes, a copy under a name of the user's, a date that cannot be) is
    // never touched, and neither is the backup just made.
    const QList<std::pair<QDate, QString>> dated = BackupsIn(outcome.folder, day); // oldest first
    QStringList old;
    // Takes the oldest surplus: if BackupsKept were 3 and five were dated, k would be 0 and 1.
    // With no more than BackupsKept the loop does not run, and the sum on the left avoids a
    // negative difference.
    for (qsizetype k = 0; k + BackupsKept < dated.size(); ++k)
        if (const QString file = QFileInfo(dated[k].second).fileName(); file != name)
            old << file << DetailsBackupName(dated[k].first); // the day's pair goes with it
    // The opened folder moves into the pruner, so backups must not be used after this line.
    BackupPruner now(std::move(backups), std::move(old));
    // A caller that passes a pruner decides when the files go, by Prune or PruneAside; assigning
    // to it first stops any run it still has. Without one they are removed before returning.
    if (pruner)
        *pruner = std::move(now);
    else
        now.Prune();
    return outcome;
}

} // namespace store
