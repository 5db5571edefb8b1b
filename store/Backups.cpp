#include "Backups.h"

#include "FaultInjection.h"
#include "Files.h"

#include <QDir>
#include <QFile>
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
    const auto m = pattern.match(name);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                        : QDate();
}

QList<std::pair<QDate, QString>> BackupsIn(const QString& folder, const QDate& today) {
    QList<std::pair<QDate, QString>> found;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QDate date = BackupDayOf(entry);
        if (date.isValid() && date <= today) found.append({date, QDir(folder).filePath(entry)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

BackupPruner::BackupPruner(Folder folder, QStringList names) : work_(std::make_unique<Work>()) {
    work_->folder = std::move(folder);
    work_->names = std::move(names);
}

BackupPruner::BackupPruner(BackupPruner&& other) noexcept
    : work_(std::move(other.work_)), aside_(std::move(other.aside_)) {}

BackupPruner& BackupPruner::operator=(BackupPruner&& other) noexcept {
    if (this != &other) {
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
    work_->stop = true;
    aside_.join();
}

bool BackupPruner::Done() const {
    return !work_ || work_->next >= work_->names.size();
}

void BackupPruner::Work::RemoveOne() {
    const QString& old = names[next];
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
    aside_ = std::thread([work = work_.get()] {
        while (!work->stop && work->next < work->names.size())
            work->RemoveOne();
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
    Folder home;
    if (const int err = Folder::Open(dataDirectory, true, home)) return notMade(err);
    const QByteArray nativeFolder = QFile::encodeName(BackupFolderName);
    if (::mkdirat(home.fd(), nativeFolder.constData(), 0777) != 0 && errno != EEXIST)
        return notMade(errno);
    Folder backups;
    const int fd = ::openat(home.fd(), nativeFolder.constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err != ELOOP && err != ENOTDIR) return notMade(err);
        struct stat st {};
        outcome.kind = BackupOutcome::Kind::FolderRefused;
        outcome.link =
            ::fstatat(home.fd(), nativeFolder.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode);
        return outcome;
    }
    backups.Adopt(fd, outcome.folder);
    struct stat st {};
    if (::fstatat(backups.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) ==
        0) {
        outcome.kind = BackupOutcome::Kind::AlreadyThere; // a later start of the same day
        return outcome;
    }

    // Written whole under a name of its own, synced, then renamed: a backup is whole or absent.
    const WriteResult written =
        WriteThroughTemp(backups, u'.' + name + QStringLiteral(".part"), name, [&](DataFile& file) {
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
    for (qsizetype k = 0; k + BackupsKept < dated.size(); ++k)
        if (const QString file = QFileInfo(dated[k].second).fileName(); file != name)
            old << file << DetailsBackupName(dated[k].first); // the day's pair goes with it
    BackupPruner now(std::move(backups), std::move(old));
    if (pruner)
        *pruner = std::move(now);
    else
        now.Prune();
    return outcome;
}

} // namespace store
