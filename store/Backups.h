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

#include <chrono>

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
// it was opened, a few at a time: a collector with years of backups in the folder never waits
// for all of them at once.
class BackupPruner {
  public:
    BackupPruner() = default;
    BackupPruner(Folder folder, QStringList names);
    // Removes old backups for about budget (at least one); true while some are left.
    bool Prune(std::chrono::microseconds budget);
    bool Done() const { return next_ >= names_.size(); }

  private:
    Folder folder_;
    QStringList names_;
    qsizetype next_ = 0;
};

// Copies data to the backups' folder of dataDirectory as the backup of day, unless that day has
// one, with the collection's details beside it where there are any, and removes the oldest
// (with their details) beyond BackupsKept (or, given pruner, leaves them to it): only
// files named for a real day, never the backup just made. Everything happens inside the
// backups' folder as it was opened, so that a link in its place never leads a backup or a
// removal elsewhere.
BackupOutcome MakeDailyBackup(const QString& dataDirectory, const DataFile& data, const QDate& day,
                              BackupPruner* pruner = nullptr);

} // namespace store
