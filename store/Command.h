// What the program was asked to do, as its command line says: the window, an export, a figure,
// help or the version. The entry point reads it; the window module is handed it read.
#pragma once

#include <QString>

namespace store {

struct Command {
    enum Kind {
        Run,
        ExportCsv,
        ExportCopiesCsv,
        ExportPdf,
        Summary,
        History,
        ChangesSince,
        Import,          // a spreadsheet brought into the collection
        UpdatePrices,    // the market prices of a price list
        CheckPhotos,     // the photos' files against their rows
        ExportInventory, // the insurance inventory as PDF
        ExportSaleList,  // the sale and trade list as PDF, or CSV for a FILE ending in .csv
        Merge,           // a sync tool's conflict copy merged into the collection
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
    bool dryRun = false;      // an import or a price update reports and writes nothing
    bool withNotes = false;   // the inventory tells where each copy is kept, and its note
    QString prefer;           // a merge's conflicts decided for "mine" or "theirs"; empty: none
    QString message;          // the help text, the version line, or what is wrong
};

// Whether the command needs the window's toolkit: the window itself, and what it prints (the
// lists of the copies with their photos among them).
inline bool NeedsDisplay(const Command& command) {
    return command.kind == Command::Run || command.kind == Command::ExportPdf ||
           command.kind == Command::ExportInventory || command.kind == Command::ExportSaleList;
}

} // namespace store
