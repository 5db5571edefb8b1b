// The collection read without opening it for the program's work, and written out as CSV for a
// spreadsheet. Nothing here writes the data file or seeds it.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace store {

using SlotRecords = std::array<CollectionRecord, ChecklistSlots>;

// Reads the collection in dir ("beanie.ty" there) for reading alone. False when there is none
// (no file, an empty or short one, no ordinary file) or it cannot be read; error says why,
// naming the file. Slots beyond the end of a short collection are blank.
bool ReadCollectionForExport(const QString& dir, SlotRecords& toys, QString& error);

// The 137 toys as CSV (RFC 4180: UTF-8, CR LF line ends, a header row, fields quoted where
// they hold a comma, a quote or a line break): number, series, name, animal, style number,
// birthday (YYYY-MM-DD or empty), retired and got (yes/no), price paid and market price (plain
// decimals with two places, as the pane rounds them), and the poem with its line breaks.
QByteArray CollectionCsv(const SlotRecords& toys);

} // namespace store
