// A collector's spreadsheet worked out against the toys, nothing written: its columns by their
// headers, each row's toy (by number, else by series and name, never guessed), each cell read as
// the pane reads what is typed (dates in the column's order, amounts in its decimal style), and
// what could not be used reported by the spreadsheet's row numbers.
#include "Records.h"

#include "exchange/Export.h"
#include "exchange/Import.h"
#include "store/Catalogue.h"
#include "store/Collection.h"
#include "store/Conversions.h"

#include <QtTest>

using namespace store;
using namespace exchange;

// Feeds small csv texts held in memory through ReadSheet and then PlanImport, and compares the
// plan's rows, its unmatched and doubtful rows and its messages with what is expected. The readers
// of a single header or cell are tried alone first, then whole plans, then the way back: an
// exported csv is planned again and one changed row is applied to stored bytes. Toys are numbered
// from 1 but held from index 0, so toy 130 is toys[129]. The metatypes declared here let QFETCH
// carry these types from a _data table to its test.
Q_DECLARE_METATYPE(exchange::Column)
Q_DECLARE_METATYPE(exchange::DateOrder)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The toys "Toy 1" to "Toy 137", with toy 20's name in the small series too (as toy 130).
SlotRecords Fixture() {
    // Built anew for each caller, so a test may change its own copy without touching another's.
    // The tests below lean on toys 20 and 130 sharing a name.
    SlotRecords toys;
    const QList<CollectionRecord> list = Toys(ChecklistSlots);
    for (int i = 0; i < ChecklistSlots; ++i)
        toys[size_t(i)] = list[i];
    toys[129].ItemName.set(QStringLiteral("Toy 20"));
    // The animal is what tells toy 130 from toy 20 when a row gives a name and no series; "the
    // animal confirms one" in matching_data depends on it.
    toys[129].Animal.set(QStringLiteral("Duck"));
    return toys;
}

// Goes from csv text to plan with no answers given for names of both series. ReadSheet's result is
// not looked at, so the csv has to be one it accepts: a refused sheet has no rows, and the caller
// would see an empty plan instead of a reading error.
ImportPlan Plan(const QByteArray& csv, const SlotRecords& toys = Fixture()) {
    Sheet sheet;
    ReadSheet(csv, sheet);
    return PlanImport(sheet, toys);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot called x_data fills the table that x is then
// run on, once per row. A new slot therefore needs no registering, but its table must carry
// exactly the matching name.
class ImportTest : public QObject {
    Q_OBJECT
  private slots:
    void headers_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<Column>("column");
        QTest::newRow("own") << "price paid" << Column::Paid;
        QTest::newRow("own style") << "style number" << Column::Style;
        // Spaces around a header and its case do not matter, while the "#" inside it is part of
        // the name.
        QTest::newRow("case and spaces") << "  Style # " << Column::Style;
        QTest::newRow("have") << "Have" << Column::Got;
        QTest::newRow("owned") << "OWNED" << Column::Got;
        QTest::newRow("qty") << "Qty" << Column::Quantity;
        QTest::newRow("cost") << "Cost" << Column::Paid;
        QTest::newRow("worth") << "Worth" << Column::Market;
        QTest::newRow("value") << "Value" << Column::Market;
        QTest::newRow("notes") << "Notes" << Column::Notes;
        QTest::newRow("unknown") << "Shelf" << Column::None;
    }
    void headers() {
        QFETCH(QString, header);
        QFETCH(Column, column);
        QCOMPARE(ColumnOfHeader(header), column);
    }

    // Paid and Cost both mean the paid price, so the later one becomes None just like the unknown
    // Shelf. Two columns with one meaning would otherwise compete for the same field of a row.
    void aMeaningIsTheFirstColumnsAlone() {
        QCOMPARE(ColumnsOf({"Name", "Paid", "Cost", "Shelf"}),
                 (QList<Column>{Column::Name, Column::Paid, Column::None, Column::None}));
    }

    void yesAndNo_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<std::optional<bool>>("yes");
        for (const char* y : {"yes", "Y", "x", "TRUE", "1", "\u2713"})
            QTest::newRow(y) << QString::fromUtf8(y) << std::optional<bool>(true);
        for (const char* n : {"no", "N", "false", "0"})
            QTest::newRow(qPrintable(QStringLiteral("no: '%1'").arg(QString::fromUtf8(n))))
                << QString::fromUtf8(n) << std::optional<bool>(false);
        // Three outcomes are kept apart: true, false and no value. An unreadable word must not
        // turn into a no, which would be an answer the collector never gave.
        QTest::newRow("neither") << "maybe" << std::optional<bool>();
        // An empty cell is no written no: it says nothing.
        QTest::newRow("empty") << "" << std::optional<bool>();
        QTest::newRow("spaces") << "  " << std::optional<bool>();
    }
    void yesAndNo() {
        QFETCH(QString, cell);
        QFETCH(std::optional<bool>, yes);
        QCOMPARE(YesNoCell(cell), yes);
    }

    // A column's slash dates are day first when a first part exceeds 12, month first when a
    // second part does, and ambiguous otherwise; ISO and serial dates need no order.
    void dates_data() {
        // The order is judged from the whole column, while a single cell is then read with it;
        // that is why both are in the table.
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QDate>("day"); // invalid: not read
        QTest::newRow("ISO") << QStringList{"1995-12-19"} << DateOrder::MonthFirst << "1995-12-19"
                             << QDate(1995, 12, 19);
        // 19 is too large for a month, which settles the column as day first, so 3/4/96 is 3 April
        // 1996. In the next row 19 stands second and the same cell becomes 4 March.
        QTest::newRow("day first") << QStringList{"19/12/1995", "3/4/96"} << DateOrder::DayFirst
                                   << "3/4/96" << QDate(1996, 4, 3);
        QTest::newRow("month first") << QStringList{"12/19/1995", "3/4/96"} << DateOrder::MonthFirst
                                     << "3/4/96" << QDate(1996, 3, 4);
        QTest::newRow("ambiguous")
            << QStringList{"3/4/96", "5/6/97"} << DateOrder::Ambiguous << "3/4/96" << QDate();
        // One cell can only be day first and the other only month first. The column is then Mixed
        // and nothing is read from it, not even 19/12/1995, which has one possible meaning by
        // itself.
        QTest::newRow("both ways") << QStringList{"19/12/1995", "12/19/1995"} << DateOrder::Mixed
                                   << "19/12/1995" << QDate();
        // A column without slash dates reports MonthFirst, though the order plays no part in
        // reading a serial. Counting on from serial 61 as 1 March 1900, 35052 lies 34991 days
        // later, on 19 December 1995.
        QTest::newRow("serial") << QStringList{"35052"} << DateOrder::MonthFirst << "35052"
                                << QDate(1995, 12, 19);
        // Spreadsheets count their serial days from 1900, with a 29 February 1900 that never was.
        QTest::newRow("the first serial after the day that never was")
            << QStringList{"61"} << DateOrder::MonthFirst << "61" << QDate(1900, 3, 1);
        // Serial 60 is the spreadsheets' 29 February 1900. Serials below it are off by one against
        // the real calendar when counted back from 61, and 1 is refused here as 59 is further
        // down.
        QTest::newRow("the day that never was")
            << QStringList{"60"} << DateOrder::MonthFirst << "60" << QDate();
        QTest::newRow("the first serial")
            << QStringList{"1"} << DateOrder::MonthFirst << "1" << QDate();
        // These two rows pin the upper bound from both sides: 2958465 is 31 December 9999, and one
        // more would need a year of five digits.
        QTest::newRow("the last serial")
            << QStringList{"2958465"} << DateOrder::MonthFirst << "2958465" << QDate(9999, 12, 31);
        QTest::newRow("past the last serial")
            << QStringList{"2958466"} << DateOrder::MonthFirst << "2958466" << QDate();
        QTest::newRow("far past it")
            << QStringList{"99999999"} << DateOrder::MonthFirst << "99999999" << QDate();
        // The first parts 31 and 13 settle the order as day first, but a settled order does not
        // make 31 February a day, so the cell still gives nothing.
        QTest::newRow("no such day") << QStringList{"31/02/1995", "13/1/95"} << DateOrder::DayFirst
                                     << "31/02/1995" << QDate();
        QTest::newRow("words") << QStringList{"Christmas"} << DateOrder::MonthFirst << "Christmas"
                               << QDate();
    }
    void dates() {
        QFETCH(QStringList, column);
        QFETCH(DateOrder, order);
        QFETCH(QString, cell);
        QFETCH(QDate, day);
        // The column's order is checked first because the cell is read with the expected order,
        // not with a second call of DateOrderOf.
        QCOMPARE(DateOrderOf(column), order);
        const auto read = DateCell(cell, order);
        // An invalid QDate in the table means that no value may come back. The test of read below
        // keeps an empty optional from being dereferenced in those rows.
        QCOMPARE(read.has_value(), day.isValid());
        if (read) QCOMPARE(DateOfDay(*read), day);
    }

    void amounts_data() {
        QTest::addColumn<QStringList>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<std::optional<double>>("amount");
        // DotThousandsOf looks at the whole column and its answer guides the reading of a cell.
        // The results are exact doubles or come from the same decimal text, so they can be
        // compared directly.
        QTest::newRow("plain") << QStringList{"12.50"} << "12.50" << std::optional<double>(12.5);
        QTest::newRow("dollars and thousands")
            << QStringList{"$1,250.00"} << "$1,250.00" << std::optional<double>(1250);
        // With two digits after it the comma is a decimal mark, giving 12.5; taken for a thousands
        // mark it would give 1250, a hundred times too much.
        QTest::newRow("decimal comma")
            << QStringList{"12,50"} << "12,50" << std::optional<double>(12.5);
        // The last mark is the decimal one: the dot in 1.234,56 is dropped and the comma becomes
        // the point, giving 1234.56.
        QTest::newRow("dot thousands")
            << QStringList{"1.234,56", "7,50"} << "1.234,56" << std::optional<double>(1234.56);
        QTest::newRow("dot thousands, a small one")
            << QStringList{"1.234,56", "7,50"} << "7,50" << std::optional<double>(7.5);
        QTest::newRow("euros") << QStringList{"\u20AC 5,00"} << "\u20AC 5,00"
                               << std::optional<double>(5);
        QTest::newRow("words") << QStringList{"ten"} << "ten" << std::optional<double>();
    }
    void amounts() {
        QFETCH(QStringList, column);
        QFETCH(QString, cell);
        QFETCH(std::optional<double>, amount);
        QCOMPARE(AmountCell(cell, DotThousandsOf(column)), amount);
    }

    // Which toy a row is: its number, else its series and name, never a guess.
    void matching_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<int>>("toys");      // of the rows matched, in order
        QTest::addColumn<QList<int>>("unmatched"); // spreadsheet rows
        QTest::addColumn<QList<int>>("both");
        // A number outranks the name beside it: row 2 is toy 7 although it says "Whatever". Number
        // 200 belongs to no toy, and row 3 is left unmatched instead of falling back to its name,
        // Toy 1.
        QTest::newRow("by number") << QByteArray("number,name\n7,Whatever\n200,Toy 1\n")
                                   << QList<int>{7} << QList<int>{3} << QList<int>{};
        QTest::newRow("by name, case and spaces")
            << QByteArray("Name\n  toy 12 \nTOY 13\nNobody\n") << QList<int>{12, 13}
            << QList<int>{4} << QList<int>{};
        // The first 15 characters are "Toy 14 and more", which is still not the stored name "Toy
        // 14". A toy's name at the start of a longer cell is not enough for a match.
        QTest::newRow("the first 15 characters, as stored")
            << QByteArray("Name\nToy 14 and more besides\n") << QList<int>{} << QList<int>{2}
            << QList<int>{};
        // A name found in both series goes to its own list and not among the unmatched, since an
        // answer from the collector can still settle it.
        QTest::newRow("a name in both series, no series column")
            << QByteArray("Name\nToy 20\n") << QList<int>{} << QList<int>{} << QList<int>{2};
        QTest::newRow("the series says which")
            << QByteArray("Series,Name\nTeenie Collection,Toy 20\nBeanie,Toy 20\n")
            << QList<int>{130, 20} << QList<int>{} << QList<int>{};
        // Toy 130 is the Duck of the two, and the cell's lower case does not matter.
        QTest::newRow("the animal confirms one") << QByteArray("Name,Animal\nToy 20,duck\n")
                                                 << QList<int>{130} << QList<int>{} << QList<int>{};
        QTest::newRow("a style number alone names no toy (they repeat)")
            << QByteArray("Style,Paid\n4000,1\n") << QList<int>{} << QList<int>{2} << QList<int>{};
        QTest::newRow("a style number both toys share confirms neither")
            << QByteArray("Name,Style\nToy 20,4000\n") << QList<int>{} << QList<int>{}
            << QList<int>{2};
        // The row holding nothing but a comma appears in neither list of problems; it would
        // otherwise be reported as a toy not matched.
        QTest::newRow("empty rows are skipped")
            << QByteArray("Name\n,\nToy 3\n") << QList<int>{3} << QList<int>{} << QList<int>{};
    }
    void matching() {
        QFETCH(QByteArray, csv);
        QFETCH(QList<int>, toys);
        QFETCH(QList<int>, unmatched);
        QFETCH(QList<int>, both);
        const ImportPlan plan = Plan(csv);
        QList<int> matched;
        for (const ImportPlan::Row& r : plan.rows)
            matched << r.toy;
        // The order of plan.rows follows the spreadsheet, so the toys are compared as a list and
        // not as a set.
        QCOMPARE(matched, toys);
        QCOMPARE(plan.unmatched, unmatched);
        QCOMPARE(plan.inBothSeries, both);
    }

    // The collector's answer for a name of both series: the series meant, or neither.
    void aNameOfBothSeriesAsAnswered_data() {
        // The answer is a number: 1 for the first series, 2 for the small one and 0 for neither.
        QTest::addColumn<int>("meant");
        QTest::addColumn<QList<int>>("toys");
        QTest::newRow("the first series") << 1 << QList<int>{20, 20};
        QTest::newRow("the small series") << 2 << QList<int>{130, 130};
        QTest::newRow("neither") << 0 << QList<int>{};
    }
    void aNameOfBothSeriesAsAnswered() {
        QFETCH(int, meant);
        QFETCH(QList<int>, toys);
        Sheet sheet;
        ReadSheet("Name,Paid\nToy 20,1\n toy 20 ,2\n", sheet);
        const ImportPlan unasked = PlanImport(sheet, Fixture());
        // The two rows differ in case and spaces but have one NameKey, so the name is listed a
        // single time, spelled as in the first row.
        QCOMPARE(NamesInBothSeries(sheet, unasked), QStringList{"Toy 20"}); // asked once
        ImportChoices choices;
        // The answer is filed under NameKey, not under the cell's text, so that it reaches both
        // rows. The sheet is then planned again from the start with the choices given.
        choices.seriesOf[NameKey(QStringLiteral("Toy 20"))] = meant;
        const ImportPlan plan = PlanImport(sheet, Fixture(), choices);
        QList<int> matched;
        for (const ImportPlan::Row& r : plan.rows)
            matched << r.toy;
        QCOMPARE(matched, toys);
        QVERIFY(plan.inBothSeries.isEmpty());
        // Once answered, the name is no longer doubtful. With "neither" both rows, 2 and 3, move
        // to the unmatched ones; the header counts as row 1.
        QCOMPARE(plan.unmatched, meant == 0 ? (QList<int>{2, 3}) : QList<int>{});
    }

    // The export's guard is no part of a name or an animal.
    void theGuardIsTakenOff() {
        // Toy 21 really has a name starting with "=", the kind a spreadsheet would take for a
        // formula. The apostrophe must go before the name is compared, or the row would match
        // nothing, and the sign after it must stay.
        SlotRecords toys = Fixture();
        toys[20].ItemName.set(QStringLiteral("=Toy 21"));
        const ImportPlan plan = Plan("Name,Animal\n'=Toy 21,'-Eel\n", toys);
        QCOMPARE(plan.rows.size(), 1);
        QCOMPARE(plan.rows[0].toy, 21);
        QCOMPARE(plan.rows[0].animal, QStringLiteral("-Eel"));
    }

    // Cells that cannot be used are reported by row and column and change nothing.
    void cellsNotUsed() {
        // One bad cell does not cost the row its other cells: toy 1 loses Got and Paid but keeps
        // its quantity of 2. The empty cells of toy 3 are not reported at all.
        const ImportPlan plan = Plan(QByteArray("number,Got,Paid,Animal,Qty,Style\n"
                                                "1,maybe,ten,Bear,2,4000\n"
                                                "2,yes,5,A very long animal name,-1,x\n"
                                                "3,no,,\xE2\x9C\x93 bear,,\n"));
        // Messages come row by row and name a column by ColumnName, not by the sheet's header:
        // "Qty" is reported as Quantity and "Style" as "Style #".
        QCOMPARE(plan.cells,
                 (QStringList{"row 2, Got: \"maybe\" is neither yes nor no",
                              "row 2, Paid: \"ten\" is not an amount",
                              "row 3, Animal: \"A very long animal name\" is longer than 15 "
                              "characters",
                              "row 3, Quantity: \"-1\" is not a number of copies",
                              "row 3, Style #: \"x\" is not a style number",
                              "row 4, Animal: \"\u2713 bear\" has characters the collection's "
                              "file cannot hold"}));
        QCOMPARE(plan.rows[0].got, std::nullopt);
        QCOMPARE(plan.rows[0].quantity, 2);
        QCOMPARE(plan.rows[1].paid, 5.0);
        QCOMPARE(plan.rows[1].animal, std::nullopt);
        // A single cell left out is enough to make usedAll false.
        QVERIFY(!plan.usedAll());
    }

    // A value its field cannot hold is reported by row and column, never written rounded,
    // cut or raw.
    void valuesTheFileCannotHold_data() {
        // There are two kinds of refusal for a birthday. "is not a date" means the cell could not
        // be read as a day; "is not a birthday the collection can hold" means a real day was read
        // that the field has no room for.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("why");
        QTest::newRow("a serial past 9999") << "Birthday"
                                            << "99999999"
                                            << "is not a date";
        QTest::newRow("a serial before March 1900") << "Birthday"
                                                    << "59"
                                                    << "is not a date";
        QTest::newRow("a year the pane cannot show") << "Birthday"
                                                     << "0050-01-01"
                                                     << "is not a birthday the collection can hold";
        // 1753-01-01 is how a missing birthday is stored. Written as a real one it would come back
        // as no birthday, so it is refused instead of quietly lost.
        QTest::newRow("the day that stands for none")
            << "Birthday"
            << "1753-01-01"
            << "is not a birthday the collection can hold";
        QTest::newRow("half a copy") << "Qty"
                                     << "2.5"
                                     << "is not a number of copies";
        QTest::newRow("a thousand copies") << "Qty"
                                           << "1000"
                                           << "is not a number of copies";
        QTest::newRow("a style number with a fraction") << "Style"
                                                        << "4000.5"
                                                        << "is not a style number";
        // 2147483648 is one more than 2147483647, the largest signed 32-bit number, and would wrap
        // to a negative value if it were forced in.
        QTest::newRow("a style number past 32 bits") << "Style"
                                                     << "2147483648"
                                                     << "is not a style number";
        // 1e300 is a valid double, so reading it as a number is not the hurdle; the currency's
        // range is.
        QTest::newRow("an amount past the currency's range") << "Paid"
                                                             << "1e300"
                                                             << "is not an amount";
    }
    void valuesTheFileCannotHold() {
        QFETCH(QString, header);
        QFETCH(QString, cell);
        QFETCH(QString, why);
        const ImportPlan plan =
            Plan(QStringLiteral("Name,%1\nToy 5,%2\n").arg(header, cell).toUtf8());
        // The row itself is still matched to toy 5. What is refused is the value, which leaves the
        // field empty.
        QCOMPARE(plan.rows.size(), 1);
        const ImportPlan::Row& r = plan.rows[0];
        QVERIFY(!r.birthday && !r.quantity && !r.style && !r.paid);
        QCOMPARE(plan.cells, QStringList{QStringLiteral("row 2, %1: \"%2\" %3")
                                             .arg(ColumnName(ColumnOfHeader(header)), cell, why)});
    }

    // A toy on two rows: each row keeps what makes its copies; a field the rows give two
    // values is the first row's, and said with both rows; an empty Got cell says nothing.
    void aToyOnTwoRows() {
        // Semicolons separate the cells here, which frees the comma for decimals. Sheet rows 2, 4
        // and 5 are toy 5 and become plan.rows 0, 2 and 3; row 3 is toy 6.
        const ImportPlan plan = Plan("Name;Qty;Condition;Paid;Market;Notes;Got;Animal\n"
                                     "Toy 5;2;Excellent;12,50;12,50;;x;Bear\n"
                                     "Toy 6;1;;;;;;\n"
                                     "Toy 5;1;Good;2,25;2,25;second one;;Bear\n"
                                     "Toy 5;;;;12,5;;no;\n");
        QCOMPARE(plan.rows.size(), 4);
        // Values are compared as read, not as typed: the market price 12,5 in row 5 equals the
        // 12,50 of row 2 and raises no message. The repeated Bear is no conflict either.
        QCOMPARE(plan.cells,
                 (QStringList{"rows 2 and 4 give Toy 5 two paid prices: $12.50 and $2.25; the "
                              "first is kept",
                              "rows 2 and 4 give Toy 5 two market prices: $12.50 and $2.25; the "
                              "first is kept",
                              "rows 2 and 5 give Toy 5 two Got cells: yes and no; the first is "
                              "kept"}));
        const ImportPlan::Row &first = plan.rows[0], &second = plan.rows[2], &third = plan.rows[3];
        QCOMPARE(first.paid, 12.5);
        QCOMPARE(first.market, 12.5);
        QCOMPARE(first.got, true);
        QCOMPARE(plan.rows[1].got, std::nullopt);
        QCOMPARE(second.quantity, 1);
        QCOMPARE(second.condition, QStringLiteral("Good"));
        QCOMPARE(second.notes, QStringLiteral("second one"));
        // A field of the toy is dropped from its later rows whether it differs, like the prices,
        // or merely repeats, like the animal. Applying the rows in turn therefore cannot overwrite
        // what the first one gave.
        QVERIFY(!second.paid && !second.market && !second.got && !second.animal);
        QVERIFY(!third.market && !third.got);
    }

    void ambiguousDatesAreNotRead() {
        const ImportPlan plan = Plan("Name,Birthday\nToy 1,3/4/96\nToy 2,5/6/97\n");
        // The column is named once, however many of its cells could be read both ways, and the
        // birthdays of its rows stay unset.
        QCOMPARE(plan.ambiguousDates, QList<Column>{Column::Birthday});
        QCOMPARE(plan.rows[0].birthday, std::nullopt);
    }

    // The program's own CSV, read back, changes nothing; with one cell edited, that field alone.
    void theOwnExportComesBackUnchanged() {
        SlotRecords toys = Fixture();
        // Toys 5, 10 and 11 hold the values most likely to suffer on the way out and back, among
        // them a name starting with "+".
        toys[4] = ShownToy(); // spaces, a price with thousands, a negative one, grey states
        toys[9].PaidPrice = 12.5;
        toys[10].ItemName.set(QStringLiteral("+Plus"));
        QByteArray csv = CollectionCsv(toys, true);
        ImportPlan plan = Plan(csv, toys);
        QCOMPARE(plan.rows.size(), ChecklistSlots);
        QVERIFY2(plan.usedAll(), qPrintable(plan.cells.join(u'\n')));
        for (const ImportPlan::Row& r : plan.rows)
            QVERIFY2(ChangedFields(r, toys[size_t(r.toy - 1)]).isEmpty(),
                     qPrintable(QStringLiteral("toy %1").arg(r.toy)));
        // This replaces the text wherever it occurs in the csv, so no toy but toy 10 may have
        // 12.50 in it; another one would show up below as an unexpected change.
        csv.replace("12.50", "13.75");
        plan = Plan(csv, toys);
        for (const ImportPlan::Row& r : plan.rows) {
            const QList<PaneField> changed = ChangedFields(r, toys[size_t(r.toy - 1)]);
            QCOMPARE(changed,
                     r.toy == 10 ? QList<PaneField>{PaneField::PaidPrice} : QList<PaneField>{});
        }
        // Written, the paid price alone changes: every other byte as stored.
        RecordBytes stored = EncodeRecord(toys[9]);
        // EncodeRecord would not leave such a byte. It exposes an Applied that decodes and encodes
        // the whole record instead of changing the one field, since the zero would come back as a
        // space.
        stored[28] = 0; // a zero in the animal's padding, which a decoding takes for a space
        const RecordBytes written = Applied(plan.rows[9], stored);
        QCOMPARE(DecodeRecord(written.data()).PaidPrice, 13.75);
        const auto [from, to] = DifferingSpan(stored, written);
        // The stored and written bytes may differ within 40 to 48 alone, where the paid price
        // lies. A change to the padding at 28 would move the start of the span below 40.
        QVERIFY2(from >= 40 && to <= 48, qPrintable(QStringLiteral("%1 to %2").arg(from).arg(to)));
        QCOMPARE(written[28], 0);
    }

    void theReport_data() {
        QTest::addColumn<int>("toys");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QList<int>>("unmatched");
        QTest::addColumn<QString>("report");
        // Commas join the counts, a semicolon sets off the rows, and "and" comes before the last
        // row number.
        QTest::newRow("all") << 3 << 2 << QList<int>{4, 18, 22}
                             << "3 toys updated, 2 copies added; rows 4, 18 and 22 not matched";
        QTest::newRow("one of each")
            << 1 << 1 << QList<int>{4} << "1 toy updated, 1 copy added; row 4 not matched";
        QTest::newRow("zero parts left out") << 0 << 2 << QList<int>{} << "2 copies added";
        // Of the twelve rows the first three are named and the other nine counted, which keeps the
        // line short for a sheet with many strangers in it.
        QTest::newRow("more than ten rows")
            << 5 << 0 << QList<int>{4, 18, 22, 30, 31, 32, 33, 34, 35, 36, 37, 38}
            << "5 toys updated; rows 4, 18, 22 and 9 more not matched";
        QTest::newRow("nothing") << 0 << 0 << QList<int>{} << "Nothing to change";
    }
    void theReport() {
        QFETCH(int, toys);
        QFETCH(int, copies);
        QFETCH(QList<int>, unmatched);
        QFETCH(QString, report);
        // The counts are handed in separately and the plan supplies just the unmatched rows, so a
        // plan without any rows of its own is enough here.
        ImportPlan plan;
        plan.unmatched = unmatched;
        QCOMPARE(ImportReport(toys, copies, plan), report);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
