// --changes-since BACKUP [DIR]: what changed since a backup (a file, or the day of a daily
// backup), the copies after the toys against the details backed up with it.
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "details/DetailsJobs.h"
#include "store/Backups.h"
#include "store/Figures.h"
#include "store/Files.h"

#include <QFileInfo>

namespace cli {

namespace {

// The backup BACKUP names: a file, or the date of one of the daily backups of the collection in
// dir (a full path); a file is named from the working directory here.
QString BackupFile(const QString& backup, const QString& dir, const QDir& here) {
    const QString file = here.absoluteFilePath(backup);
    const QDate date = QDate::fromString(backup, Qt::ISODate);
    if (date.isValid() && !QFileInfo::exists(file))
        return QDir(QDir(dir).absoluteFilePath(store::BackupFolderName))
            .filePath(store::BackupName(date));
    return file;
}

// The details backed up with the daily backup file names, beside it: none for a file that is
// no daily backup.
QString DetailsBackupOf(const QString& backup) {
    const QFileInfo file(backup);
    const QDate day = store::BackupDayOf(file.fileName());
    return day.isValid() ? file.dir().filePath(store::DetailsBackupName(day)) : QString();
}

class ChangesSinceCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::ChangesSince; }
    QString Option() const override { return QStringLiteral("changes-since"); }
    QString ValueName() const override { return QStringLiteral("BACKUP"); }
    QString Help() const override {
        return Words::tr("Print what changed since BACKUP (a file, or the date YYYY-MM-DD "
                         "of a daily backup) and end.");
    }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? Words::tr("--changes-since needs a BACKUP to "
                                                  "compare with.")
                                      : QString();
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (!r.ok) return r.Finish();
        const QString backup =
            BackupFile(command.file, QFileInfo(r.dataFile).canonicalPath(), r.here);
        store::SlotRecords then;
        QString why;
        if (!store::ReadToysOf(backup, then, why)) {
            r.ok = false;
            r.error = Words::tr("%1 is no backup to compare with: %2.").arg(command.file, why);
            return r.Finish();
        }
        QStringList lines = store::ChangeLines(then, r.toys);
        // The copies, against the details backed up with a daily backup, where either has any.
        const QString thenDetails = DetailsBackupOf(backup);
        if (!thenDetails.isEmpty() &&
            (QFileInfo::exists(r.details) || QFileInfo::exists(thenDetails))) {
            const std::unique_ptr<details::Details> thenStore = r.OpenDetails(thenDetails);
            const std::unique_ptr<details::Details> nowStore =
                thenStore ? r.OpenDetails(r.details) : nullptr;
            if (!nowStore) return r.ok = false, r.Finish();
            lines += details::CopiesChangedSince(*thenStore, *nowStore, r.toys);
        }
        r.Out(lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8());
        return r.Finish();
    }
};

} // namespace

const CliCommand& TheChangesSinceCommand() {
    static const ChangesSinceCommand command;
    return command;
}

} // namespace cli
