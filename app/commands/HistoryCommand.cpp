// --history [DIR]: the value history as CSV; where there is none yet, the rows it would start
// with, and nothing written.
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "store/Backups.h"
#include "store/Clock.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"

#include <QFileInfo>

#include <cerrno>

namespace cli {

namespace {

class HistoryCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::History; }
    QString Option() const override { return QStringLiteral("history"); }
    QString Help() const override {
        return Words::tr(
            "Write the value history (beanie-history.csv) to standard output and end.");
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (!r.ok) return r.Finish();
        // The canonical path follows symbolic links: where the data file is a link, the history
        // and the backups are looked for beside the file it points to, not beside the link.
        const QString folder = QFileInfo(r.dataFile).canonicalPath();
        QByteArray csv;
        const int err = store::ReadOrdinaryFile(QDir(folder).filePath(store::HistoryFileName),
                                                store::MaxDataFileBytes, true, csv);
        // Only a missing file leads to rows worked out from the backups and today's figures. Any
        // other error is reported, so an unreadable history is not passed off as a new one.
        if (err == ENOENT) {
            // Taken once, so that both uses below agree on the day even if midnight passes between
            // them.
            const QDate today = store::Clock().Today();
            csv = store::HistoryCsv(store::WithDay(
                store::HistoryFromBackups(QDir(folder).filePath(store::BackupFolderName), today),
                store::HistoryOf(today, r.toys)));
        } else if (err) {
            r.ok = false;
            r.error = Words::tr("The value history could not be read: %1.")
                          .arg(store::FailureReason(err, 0));
            // Must return before Out, which assigns r.ok: a successful write there would turn this
            // failure into status 0.
            return r.Finish();
        }
        r.Out(csv);
        return r.Finish();
    }
};

} // namespace

const CliCommand& TheHistoryCommand() {
    static const HistoryCommand command;
    return command;
}

} // namespace cli
