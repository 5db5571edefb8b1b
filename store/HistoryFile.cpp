#include "HistoryFile.h"

#include "Backups.h"
#include "Figures.h"
#include "Files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace store {

HistoryOutcome RecordHistory(const QString& dataDirectory, const SlotRecords& toys,
                             const Clock& clock, unsigned newMode) {
    HistoryOutcome outcome;
    if (dataDirectory.isEmpty() || !QFileInfo(dataDirectory).isDir()) return outcome;
    outcome.path = dataDirectory + u'/' + HistoryFileName;
    const QDate day = clock.Today();
    const HistoryRow today = HistoryOf(day, toys);
    QByteArray existing;
    const int err = ReadOrdinaryFile(outcome.path, MaxDataFileBytes, true, existing);
    if (err && err != ENOENT) {
        outcome.kind = HistoryOutcome::Kind::NotRead;
        outcome.reason = FailureReason(err, 0);
        return outcome;
    }
    QByteArray csv;
    if (err == ENOENT) {
        // A collection without a history yet starts it from its daily backups, so that it
        // reaches back as far as they do.
        csv = HistoryCsv(
            WithDay(HistoryFromBackups(dataDirectory + u'/' + BackupFolderName, day), today));
    } else if (const HistoryFile file = ReadHistory(existing); file.readable) {
        // The file keeps every byte it has; today's row goes after them, in its own form, in
        // place of a last row of today's from an earlier run of the day.
        const bool replacesLast = !file.rows.isEmpty() && file.rows.last().date == day;
        csv = replacesLast ? existing.left(file.lastRowFrom) : existing;
        if (csv.trimmed().isEmpty() || csv == "\xEF\xBB\xBF")
            csv = HistoryCsv({}, file.separator);
        else if (!csv.endsWith('\n'))
            csv += file.lineEnd;
        csv += HistoryRowCsv(today, file.separator) + file.lineEnd;
    } else {
        // What cannot be read is never dropped: the file is kept as it is under a name of its
        // own before a new one is written from the rows that could be read.
        outcome.keptAside =
            dataDirectory + u'/' +
            FreeName(dataDirectory, HistoryDamagedPrefix, clock.Stamp(), QStringLiteral(".csv"));
        outcome.rowsRead = int(file.rows.size());
        struct stat st {};
        const bool known = ::stat(QFile::encodeName(outcome.path).constData(), &st) == 0;
        const WriteResult copied =
            WriteThroughTemp(outcome.keptAside + u'~', outcome.keptAside, [&](DataFile& f) {
                const int e = f.WriteAt(0, existing.constData(), existing.size());
                if (!e && known) ::fchmod(f.fd(), st.st_mode & 07777);
                return e;
            });
        if (!copied.replaced) {
            outcome.kind = HistoryOutcome::Kind::NotKeptAside;
            outcome.reason = copied.failure.reason();
            return outcome;
        }
        csv = HistoryCsv(WithDay(file.rows, today), file.separator);
    }
    const WriteResult written = ReplaceFileContents(
        outcome.path, QStringLiteral(".") + HistoryFileName + QStringLiteral(".part"), csv,
        newMode);
    outcome.kind =
        written.replaced ? HistoryOutcome::Kind::Written : HistoryOutcome::Kind::NotWritten;
    if (!written.replaced) outcome.reason = written.failure.reason();
    return outcome;
}

} // namespace store
