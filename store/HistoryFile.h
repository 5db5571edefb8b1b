// The value history beside the collection, beanie-history.csv: a row a day, written when the
// collection is left. A collection without one starts it from its daily backups.
#pragma once

#include "Clock.h"
#include "Export.h"
#include "Outcomes.h"

#include <QString>

namespace store {

// Puts today's row of toys into the history in dataDirectory, whole or not at all. The file
// keeps every byte it has: the row goes after them, in the file's own form, in place of a last
// row of today's; a file with lines that cannot be read is first kept aside as it is. The
// history is kept as the data file is (through a link, in place when it has other names, its
// own owner and permissions); a new one gets newMode.
HistoryOutcome RecordHistory(const QString& dataDirectory, const SlotRecords& toys,
                             const Clock& clock, unsigned newMode);

} // namespace store
