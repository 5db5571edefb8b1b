// What the catalogue lets the program tell a collector: how complete each series is and what it
// is worth, which toys are missing, how the collection changed from day to day, and what
// changed since a backup. Every figure counts the same way:
// - toys are records 1 to 137 (the credits entry and records after it are no toys), a series
//   has its catalogue's size (127 and 10), and a toy beyond a short file's end is not got;
// - a price that is not a finite number above 0 is no price, and 0 in a sum;
// - money is always in the United States form ("$1,234.50", "$0.00", a loss "-$12.50"), and
//   a percent has one decimal ("18.0%");
// - every toy counts, whatever "Show Retired" hides.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"
#include "Files.h"
#include "SlotRecords.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {

// An amount of money as the figures show it: "$1,234.50", "$0.00", "-$12.50".
QString Money(double amount);
// A part of a whole as a percent with one decimal: "18.0%", "-5.0%".
QString Percent(double value);

struct SeriesFigures {
    QString title; // "Beanie Collection", "Teenie Collection", "Total"
    int size = 0;  // the toys of the series
    int got = 0;
    int retired = 0; // the series' retired toys
    int retiredGot = 0;
    double paid = 0;           // for the toys got
    double market = 0;         // of the toys got
    double costToComplete = 0; // the market prices of the toys not got
    int missingWithoutPrice = 0;
    // The toys got without a paid price, without a market price, and without either (each toy
    // once): the sums above leave them out.
    int gotWithoutPaid = 0, gotWithoutMarket = 0, gotWithoutEither = 0;

    double complete() const { return size ? 100.0 * got / size : 0; }
    // Market value less what was paid, and that as a percent of what was paid (none when
    // nothing was paid).
    double gain() const { return market - paid; }
    std::optional<double> gainPercent() const;
};

struct Summary {
    SeriesFigures beanie, teenie, total;
};

Summary Summarize(const SlotRecords& toys);

// The summary's cells, row by row, a header row first: "", "Got", "Complete", "Retired got",
// "Paid", "Market value", "Gain", "Cost to complete".
QList<QStringList> SummaryCells(const Summary& summary);
// The same as aligned text, a line a row, for a terminal.
QString SummaryText(const Summary& summary);
// Rows of cells as aligned text, a line a row: the first column to the left, the others to
// the right of their columns.
QString AlignedText(const QList<QStringList>& rows);

// The toys not got, in catalogue order, as CSV with the export's conventions:
// number,series,name,animal,style number,retired,market price. With bom, UTF-8's byte-order
// mark first.
QByteArray WantListCsv(const SlotRecords& toys, bool bom = false);
// The slots of the toys not got.
QList<int> MissingSlots(const SlotRecords& toys);

// The slots whose toy's name, animal or style number holds text (ignoring case and the spaces
// around it), in catalogue order; none for an empty text. A toy whose name "Show Retired"
// hides (retired, not got, showRetired off) cannot be seen, and is no match.
QList<int> FindMatches(const SlotRecords& toys, const QString& text, bool showRetired);

// One day of the value history.
struct HistoryRow {
    QDate date;
    int got = 0, beanieGot = 0, teenieGot = 0, retiredGot = 0;
    double paid = 0, market = 0, costToComplete = 0;
    bool operator==(const HistoryRow&) const = default;
};
HistoryRow HistoryOf(const QDate& date, const SlotRecords& toys);
// row (a day's, of toys) with the toy of slot changed from was to now: what HistoryOf gives for
// the toys so changed, to the cent, without going over every toy again.
HistoryRow WithToyChanged(HistoryRow row, int slot, const CollectionRecord& was,
                          const CollectionRecord& now);
// The history file: a header row, then a row a day, oldest first; money with two decimals
// and no "$". The separator is a comma unless the file had another (a semicolon).
QByteArray HistoryCsv(QList<HistoryRow> rows, QChar separator = u',');
// One row of it, without its line end.
QByteArray HistoryRowCsv(const HistoryRow& row, QChar separator = u',');

// A history file as read: its rows in the file's order, what it separates cells with, and
// whether every line of it was read (so that nothing would be lost in writing it anew from
// its rows). A row is read whatever follows its eighth cell, with its cells quoted or not; a
// comma or a semicolon separates them (a semicolon's file may write its amounts with a decimal
// comma). The header is a first line whose first cell is "date", and is optional.
struct HistoryFile {
    QList<HistoryRow> rows;
    QChar separator = u',';
    QByteArray lineEnd = "\r\n";
    bool readable = true;
    qsizetype lastRowFrom = -1; // where the last row begins; -1: the file has none
};
HistoryFile ReadHistory(const QByteArray& csv);
// The rows of a history file; rows that cannot be read are left out.
QList<HistoryRow> ParseHistory(const QByteArray& csv);
// rows with the row of row.date put in, in place of one of the same day.
QList<HistoryRow> WithDay(QList<HistoryRow> rows, const HistoryRow& row);

// What a file read alone is taken for: the collection's own data file, or a copy of one (a
// backup, a file named to compare with), whose every toy must hold a state a record can hold.
enum class ReadAs { Collection, Copy };
// The toys of a collection file read alone; false with error set when it holds no collection.
// It is held to the checks of a collection at start: an ordinary file, at least one record,
// and no larger than any collection can be.
// size, when given, receives the file's whole size.
bool ReadToysOf(const QString& file, SlotRecords& toys, QString& error, ReadAs as = ReadAs::Copy,
                qint64* size = nullptr);
// The history a collection starts with: a row for each daily backup, from its records.
QList<HistoryRow> HistoryFromBackups(const QString& backupFolder, const QDate& today);

// What differs between a collection then and now, toy by toy in catalogue order, named by
// their names now: "Got: NAME" or "No longer got: NAME", "Retired: NAME" or "No longer
// retired: NAME", "Paid $: NAME $5.00 → $7.50", "Market $: NAME $10.00 → $12.50", "Edited: NAME
// (name, animal, style number, birthday, poem)" with the fields that changed, a price not
// above 0 as "no price"; then "Colours changed" when record 1's colour texts differ; then a
// line of the totals, its parts that are zero left out ("17 toys got, 1 toy no longer got;
// market value of the toys got, now less then, +$1,118.00; paid +$312.50"). Nothing when
// nothing changed.
QStringList ChangeLines(const SlotRecords& then, const SlotRecords& now);

} // namespace store
