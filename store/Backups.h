// The daily backups beside the collection: beanie-backups/beanie-YYYY-MM-DD.ty, the data file
// copied byte for byte by the first start of each day, before anything is written to it, with
// beanie-backups/beanie-details-YYYY-MM-DD.db beside it where the collection has details; the
// BackupsKept newest are kept.
#pragma once

#include "FileAccess.h"
#include "Outcomes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <utility>

namespace store {

// The name of the data file's backup of day, and of the backup of the collection's details
// made with it.
QString BackupName(const QDate& day);
QString DetailsBackupName(const QDate& day);
// The day a daily backup's name is of (the whole name); none for any other name, or a day
// that cannot be.
QDate BackupDayOf(const QString& name);

// The daily backups in folder by their day: names of real days only (the whole name), not
// after today, oldest first.
QList<std::pair<QDate, QString>> BackupsIn(const QString& folder, const QDate& today);

// The old backups a new one leaves beyond BackupsKept, removed inside the backups' folder as
// it was opened: at once, or in a thread of their own, so that a collector with years of
// backups in the folder never waits for them, whatever the disk makes each removal wait.
class BackupPruner {
  public:
    BackupPruner() = default;
    BackupPruner(Folder folder, QStringList names);
    BackupPruner(BackupPruner&& other) noexcept;
    BackupPruner& operator=(BackupPruner&& other) noexcept;
    // A removal under way is finished, the rest left for a later backup.
    ~BackupPruner();
    // Removes them all now.
    void Prune();
    // Removes them all in a thread of its own (Prune is not called meanwhile).
    void PruneAside();
    // True once all are removed.
    bool Done() const;

  private:
    struct Work {
        Folder folder;
        QStringList names;
        std::atomic<qsizetype> next = 0;
        std::atomic<bool> stop = false;
        void RemoveOne();
    };
    void Stop();
    std::unique_ptr<Work> work_;
    std::thread aside_;
};

// Opens the backups' folder of dataDirectory (making it first where there is none), never
// through a link: 0, or an errno; ELOOP when a link is in its place, ENOTDIR when something
// else is. Everything the program writes under the backups' folder is written inside the
// folder so opened.
int OpenBackupFolder(const QString& dataDirectory, Folder& backups);
// Folders inside it are opened the same way, by OpenFolderIn (store/FileAccess.h).
// Why a folder could not be opened so, as the program tells it: "\"…\" is a link to another
// place; nothing was written through it" for ELOOP.
QString FolderRefusal(const QString& path, int err);

// A file of the program's own put into the backups' folder of dataDirectory (into its folder
// sub where sub is not empty, made first), under the name FreeName gives base, stamp and
// extension (base and extension alone without a stamp), never through a link and never over another
// file: moved there (renamed), or written there whole (through a temporary file, synced) with fill.
// Empty, with placed set to where it went; or why not.
QString MoveIntoBackups(const QString& file, const QString& dataDirectory, const QString& sub,
                        const QString& base, const QString& stamp, const QString& extension,
                        QString& placed);
QString WriteIntoBackups(const std::function<int(DataFile& file)>& fill,
                         const QString& dataDirectory, const QString& sub, const QString& base,
                         const QString& stamp, const QString& extension, QString& placed);

// Reads the file name of the backups' folder of dataDirectory whole (at most limit bytes),
// inside the folder as it is opened and never through a link: 0, or an errno (ELOOP for a
// link, EINVAL for what is no ordinary file, EFBIG).
int ReadFromBackups(const QString& dataDirectory, const QString& name, qint64 limit,
                    QByteArray& bytes);
// Removes the file name of the backups' folder of dataDirectory, inside it; 0 or an errno.
int RemoveFromBackups(const QString& dataDirectory, const QString& name);

// Copies data to the backups' folder of dataDirectory as the backup of day, unless that day has
// one, with the collection's details beside it where there are any, and removes the oldest
// (with their details) beyond BackupsKept (or, given pruner, leaves them to it): only
// files named for a real day, never the backup just made. Everything happens inside the
// backups' folder as it was opened, so that a link in its place never leads a backup or a
// removal elsewhere.
BackupOutcome MakeDailyBackup(const QString& dataDirectory, const DataFile& data, const QDate& day,
                              BackupPruner* pruner = nullptr);

} // namespace store
