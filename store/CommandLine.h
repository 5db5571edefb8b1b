// The program's command line: plushkeep [DIR], --export-csv FILE [DIR] [--missing-only] [--bom],
// --export-pdf FILE [DIR] [--low-ink] [--missing-only], --summary [DIR], --history [DIR],
// --changes-since BACKUP [DIR], --help and --version. What needs no display is answered here,
// with the core alone: the program loads its window (and the toolkit's GUI) only for the rest.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace store {

struct Command {
    enum Kind {
        Run,
        ExportCsv,
        ExportPdf,
        Summary,
        History,
        ChangesSince,
        Help,
        Version,
        Error
    } kind = Run;
    QString directory; // the collection's; empty for the working directory
    QString
        file; // what an export writes ("-" is standard output for CSV); the backup compared with
    bool lowInk = false;
    bool missingOnly = false; // the exports write the want list
    bool bom = false;         // the CSV begins with UTF-8's byte-order mark
    QString message;          // the help text, the version line, or what is wrong
};

// The program's arguments as text, its name first.
QStringList Arguments(int argc, char** argv);

// Reads the arguments (the program's name first), in the usual GNU ways: "--export-csv FILE"
// or "--export-csv=FILE", options before or after DIR, "--" before a DIR that starts with "-".
Command ParseCommandLine(const QStringList& arguments);

// Whether the command needs the window's toolkit: the window itself, and the PDF it prints.
bool NeedsDisplay(const Command& command);

// Answers a command that needs no display (help, the version, a mistake, the CSV exports, the
// summary, the history, the changes), reading the collection for reading alone. The names on
// the command line are taken from workingDirectory (a full path). Returns the exit status: 0
// done, 1 failed (the reason on standard error).
int RunWithoutDisplay(const Command& command, const QString& workingDirectory);

// Writes text to a terminal stream in the locale's encoding.
void PrintTo(FILE* to, const QString& text);

} // namespace store
