// --import FILE [DIR] and --update-prices FILE [DIR], with --dry-run: a spreadsheet brought into
// the collection from the command line, under the collection's lock, after the day's backup and
// a copy kept of the collection as it was; the report on standard output. Exit status 0: every
// row and cell used; 1: nothing written; 3: written, but some rows or cells were not used.
#pragma once

#include "store/Command.h"

#include <QString>

namespace cli {

int RunImport(const store::Command& command, const QString& workingDirectory);

} // namespace cli
