// The collection read without opening it for the program's work, and written out as CSV for a
// spreadsheet. Nothing here writes the data file or seeds it.
#pragma once

#include "store/SlotRecords.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace exchange {

// Reads the collection in dir ("beanie.ty" there) for reading alone. False when there is none
// (no file, an empty or short one, no ordinary file) or it cannot be read; error says why,
// naming the file. Slots beyond the end of a short collection are blank.
bool ReadCollectionForExport(const QString& dir, store::SlotRecords& toys, QString& error);

// The 137 toys as CSV (CsvRow's form, a header row first): number, series, name, animal, style
// number, birthday (YYYY-MM-DD or empty), retired and got (yes/no), price paid and market
// price (plain decimals with two places, as the pane rounds them), and the poem with its line
// breaks. With bom, UTF-8's byte-order mark first.
QByteArray CollectionCsv(const store::SlotRecords& toys, bool bom = false);

// The file an export named file writes: made whole from the working directory and tidied of
// "." and ".." as text ("-", standard output, as it is).
QString ExportPath(const QString& file);
// Why an export may not be written to file: it is, or would become, one of the collection's own
// files (the data file, whatever name leads to it; its history, picture, backups, damaged and
// recovered copies, and the files later versions keep beside it). Empty when it may.
QString ExportRefusal(const QString& file, const QString& dataFile);

// Whether the export waits for a program to read a named pipe it is given. The command line
// may wait, as cat would; the window must not.
enum class ReaderWait { No, Yes };

// Writes an export whole or not at all. "-" is standard output; a named pipe, a device or
// anything reached through /proc or /dev/fd is written directly and never replaced; an
// ordinary file (or a link's target) is made anew through a synced temporary file beside it,
// so that a failure keeps the earlier file. Never over a file of the collection's own
// (ExportRefusal). False with error set (naming the file and the reason) when it failed.
bool WriteExportFile(const QString& file, const QByteArray& bytes, const QString& dataFile,
                     QString& error, ReaderWait wait = ReaderWait::No);

} // namespace exchange
