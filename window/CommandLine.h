// The program's command line: plushkeep [DIR], --export-csv FILE [DIR], --export-pdf FILE [DIR]
// [--low-ink], --help and --version.
#pragma once

#include <QString>
#include <QStringList>

namespace window {

struct Command {
    enum Kind { Run, ExportCsv, ExportPdf, Help, Version, Error } kind = Run;
    QString directory; // the collection's; empty for the working directory
    QString file;      // what an export writes; "-" is standard output for CSV
    bool lowInk = false;
    QString message; // the help text, the version line, or what is wrong
};

// Reads the arguments (the program's name first), in the usual GNU ways: "--export-csv FILE"
// or "--export-csv=FILE", options before or after DIR, "--" before a DIR that starts with "-".
Command ParseCommandLine(const QStringList& arguments);

// The whole program: the window, or what the command line asks for instead. Returns the exit
// status: 0 done, 1 failed (the reason on standard error).
int RunPlushkeep(int argc, char** argv);

} // namespace window
