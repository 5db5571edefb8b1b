#include "HistoryFile.h"
#include "Words.h"

#include "Backups.h"
#include "Figures.h"
#include "Files.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <array>
#include <cerrno>

#include <sys/stat.h>

namespace store {

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

HistoryCheck CheckHistory(const QString& dataDirectory, const QDate& today) {
    HistoryCheck check;
    const QString path = dataDirectory + u'/' + HistoryFileName;
    const auto before = StampOf(path);
    check.error = ReadOrdinaryFile(path, MaxDataFileBytes, true, check.bytes);
    if (check.error == 0) {
        check.file = ReadHistory(check.bytes);
        // Only bytes that stood still while they were read stand for the file.
        if (before && StampOf(path) == before) check.stamp = before;
    } else {
        check.fromBackups = HistoryFromBackups(dataDirectory + u'/' + BackupFolderName, today);
    }
    return check;
}

HistoryOutcome RecordHistory(const QString& dataDirectory, const SlotRecords& toys,
                             const Clock& clock, unsigned newMode, const HistoryCheck* checked) {
    HistoryOutcome outcome;
    if (dataDirectory.isEmpty() || !QFileInfo(dataDirectory).isDir()) return outcome;
    outcome.path = dataDirectory + u'/' + HistoryFileName;
    const QDate day = clock.Today();
    const HistoryRow today = HistoryOf(day, toys);
    // The file as this run checked it, when it is still the file then read; else as it is now.
    const auto stamp = checked && checked->stamp ? StampOf(outcome.path) : std::nullopt;
    const bool unchanged = stamp && stamp == checked->stamp;
    QByteArray existing = unchanged ? checked->bytes : QByteArray();
    const int err =
        unchanged ? 0 : ReadOrdinaryFile(outcome.path, MaxDataFileBytes, true, existing);
    if (err && err != ENOENT) {
        outcome.kind = HistoryOutcome::Kind::NotRead;
        outcome.reason = FailureReason(err, 0);
        return outcome;
    }
    // The file as written: the bytes it keeps, then tail.
    QByteArray csv, tail;
    QByteArrayView keep;
    if (err == ENOENT) {
        // A collection without a history yet starts it from its daily backups, so that it
        // reaches back as far as they do (read once a run).
        csv = HistoryCsv(
            WithDay(checked && checked->error == ENOENT
                        ? checked->fromBackups
                        : HistoryFromBackups(dataDirectory + u'/' + BackupFolderName, day),
                    today));
    } else if (const HistoryFile file = unchanged ? checked->file : ReadHistory(existing);
               file.readable) {
        // The file keeps every byte it has; today's row goes after them, in its own form, in
        // place of a last row of today's from an earlier run of the day.
        // Years of days are written from the bytes as read, never copied first.
        const bool replacesLast = !file.rows.isEmpty() && file.rows.last().date == day;
        keep = replacesLast ? QByteArrayView(existing).first(file.lastRowFrom)
                            : QByteArrayView(existing);
        // A file with nothing in it yet starts anew in the program's own form, its line ends
        // too.
        const bool blank =
            keep.trimmed().isEmpty() || (keep.size() == 3 && keep.startsWith("\xEF\xBB\xBF"));
        const QByteArray lineEnd = blank ? QByteArray("\r\n") : file.lineEnd;
        if (blank) {
            csv = HistoryCsv({}, file.separator);
            keep = csv;
        } else if (!keep.endsWith('\n')) {
            tail = lineEnd;
        }
        tail += HistoryRowCsv(today, file.separator) + lineEnd;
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
    if (keep.isNull()) keep = csv;
    const WriteResult written = ReplaceFileContents(
        outcome.path, QStringLiteral(".") + HistoryFileName + QStringLiteral(".part"), {keep, tail},
        newMode);
    outcome.kind =
        written.replaced ? HistoryOutcome::Kind::Written : HistoryOutcome::Kind::NotWritten;
    if (!written.replaced) outcome.reason = written.failure.reason();
    return outcome;
}

QList<HistoryRow> MergeHistoryRows(const QList<HistoryRow>& mine, const QList<HistoryRow>& theirs,
                                   bool theirsLater) {
    QMap<QDate, HistoryRow> byDate;
    for (const QList<HistoryRow>* rows :
         theirsLater ? std::array{&mine, &theirs} : std::array{&theirs, &mine})
        for (const HistoryRow& row : *rows)
            byDate.insert(row.date, row); // the later file's row, in place of the other's
    return byDate.values();
}

QString MergeHistoryCopy(const QString& dataDirectory, const QString& copyFile, unsigned newMode) {
    const QString path = dataDirectory + u'/' + HistoryFileName;
    QByteArray theirsBytes, mineBytes;
    if (const int err = ReadOrdinaryFile(copyFile, MaxDataFileBytes, true, theirsBytes))
        return FailureReason(err, 0);
    const HistoryFile theirs = ReadHistory(theirsBytes);
    if (!theirs.readable || theirs.rows.isEmpty())
        return Words::tr("it is no value history that can be read");
    const int mineRead = ReadOrdinaryFile(path, MaxDataFileBytes, true, mineBytes);
    if (mineRead && mineRead != ENOENT)
        return Words::tr("\"%1\" cannot be read: %2")
            .arg(HistoryFileName, FailureReason(mineRead, 0));
    const HistoryFile mine = mineRead ? HistoryFile{} : ReadHistory(mineBytes);
    // What cannot be read is never dropped: such a history is left for the exit to keep aside.
    if (!mine.readable)
        return Words::tr("\"%1\" has lines that cannot be read").arg(HistoryFileName);
    const std::optional<FileStamp> mineStamp = StampOf(path), theirsStamp = StampOf(copyFile);
    const bool theirsLater =
        !mineStamp || (theirsStamp && theirsStamp->modified > mineStamp->modified);
    const QByteArray csv =
        HistoryCsv(MergeHistoryRows(mine.rows, theirs.rows, theirsLater), mine.separator);
    const WriteResult written = ReplaceFileContents(
        path, QStringLiteral(".") + HistoryFileName + QStringLiteral(".part"), csv, newMode);
    return written.replaced ? QString() : written.failure.reason();
}

} // namespace store
