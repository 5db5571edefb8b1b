// The program's command line: plushkeep [DIR], --export-csv FILE [DIR] [--missing-only] [--bom],
// --export-pdf FILE [DIR] [--low-ink] [--missing-only], --summary [DIR], --history [DIR],
// --changes-since BACKUP [DIR], --help and --version.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace window {

struct Command {
    enum Kind { Run, ExportCsv, ExportPdf, Summary, History, ChangesSince, Help, Version, Error } kind = Run;
    QString directory; // the collection's; empty for the working directory
    QString file;      // what an export writes ("-" is standard output for CSV); the backup compared with
    bool lowInk = false;
    bool missingOnly = false; // the exports write the want list
    bool bom = false;         // the CSV begins with UTF-8's byte-order mark
    QString message; // the help text, the version line, or what is wrong
};

// Reads the arguments (the program's name first), in the usual GNU ways: "--export-csv FILE"
// or "--export-csv=FILE", options before or after DIR, "--" before a DIR that starts with "-".
Command ParseCommandLine(const QStringList& arguments);

// The whole program: the window, or what the command line asks for instead. Returns the exit
// status: 0 done, 1 failed (the reason on standard error).
int RunPlushkeep(int argc, char** argv);
// The window on the collection in directory (a full path), until it is closed; started runs
// once it is shown.
int RunWindow(int argc, char** argv, const QString& directory, const std::function<void()>& started = {});

} // namespace window
