// One export of the collection, as the window's File menu and print previews and the command
// line's export options all make it: the bytes made from what is shown, written whole to the
// file asked for, and what came of it handed back for the window or the terminal to tell. The
// drawings that need the toolkit (the PDFs) are handed in, so that the job itself needs none.
#pragma once

#include "exchange/Export.h"
#include "store/SlotRecords.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace exchange {

// What an export came to.
struct Exported {
    enum class Kind {
        Written,  // the file holds the export whole
        NotDrawn, // nothing could be made of it (a drawing failed): nothing written
        Failed,   // the file could not be written, or may not be (error says why)
    };
    Kind kind = Kind::Written;
    QString file; // the file as it was asked for
    // Why it was not written, naming the file: "The list could not be drawn for "FILE".", or
    // the file layer's words (a refusal is of the terminal's form, "will not write …").
    QString error;
    bool Ok() const { return kind == Kind::Written; }
};

// The bytes of one export; empty when they could not be made.
using MakeBytes = std::function<QByteArray()>;

class Export {
  public:
    // The export of the collection whose data file is dataFile that make makes; what names
    // it in "could not be drawn" ("The checklist", "The list").
    Export(QString dataFile, QString what, MakeBytes make);

    // Made and written to file (ExportPath's; "-" is standard output), whole or not at all,
    // never over the collection's own files.
    Exported WriteTo(const QString& file, ReaderWait wait = ReaderWait::No) const;

  private:
    QString dataFile_, what_;
    MakeBytes make_;
};

// The toys as CSV, or the want list (the toys not got) when missingOnly.
Export ExportCsv(const store::SlotRecords& toys, const QString& dataFile, bool missingOnly,
                 bool bom);
// The printed checklist or the want list as a PDF, as draw draws it.
Export ExportPdf(const QString& dataFile, MakeBytes draw);

} // namespace exchange
