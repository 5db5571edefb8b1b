// The program's command line: plushkeep [DIR], --export-csv FILE [DIR] [--missing-only] [--bom],
// --export-pdf FILE [DIR] [--low-ink] [--missing-only], --summary [DIR], --history [DIR],
// --changes-since BACKUP [DIR], --check-photos [DIR], --export-inventory FILE [DIR] [--with-notes],
// --export-sale-list FILE [DIR], --help and --version. What needs no display
// is answered here, with the core alone: the program loads its window (and the toolkit's GUI) only
// for the rest.
#pragma once

#include "store/Command.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace cli {

using store::Command;

// The program's arguments as text, its name first.
QStringList Arguments(int argc, char** argv);

// Reads the arguments (the program's name first), in the usual GNU ways: "--export-csv FILE"
// or "--export-csv=FILE", options before or after DIR, "--" before a DIR that starts with "-".
Command ParseCommandLine(const QStringList& arguments);

// Answers a command that needs no display (help, the version, a mistake, the CSV exports, the
// summary, the history, the changes), reading the collection for reading alone. The names on
// the command line are taken from workingDirectory (a full path). Returns the exit status: 0
// done, 1 failed (the reason on standard error), PhotoProblemsFound for --check-photos.
inline constexpr int PhotoProblemsFound = 4;
int RunWithoutDisplay(const Command& command, const QString& workingDirectory);

} // namespace cli
