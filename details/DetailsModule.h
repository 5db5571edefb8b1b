// The details module's one table, found by name when the program loads the module: the version
// of this table first, which the loader checks, then its functions. The command line loads it
// for what reads the collection's details (its copies), and the window when it first opens
// them, so that the program itself links no SQLite and the window loads it only then.
#pragma once

#include "details/DetailsStore.h"
#include "exchange/Export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

struct DetailsModuleTable {
    static constexpr int Version = 3;
    int version;
    // The copies in the details file at path as CSV (the header alone where there is no such
    // file), with UTF-8's byte-order mark first given bom; false, with error, when the file
    // cannot be read or is no store of details.
    bool (*copiesCsv)(const QString& path, const store::SlotRecords& toys, bool bom,
                      QByteArray& csv, QString& error);
    // The summary's copies table as aligned text.
    bool (*copiesSummaryText)(const QString& path, const store::SlotRecords& toys, QString& text,
                              QString& error);
    // What changed in the copies between the details at thenPath (a backup's; none there is no
    // copies) and those at nowPath, a line a change.
    bool (*copyChangeLines)(const QString& thenPath, const QString& nowPath,
                            const store::SlotRecords& toys, QStringList& lines, QString& error);
    // The store of the details file at path, not yet opened.
    std::unique_ptr<details::Details> (*store)(const QString& path);
    // The live photos of the details at path whose files (beside it) are missing or changed, a
    // line each: "missing: FILE" or "changed: FILE", FILE relative to the details' folder.
    bool (*photoProblems)(const QString& path, QStringList& lines, QString& error);
};
