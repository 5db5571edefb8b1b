// The value history beside the collection, beanie-history.csv: a row a day, written when the
// collection is left. A collection without one starts it from its daily backups.
#pragma once

#include "Clock.h"
#include "Figures.h"
#include "FileAccess.h"
#include "Outcomes.h"
#include "SlotRecords.h"

#include <QString>

#include <cerrno>
#include <optional>

namespace store {

// The value history as a run read and checked it, once: the file's bytes and rows as they were
// (with the stamp of what was read, when the file did not change while it was read), or, where
// it could not be read, the days of the daily backups.
struct HistoryCheck {
    int error = ENOENT; // of reading the file: 0, ENOENT (none yet), or another
    std::optional<FileStamp> stamp;
    QByteArray bytes;
    HistoryFile file;
    QList<HistoryRow> fromBackups; // when error is not 0
    // The days to show: the file's rows, else the backups'.
    const QList<HistoryRow>& Rows() const { return error ? fromBackups : file.rows; }
};
HistoryCheck CheckHistory(const QString& dataDirectory, const QDate& today);

// Puts today's row of toys into the history in dataDirectory, whole or not at all. The file
// keeps every byte it has: the row goes after them, in the file's own form, in place of a last
// row of today's; a file with lines that cannot be read is first kept aside as it is. The
// history is kept as the data file is (through a link, in place when it has other names, its
// own owner and permissions); a new one gets newMode.
// A file with the stamp checked has its bytes and rows taken from checked, unread.
HistoryOutcome RecordHistory(const QString& dataDirectory, const SlotRecords& toys,
                             const Clock& clock, unsigned newMode,
                             const HistoryCheck* checked = nullptr);

// The rows of two value histories by date; for a date both have, the row of the file changed
// later (theirsLater: the second).
QList<HistoryRow> MergeHistoryRows(const QList<HistoryRow>& mine, const QList<HistoryRow>& theirs,
                                   bool theirsLater);
// A sync tool's conflict copy of the value history (copyFile) merged into the history in
// dataDirectory by MergeHistoryRows, written whole in the history's own separator (a new one
// gets newMode). Empty when it was written, else why nothing was.
QString MergeHistoryCopy(const QString& dataDirectory, const QString& copyFile, unsigned newMode);

} // namespace store
