// A collector's spreadsheet brought into the collection, worked out without writing anything:
// what each column means (from its header), which toy each row is (by the program's own number,
// else by series and name, never guessed), and what each cell says, read as the pane reads
// what is typed. The plan says which fields of which toys change and which rows and cells could
// not be used, by the spreadsheet's row numbers (the header is row 1).
#pragma once

#include "exchange/Sheet.h"
#include "store/PaneValues.h"
#include "store/SlotRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

// What a column holds.
enum class Column {
    None,
    Number,
    Series,
    Name,
    Animal,
    Style,
    Birthday,
    Retired,
    Got,
    Quantity,
    Paid,
    Market,
    Condition,
    Notes,
    Poem
};
// The meaning of a header: the program's own CSV headers and the words collectors use
// ("Have", "Qty", "Cost", "Worth", ...); None for any other.
Column ColumnOfHeader(const QString& header);
// Each header's meaning; a meaning a second header also has is the first one's alone.
QList<Column> ColumnsOf(const QStringList& headers);
QString ColumnName(Column column); // "Paid", as the report and the preview name it

// A Got or Retired cell: yes, y, x, true, 1, ✓ are yes; no, n, false, 0 and empty are no;
// anything else is neither.
std::optional<bool> YesNoCell(const QString& cell);

// How a column's dates are written, from all its cells: slash dates day first when a first
// part exceeds 12, month first when a second part does; Ambiguous when they hold slash dates
// that could be either (Mixed when some cells can only be one and others only the other).
enum class DateOrder { MonthFirst, DayFirst, Ambiguous, Mixed };
DateOrder DateOrderOf(const QStringList& cells);
// A date cell as a day number: ISO (1995-12-19) first, then a slash date in order, or a bare
// number (a spreadsheet's serial date, counted as the records count days); none when it is
// none of those.
std::optional<qint32> DateCell(const QString& cell, DateOrder order);

// Whether a column's amounts are written with dot thousands and a decimal comma ("1.234,56"),
// from all its cells.
bool DotThousandsOf(const QStringList& cells);
// An amount cell as the pane reads a price (its decimal comma included); with dotThousands,
// dots group thousands and the comma is the decimal point. None when it cannot be read.
std::optional<double> AmountCell(const QString& cell, bool dotThousands);

// What the rows change, toy by toy, and what could not be used.
struct ImportPlan {
    // A row matched to a toy: what its cells say, a field where its cell was read.
    struct Row {
        int row = 0; // the spreadsheet's row number
        int toy = 0; // 1 to 137
        std::optional<QString> name, animal, poem, condition, notes;
        std::optional<qint32> style, birthday;
        std::optional<bool> retired, got;
        std::optional<double> paid, market;
        std::optional<int> quantity;
    };
    QList<Column> columns;
    QList<Row> rows;
    QList<int> unmatched;      // rows of no toy
    QList<int> inBothSeries;   // rows whose name is a toy of each series, and no series says which
    QStringList cells;         // cells that could not be used: "row 4, Paid: ..."
    bool dotThousands = false; // some amount column was read so
    QList<Column> ambiguousDates; // date columns whose order cannot be told
    bool usedAll() const {
        return unmatched.isEmpty() && inBothSeries.isEmpty() && cells.isEmpty();
    }
};
// What the collector chose where the sheet alone does not say.
struct ImportChoices {
    QList<Column> columns;          // in place of those the header says (none: the header's)
    std::optional<DateOrder> dates; // the order of dates no cell tells
    QHash<QString, int> seriesOf;   // a name of both series (as NameKey has it): 1 the first
                                    // series, 2 the small one, 0 neither (its rows not used)
};
// How a name is matched: its first 15 characters, case and surrounding spaces aside.
QString NameKey(const QString& name);
// The plan of sheet against the toys as they are.
ImportPlan PlanImport(const Sheet& sheet, const store::SlotRecords& toys,
                      const ImportChoices& choices = {});
// The names of the rows found in both series, each once, as the sheet writes them.
QStringList NamesInBothSeries(const Sheet& sheet, const ImportPlan& plan);

// A price list's plan: its rows' market prices alone (every other cell left out), a column
// headed "Price" taken for the market price; none of its columns Market when it has no price.
ImportPlan PlanPriceUpdate(const Sheet& sheet, const store::SlotRecords& toys);
// What a price update did: "3 market prices changed; row 4 not matched".
QString PriceUpdateReport(int changed, const ImportPlan& plan);

// The fields a planned row changes in its record; none when the record already holds what the
// row says (a price as the pane shows it, a tick as got or not).
QList<store::PaneField> ChangedFields(const ImportPlan::Row& row,
                                      const store::CollectionRecord& record);
// The record's bytes as the row makes them: the fields it changes, every other byte as stored.
store::RecordBytes Applied(const ImportPlan::Row& row, const store::RecordBytes& stored);

// The report: "3 toys updated, 2 copies added; rows 4, 18 and 22 not matched", the parts that
// are zero left out, more than ten rows listed as "rows 4, 18, 22 and 17 more"; the cells not
// used are the plan's and otherCells more (those the writing left out).
QString ImportReport(int toysUpdated, int copiesAdded, const ImportPlan& plan, int otherCells = 0);
// The rows as the report lists them: "row 4", "rows 4 and 18", "rows 4, 18 and 22".
QString RowList(const QList<int>& rows);

} // namespace exchange
