// The collector's figures, from small collections whose answers are known: the summary, the
// want list, the value history and the changes since a backup.
#include "CollectionFixture.h"

#include "exchange/Export.h"
#include "store/Conversions.h"
#include "store/Figures.h"

#include <QtTest>

#include <cmath>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using namespace exchange;

namespace {

// Five toys got: three of the regular series (one retired, one with a price that is no
// number), two of the small one (one paid for, one retired); prices on some toys not got.
SlotRecords Known() {
    SlotRecords toys;
    for (int slot = 1; slot <= ChecklistSlots; ++slot)
        toys[size_t(slot - 1)] = Toy(QStringLiteral("Toy %1").arg(slot));
    auto got = [&](int slot, double paid, double market, bool retired = false) {
        CollectionRecord& r = toys[size_t(slot - 1)];
        r.GotIt = 1;
        r.PaidPrice = paid;
        r.MarketPrice = market;
        r.RetiredFlag = retired ? 1 : 0;
    };
    got(1, 10, 15, true);
    got(2, 20, 30);
    got(3, std::nan(""), 5);
    got(128, 4.5, 9);
    got(130, 0, 20, true);
    toys[9].MarketPrice = 12.5; // not got, priced
    toys[10].MarketPrice = -3;  // not got, a price that is no price
    toys[10].RetiredFlag = 1;
    toys[131].MarketPrice = std::numeric_limits<double>::infinity(); // not got: no price
    toys[132].MarketPrice = 7.25;
    toys[133].GotIt = 2; // grey: not got
    toys[133].MarketPrice = 1;
    return toys;
}

} // namespace

class FiguresTest : public QObject {
    Q_OBJECT
  private slots:
    // Find: a name, an animal or part of a style number, case aside and accents kept, the
    // spaces around the text aside; a toy "Show Retired" hides is none.
    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("showRetired");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("part of a name") << "ll" << true << QList<int>{1};
        QTest::newRow("a name, another case, spaces around") << "  ALLY " << true << QList<int>{1};
        QTest::newRow("an animal") << "duck" << true << QList<int>{3};
        QTest::newRow("part of a style number") << "403" << true << QList<int>{1};
        QTest::newRow("a style number's start, two toys") << "40" << true << QList<int>{1, 2};
        QTest::newRow("an accented name") << "crème" << true << QList<int>{3};
        QTest::newRow("an accented name, upper case") << "CRÈME" << true << QList<int>{3};
        QTest::newRow("without its accent it is another word") << "creme" << true << QList<int>{};
        QTest::newRow("a retired toy not got, shown") << "Zip" << true << QList<int>{4};
        QTest::newRow("a retired toy not got, hidden") << "Zip" << false << QList<int>{};
        QTest::newRow("a retired toy got, hidden or not") << "Gold" << false << QList<int>{5};
        QTest::newRow("nothing") << "   " << true << QList<int>{};
        QTest::newRow("a number no toy has") << "9999" << true << QList<int>{};
    }
    void find() {
        QFETCH(QString, text);
        QFETCH(bool, showRetired);
        QFETCH(QList<int>, found);
        SlotRecords toys;
        toys[0] = Toy(QStringLiteral("Ally"));
        toys[0].StyleNumber = 4032;
        toys[1] = Toy(QStringLiteral("Bongo"));
        toys[1].StyleNumber = 4067;
        toys[2] = Toy(QStringLiteral("Crème Brûlée"));
        toys[2].Animal.set(QStringLiteral("Duck"));
        toys[3] = Toy(QStringLiteral("Zip"), 0, 1);
        toys[4] = Toy(QStringLiteral("Goldie"), 1, 1);
        for (size_t i = 2; i < 5; ++i)
            toys[i].StyleNumber = 7000 + int(i);
        QCOMPARE(FindMatches(toys, text, showRetired), found);
    }

    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void moneyAndPercents_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("percent");
        QTest::newRow("thousands") << 1234.5 << "$1,234.50"
                                   << "1234.5%";
        QTest::newRow("nothing") << 0.0 << "$0.00"
                                 << "0.0%";
        QTest::newRow("a loss") << -12.5 << "-$12.50"
                                << "-12.5%";
        QTest::newRow("half a cent") << 2.675 << "$2.68"
                                     << "2.7%";
        QTest::newRow("no minus zero") << -0.001 << "$0.00"
                                       << "0.0%";
    }
    void moneyAndPercents() {
        QFETCH(double, value);
        QFETCH(QString, money);
        QFETCH(QString, percent);
        QCOMPARE(Money(value), money);
        QCOMPARE(Percent(value), percent);
    }

    void theSummaryOfAKnownCollection() {
        const Summary s = Summarize(Known());
        // The regular series: 3 of 127, retired got 1 of its 2 retired toys.
        QCOMPARE(s.beanie.got, 3);
        QCOMPARE(s.beanie.size, 127);
        QCOMPARE(s.beanie.retiredGot, 1);
        QCOMPARE(s.beanie.retired, 2);
        QCOMPARE(s.beanie.paid, 30.0); // the NaN counts as no price
        QCOMPARE(s.beanie.market, 50.0);
        QCOMPARE(s.beanie.costToComplete, 12.5);
        QCOMPARE(s.beanie.missingWithoutPrice, 123);
        QCOMPARE(*s.beanie.gainPercent(), 100.0 * 20 / 30);
        // The small series: 2 of 10; the grey toy is missing.
        QCOMPARE(s.teenie.got, 2);
        QCOMPARE(s.teenie.size, 10);
        QCOMPARE(s.teenie.retiredGot, 1);
        QCOMPARE(s.teenie.paid, 4.5);
        QCOMPARE(s.teenie.market, 29.0);
        QCOMPARE(s.teenie.costToComplete, 8.25);
        QCOMPARE(s.teenie.missingWithoutPrice, 6);
        // The total is the two together.
        QCOMPARE(s.total.got, 5);
        QCOMPARE(s.total.size, 137);
        QCOMPARE(s.total.paid, 34.5);
        QCOMPARE(s.total.market, 79.0);
        QCOMPARE(s.total.costToComplete, 20.75);
        // As the window and the terminal show it.
        const QList<QStringList> cells = SummaryCells(s);
        QCOMPARE(cells[0], (QStringList{"", "Got", "Complete", "Retired got", "Paid",
                                        "Market value", "Gain", "Cost to complete"}));
        // Toy 3 and toy 130 were got without a paid price.
        QCOMPARE(cells[1], (QStringList{"Beanie Collection", "3 of 127", "2.4%", "1 of 2",
                                        "$30.00 (1 without a price)", "$50.00",
                                        "$20.00 (66.7%) (1 without a price)",
                                        "$12.50 (123 without a price)"}));
        QCOMPARE(cells[2],
                 (QStringList{"Teenie Collection", "2 of 10", "20.0%", "1 of 1",
                              "$4.50 (1 without a price)", "$29.00",
                              "$24.50 (544.4%) (1 without a price)", "$8.25 (6 without a price)"}));
        QCOMPARE(cells[3],
                 (QStringList{"Total", "5 of 137", "3.6%", "2 of 3", "$34.50 (2 without a price)",
                              "$79.00", "$44.50 (129.0%) (2 without a price)",
                              "$20.75 (129 without a price)"}));
        const QStringList text = SummaryText(s).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(text.size(), 4);
        QVERIFY(text[1].startsWith(QStringLiteral("Beanie Collection  ")));
        // Aligned: every column ends where its title ends.
        QCOMPARE(text[1].indexOf(QStringLiteral("3 of 127")) + 8,
                 text[0].indexOf(QStringLiteral("Got")) + 3);
    }

    // The toys got that a sum leaves out for want of a price are counted beside it: without a
    // paid price beside "Paid", without a market price beside "Market value", and lacking
    // either, each toy once, beside "Gain".
    void theToysGotWithoutAPriceAreCounted() {
        SlotRecords toys;
        auto got = [&](int slot, double paid, double market) {
            toys[size_t(slot - 1)].GotIt = 1;
            toys[size_t(slot - 1)].PaidPrice = paid;
            toys[size_t(slot - 1)].MarketPrice = market;
        };
        got(1, 10, 0);            // no market price
        got(2, 0, 5);             // no paid price
        got(3, -1, std::nan("")); // neither: counted once beside the gain
        got(4, 2, 3);             // both
        got(128, 6, 4);           // both, in the small series
        const Summary s = Summarize(toys);
        QCOMPARE(s.beanie.gotWithoutPaid, 2);
        QCOMPARE(s.beanie.gotWithoutMarket, 2);
        QCOMPARE(s.beanie.gotWithoutEither, 3);
        QCOMPARE(s.teenie.gotWithoutEither, 0);
        QCOMPARE(s.total.gotWithoutEither, 3);
        const QList<QStringList> cells = SummaryCells(s);
        QCOMPARE(cells[1][4], QStringLiteral("$12.00 (2 without a price)"));
        QCOMPARE(cells[1][5], QStringLiteral("$8.00 (2 without a price)"));
        QCOMPARE(cells[1][6], QStringLiteral("-$4.00 (-33.3%) (3 without a price)"));
        // Every toy priced: the sums stand alone.
        QCOMPARE(cells[2][4], QStringLiteral("$6.00"));
        QCOMPARE(cells[2][5], QStringLiteral("$4.00"));
        QCOMPARE(cells[2][6], QStringLiteral("-$2.00 (-33.3%)"));
        QVERIFY(SummaryText(s).contains(QStringLiteral("-$6.00 (-33.3%) (3 without a price)")));
    }

    void nothingPaidIsNoGain() {
        SlotRecords toys;
        toys[0].GotIt = 1;
        toys[0].MarketPrice = 5;
        const Summary s = Summarize(toys);
        QVERIFY(!s.total.gainPercent());
        QCOMPARE(SummaryCells(s)[3][6], QStringLiteral("-"));
        // A short file: the slots beyond its end are blank records, toys not got.
        QCOMPARE(s.total.got, 1);
    }

    void theWantList() {
        SlotRecords toys = Known();
        toys[9].ItemName.set(QStringLiteral("=cmd"));
        const QByteArray csv = WantListCsv(toys);
        QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines[0],
                 QByteArray("number,series,name,animal,style number,retired,market price\r"));
        QCOMPARE(lines.size(), 1 + 132 + 1);
        QCOMPARE(lines[1], QByteArray("4,Beanie Collection,Toy 4,Bear,4000,no,0.00\r"));
        QCOMPARE(lines[7], QByteArray("10,Beanie Collection,'=cmd,Bear,4000,no,12.50\r"));
        QCOMPARE(lines[8], QByteArray("11,Beanie Collection,Toy 11,Bear,4000,yes,0.00\r"));
        QVERIFY(lines.contains(
            QByteArray("134,Teenie Collection,Toy 134,Bear,4000,no,1.00\r"))); // grey
        QVERIFY(!lines.contains(QByteArray("128,Teenie Collection,Toy 128,Bear,4000,no,9.00\r")));
        QVERIFY(WantListCsv(toys, true)
                    .startsWith("\xEF\xBB\xBF"
                                "number,"));
        QCOMPARE(MissingSlots(toys).size(), 132);
    }

    // The series meet between toys 127 and 128: each side counts in its own series, wherever a
    // series is named or counted.
    void theSeriesMeetBetween127And128_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("series");
        QTest::newRow("the first toy") << 1 << "Beanie Collection";
        QTest::newRow("the last regular toy") << 127 << "Beanie Collection";
        QTest::newRow("the first small toy") << 128 << "Teenie Collection";
        QTest::newRow("the last toy") << 137 << "Teenie Collection";
    }
    void theSeriesMeetBetween127And128() {
        QFETCH(int, slot);
        QFETCH(QString, series);
        SlotRecords toys;
        for (int n = 1; n <= ChecklistSlots; ++n)
            toys[size_t(n - 1)] = Toy(QStringLiteral("Toy %1").arg(n));
        // The toy's row in the CSV and the want list names its series.
        const QString row = QStringLiteral("%1,%2,Toy %1,Bear,4000,").arg(slot).arg(series);
        QVERIFY(QString::fromUtf8(CollectionCsv(toys)).contains(u'\n' + row));
        QVERIFY(QString::fromUtf8(WantListCsv(toys)).contains(u'\n' + row));
        // Got, it counts in its series, and leaves the want list.
        toys[size_t(slot - 1)].GotIt = 1;
        toys[size_t(slot - 1)].MarketPrice = 5;
        const Summary s = Summarize(toys);
        const bool regular = series == u"Beanie Collection";
        QCOMPARE(s.beanie.got, regular ? 1 : 0);
        QCOMPARE(s.teenie.got, regular ? 0 : 1);
        QCOMPARE(s.beanie.size, 127);
        QCOMPARE(s.teenie.size, 10);
        QCOMPARE((regular ? s.beanie : s.teenie).market, 5.0);
        QVERIFY(!MissingSlots(toys).contains(slot));
        QCOMPARE(HistoryOf(QDate(2026, 12, 20), toys).beanieGot, regular ? 1 : 0);
        QCOMPARE(HistoryOf(QDate(2026, 12, 20), toys).teenieGot, regular ? 0 : 1);
    }

    // Whatever a text cell of a CSV the program writes holds, a spreadsheet shows it as text.
    void everyTextCellOfEveryCsvIsGuarded_data() {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("field");
        for (const char* csv : {"collection", "want list"})
            for (const char* field : {"name", "animal", "poem"}) {
                if (QByteArray(csv) == "want list" && QByteArray(field) == "poem") continue;
                QTest::addRow("%s, %s", csv, field) << csv << field;
            }
    }
    void everyTextCellOfEveryCsvIsGuarded() {
        QFETCH(QString, csv);
        QFETCH(QString, field);
        SlotRecords toys;
        for (int n = 1; n <= ChecklistSlots; ++n)
            toys[size_t(n - 1)] = Toy(QStringLiteral("Toy %1").arg(n));
        for (const char* formula : {"=1+1", "+1", "-1", "@SUM(A1)"}) {
            CollectionRecord& r = toys[4];
            const QString text = QString::fromLatin1(formula);
            (field == u"name" ? r.ItemName : r.Animal)
                .set(field == u"poem" ? QStringLiteral("Bear") : text);
            if (field == u"poem") r.Poem.set(text);
            const QString written =
                QString::fromUtf8(csv == u"collection" ? CollectionCsv(toys) : WantListCsv(toys));
            QVERIFY2(written.contains(QStringLiteral(",'") + text), qPrintable(text));
            QVERIFY2(!written.contains(u',' + text), qPrintable(text));
        }
    }

    // The day's row moved by one toy's change is the row of all the toys counted again, to the
    // cent: a tick and an untick, prices set and taken away, retired, a toy of the small series.
    void aDaysRowMovedByOneToy_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("got");
        QTest::addColumn<int>("retired");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("market");
        QTest::newRow("ticked") << 5 << 1 << 0 << 4.5 << 10.0;
        QTest::newRow("unticked") << 2 << 0 << 0 << 7.25 << 12.0;
        QTest::newRow("priced, not got") << 9 << 0 << 0 << 0.0 << 33.33;
        QTest::newRow("prices taken away") << 2 << 1 << 0 << 0.0 << 0.0;
        QTest::newRow("retired, got") << 3 << 1 << 1 << 1.1 << 2.2;
        QTest::newRow("the small series") << 131 << 1 << 0 << 0.1 << 0.2;
    }
    void aDaysRowMovedByOneToy() {
        QFETCH(int, slot);
        QFETCH(int, got);
        QFETCH(int, retired);
        QFETCH(double, paid);
        QFETCH(double, market);
        SlotRecords toys{};
        for (int k = 0; k < ChecklistSlots; ++k) {
            toys[size_t(k)].ItemName.set(QStringLiteral("Toy %1").arg(k + 1));
            toys[size_t(k)].MarketPrice = 0.1 * k;
        }
        toys[1].GotIt = 1; // toy 2, got, paid and priced
        toys[1].PaidPrice = 7.25;
        toys[1].MarketPrice = 12;
        toys[129].GotIt = 1;
        const QDate day(2026, 12, 20);
        const HistoryRow before = HistoryOf(day, toys);
        const CollectionRecord was = toys[size_t(slot - 1)];
        CollectionRecord& now = toys[size_t(slot - 1)];
        now.GotIt = qint16(got);
        now.RetiredFlag = qint16(retired);
        now.PaidPrice = paid;
        now.MarketPrice = market;
        const HistoryRow moved = WithToyChanged(before, slot, was, now);
        const HistoryRow counted = HistoryOf(day, toys);
        QCOMPARE(moved.date, counted.date);
        QCOMPARE(
            (QList<int>{moved.got, moved.beanieGot, moved.teenieGot, moved.retiredGot}),
            (QList<int>{counted.got, counted.beanieGot, counted.teenieGot, counted.retiredGot}));
        QCOMPARE(
            (QList<qint64>{Cents(moved.paid), Cents(moved.market), Cents(moved.costToComplete)}),
            (QList<qint64>{Cents(counted.paid), Cents(counted.market),
                           Cents(counted.costToComplete)}));
        QVERIFY(!(moved == before));
    }

    // Each column of a history row is read into its own place.
    void aHistoryRowKeepsEachColumnInItsPlace() {
        const QList<HistoryRow> rows = ParseHistory(
            "date,got,beanie got,teenie got,retired got,paid,market value,cost to complete\r\n"
            "2026-12-01,7,5,2,3,11.25,22.50,33.75\r\n");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].date, QDate(2026, 12, 1));
        QCOMPARE(rows[0].got, 7);
        QCOMPARE(rows[0].beanieGot, 5);
        QCOMPARE(rows[0].teenieGot, 2);
        QCOMPARE(rows[0].retiredGot, 3);
        QCOMPARE(rows[0].paid, 11.25);
        QCOMPARE(rows[0].market, 22.5);
        QCOMPARE(rows[0].costToComplete, 33.75);
        // And written back the same way.
        QCOMPARE(HistoryRowCsv(rows[0]), QByteArray("2026-12-01,7,5,2,3,11.25,22.50,33.75"));
    }

    // A line of plain ASCII is read the quick way, any other the general way: both read a row
    // alike. Each line is read as it is and with a ninth cell of another script after it,
    // which no reading looks at but which sends the line the general way.
    void bothWaysOfReadingARowAgree_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<char>("separator");
        // read
        QTest::newRow("as written") << QByteArray("2026-12-01,7,5,2,3,11.25,22.50,33.75") << ',';
        QTest::newRow("quoted, spaced") << QByteArray("\"2026-12-01\", 7 ,\" 5\",2,3,1,2,3") << ',';
        QTest::newRow("negative") << QByteArray("2026-12-01,-7,5,2,3,-11.25,22,33") << ',';
        QTest::newRow("decimal commas") << QByteArray("2026-12-01;7;5;2;3;11,25;22,5;33") << ';';
        QTest::newRow("nine digits") << QByteArray("2026-12-01,999999999,5,2,3,1,2,3") << ',';
        QTest::newRow("another date form") << QByteArray("2026/12/01,7,5,2,3,1,2,3") << ',';
        // not read
        QTest::newRow("ten digits") << QByteArray("2026-12-01,1000000000,5,2,3,1,2,3") << ',';
        QTest::newRow("an exponent") << QByteArray("2026-12-01,7,5,2,3,1e5,2,3") << ',';
        QTest::newRow("a plus") << QByteArray("2026-12-01,+7,5,2,3,1,2,3") << ',';
        QTest::newRow("no digit before the point")
            << QByteArray("2026-12-01,7,5,2,3,.5,2,3") << ',';
        QTest::newRow("no digit after it") << QByteArray("2026-12-01,7,5,2,3,5.,2,3") << ',';
        QTest::newRow("sixteen digits")
            << QByteArray("2026-12-01,7,5,2,3,1234567890123456,2,3") << ',';
        QTest::newRow("a comma of a comma file") << QByteArray("2026-12-01,7,5,2,3,1,5,2") << ',';
        QTest::newRow("two decimal commas") << QByteArray("2026-12-01;7;5;2;3;1,5,0;2;3") << ';';
        QTest::newRow("no such day") << QByteArray("2026-02-30,7,5,2,3,1,2,3") << ',';
        QTest::newRow("seven cells") << QByteArray("2026-12-01,7,5,2,3,1,2") << ',';
        QTest::newRow("an empty cell") << QByteArray("2026-12-01,7,,2,3,1,2,3") << ',';
    }
    void bothWaysOfReadingARowAgree() {
        QFETCH(QByteArray, line);
        QFETCH(char, separator);
        const QByteArray header = QByteArray("date,got,beanie got,teenie got,retired got,paid,"
                                             "market value,cost to complete")
                                      .replace(',', separator) +
                                  "\r\n";
        const HistoryFile quick = ReadHistory(header + line + "\r\n");
        const HistoryFile general =
            ReadHistory(header + line + separator + "\xc3\xa9t\xc3\xa9\r\n"); // "été"
        QCOMPARE(quick.readable, general.readable);
        QCOMPARE(quick.rows.size(), general.rows.size());
        for (qsizetype k = 0; k < quick.rows.size(); ++k) {
            const HistoryRow &a = quick.rows[k], &b = general.rows[k];
            QCOMPARE(a.date, b.date);
            QCOMPARE(QList<int>({a.got, a.beanieGot, a.teenieGot, a.retiredGot}),
                     QList<int>({b.got, b.beanieGot, b.teenieGot, b.retiredGot}));
            QCOMPARE(QList<double>({a.paid, a.market, a.costToComplete}),
                     QList<double>({b.paid, b.market, b.costToComplete}));
        }
    }

    void theHistoryStartsFromTheBackups() {
        CollectionFixture f(CollectionFixture::NotStarted);
        SlotRecords first = Known(), second = Known();
        first[1].GotIt = 0;   // a toy got between the two days
        second[10].GotIt = 1; // and a retired one without a price
        auto bytes = [](const SlotRecords& toys) {
            QByteArray b;
            for (const auto& r : toys)
                b += ScratchDir::recordBytes(r);
            return b;
        };
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), bytes(first));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-08.ty"), bytes(second));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2027-01-01.ty"),
                          bytes(second)); // a day to come
        ScratchDir::write(QStringLiteral("beanie-backups/notes.txt"), "not a backup");
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes(second));
        f.today = QDate(2026, 12, 20);
        QVERIFY(f.start());
        QCOMPARE(Describe(f.keeper->RecordHistory()).text, QString());
        const QByteArray csv = ScratchDir::read(QStringLiteral("beanie-history.csv"));
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(
            lines[0],
            QByteArray(
                "date,got,beanie got,teenie got,retired got,paid,market value,cost to complete\r"));
        QCOMPARE(lines[1], QByteArray("2026-12-01,4,2,2,2,14.50,49.00,50.75\r"));
        QCOMPARE(lines[2], QByteArray("2026-12-08,6,4,2,3,34.50,79.00,20.75\r"));
        QCOMPARE(
            lines[3],
            QByteArray("2026-12-20,6,4,2,3,34.50,79.00,20.75\r")); // today: the backup and the exit
        QCOMPARE(lines.size(), 5);
        // The day's row is replaced when the program runs again that day, and written whole.
        f.core->Tick(5, true);
        QCOMPARE(Describe(f.keeper->RecordHistory()).text, QString());
        const QList<HistoryRow> rows =
            ParseHistory(ScratchDir::read(QStringLiteral("beanie-history.csv")));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.last().got, 7);
        QVERIFY(!ScratchDir::exists(QStringLiteral(".beanie-history.csv.part")));
        // A later day adds its row; the backups are not read again.
        f.today = QDate(2026, 12, 21);
        QVERIFY(f.start());
        QCOMPARE(Describe(f.keeper->RecordHistory()).text, QString());
        QCOMPARE(ParseHistory(ScratchDir::read(QStringLiteral("beanie-history.csv"))).size(), 4);
    }

    void aHistoryKeepsEveryRowItHas_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("after"); // the file after the exit; empty: set aside
        QTest::addColumn<int>("rowsRead");     // the days the program reads in it first
        const QByteArray header =
            "date,got,beanie got,teenie got,retired got,paid,market value,cost to complete\r\n";
        const QByteArray today = "2026-12-20,1,1,0,0,5.00,7.50,0.00\r\n";
        // read whole: today's row goes after its bytes
        QTest::newRow("the program's own")
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00\r\n"
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00\r\n" + today << 1;
        QTest::newRow("no header") << QByteArray("2026-01-01,1,1,0,0,1.00,2.00,3.00\r\n")
                                   << "2026-01-01,1,1,0,0,1.00,2.00,3.00\r\n" + today << 1;
        QTest::newRow("quoted numbers")
            << header + "\"2026-01-01\",\"1\",\"1\",\"0\",\"0\",\"1.00\",\"2.00\",\"3.00\"\r\n"
            << header + "\"2026-01-01\",\"1\",\"1\",\"0\",\"0\",\"1.00\",\"2.00\",\"3.00\"\r\n" +
                   today
            << 1;
        QTest::newRow("a ninth column")
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00,mine\r\n"
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00,mine\r\n" + today << 1;
        QTest::newRow("semicolons and decimal commas")
            << QByteArray("date;got;beanie got;teenie got;retired got;paid;market value;cost to "
                          "complete\n2026-01-01;1;1;0;0;1,50;2,00;3,00\n")
            << QByteArray("date;got;beanie got;teenie got;retired got;paid;market value;cost to "
                          "complete\n2026-01-01;1;1;0;0;1,50;2,00;3,00\n"
                          "2026-12-20;1;1;0;0;5.00;7.50;0.00\n")
            << 1;
        QTest::newRow("today's row of an earlier run")
            << header + "2026-12-20,0,0,0,0,0.00,0.00,0.00\r\n"
            << header + today << 1;
        QTest::newRow("no line end at its end")
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00"
            << header + "2026-01-01,1,1,0,0,1.00,2.00,3.00\r\n" + today << 1;
        // nothing in it yet: the program's header, then today's row
        QTest::newRow("empty") << QByteArray("") << header + today << 0;
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << header + today << 0;
        QTest::newRow("a byte-order mark alone")
            << QByteArray("\xEF\xBB\xBF") << header + today << 0;
        // what cannot be read is set aside whole, and a new file written from what can
        QTest::newRow("nan") << header + "2026-01-01,1,1,0,0,nan,2.00,3.00\r\n"
                                         "2026-01-02,1,1,0,0,1.00,2.00,3.00\r\n"
                             << QByteArray() << 1;
        QTest::newRow("inf") << header + "2026-01-01,1,1,0,0,1.00,inf,3.00\r\n"
                             << QByteArray() << 0;
        QTest::newRow("no history at all")
            << QByteArray("\x01\x02\xff\xfe binary\n") << QByteArray() << 0;
    }
    void aHistoryKeepsEveryRowItHas() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, after);
        QFETCH(int, rowsRead);
        QList<CollectionRecord> toys = Toys(138);
        toys[1].GotIt = 1;
        toys[1].PaidPrice = 5;
        toys[1].MarketPrice = 7.5;
        CollectionFixture f(toys, CollectionFixture::NotStarted);
        f.today = QDate(2026, 12, 20);
        ScratchDir::write(QStringLiteral("beanie-history.csv"), file);
        QVERIFY(::chmod(ScratchDir::native(QStringLiteral("beanie-history.csv")).constData(),
                        0640) == 0);
        QVERIFY(f.start());
        QCOMPARE(ParseHistory(file).size(), rowsRead);
        const QString said = Describe(f.keeper->RecordHistory()).text;
        const QByteArray now = ScratchDir::read(QStringLiteral("beanie-history.csv"));
        const QStringList aside =
            QDir(f.dir.path()).entryList({QStringLiteral("beanie-history-damaged-*.csv")});
        if (!after.isEmpty()) {
            QCOMPARE(said, QString());
            QCOMPARE(now, after);
            QVERIFY(aside.isEmpty());
        } else {
            // Kept as it was, told once, and the new file holds what could be read and today.
            QCOMPARE(aside.size(), 1);
            QCOMPARE(ScratchDir::read(aside[0]), file);
            QVERIFY2(said.contains(f.dir.file(aside[0])), qPrintable(said));
            QList<HistoryRow> rows = ParseHistory(now);
            QCOMPARE(rows.size(), rowsRead + 1);
            QCOMPARE(rows.last(), (HistoryRow{QDate(2026, 12, 20), 1, 1, 0, 0, 5, 7.5, 0}));
            // The file is whole now: the next exit of the day says nothing.
            QCOMPARE(Describe(f.keeper->RecordHistory()).text, QString());
        }
        QCOMPARE(QFileInfo(f.dir.file(QStringLiteral("beanie-history.csv"))).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                     QFile::ReadGroup);
    }

    void aLinkedHistoryStaysLinked_data() {
        QTest::addColumn<bool>("hard");
        QTest::newRow("a link to it") << false;
        QTest::newRow("a hard link to it") << true;
    }
    void aLinkedHistoryStaysLinked() {
        QFETCH(bool, hard);
        CollectionFixture f(Toys(138));
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("synced"))));
        ScratchDir::write(QStringLiteral("synced/history.csv"),
                          HistoryCsv({HistoryRow{QDate(2026, 1, 1), 1}}));
        const QByteArray elsewhere = ScratchDir::native(QStringLiteral("synced/history.csv"));
        const QByteArray here = ScratchDir::native(QStringLiteral("beanie-history.csv"));
        QVERIFY((hard ? ::link(elsewhere, here) : ::symlink(elsewhere, here)) == 0);
        QCOMPARE(Describe(f.keeper->RecordHistory()).text, QString());
        QCOMPARE(QFileInfo(f.dir.file(QStringLiteral("beanie-history.csv"))).isSymLink(), !hard);
        // The file it leads to, or shares its inode with, holds today's row after its bytes.
        const QByteArray now = ScratchDir::read(QStringLiteral("synced/history.csv"));
        QVERIFY(now.startsWith(HistoryCsv({HistoryRow{QDate(2026, 1, 1), 1}})));
        QCOMPARE(ParseHistory(now).size(), 2);
        QCOMPARE(ParseHistory(now).last().date, f.today);
        QCOMPARE(ScratchDir::read(QStringLiteral("synced/history.csv")),
                 ScratchDir::read(QStringLiteral("beanie-history.csv")));
        struct stat st {};
        QVERIFY(::stat(elsewhere, &st) == 0);
        QCOMPARE(int(st.st_nlink), hard ? 2 : 1);
    }

    // The history is read and checked once a run: the exit writes after the bytes then read
    // without reading them again, unless another program has changed the file since.
    void theHistoryIsReadOnceARun_data() {
        QTest::addColumn<QByteArray>("meanwhile"); // another program's file; empty: none
        QTest::newRow("as it was checked") << QByteArray();
        QTest::newRow("changed since")
            << HistoryCsv({HistoryRow{QDate(2026, 1, 1), 1}, HistoryRow{QDate(2026, 1, 2), 2}});
    }
    void theHistoryIsReadOnceARun() {
        QFETCH(QByteArray, meanwhile);
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        f.today = QDate(2026, 12, 20);
        const QByteArray checked = HistoryCsv({HistoryRow{QDate(2026, 1, 1), 1}});
        ScratchDir::write(QStringLiteral("beanie-history.csv"), checked);
        QVERIFY(f.start());
        QCOMPARE(f.keeper->History().Rows().size(), 1);
        if (!meanwhile.isEmpty())
            ScratchDir::write(QStringLiteral("beanie-history.csv"), meanwhile);
        // Reading the file fails from here on: only a file that changed is read again.
        faults::Plan plan;
        plan.hook = [](faults::Op op, const QString& path) {
            return op == faults::Op::Read && path.endsWith(QStringLiteral("beanie-history.csv"))
                       ? EIO
                       : 0;
        };
        HistoryOutcome outcome;
        {
            faults::Scope scope(plan);
            outcome = f.keeper->RecordHistory();
        }
        const QByteArray now = ScratchDir::read(QStringLiteral("beanie-history.csv"));
        if (meanwhile.isEmpty()) {
            QCOMPARE(outcome.kind, HistoryOutcome::Kind::Written);
            QVERIFY(now.startsWith(checked));
            QCOMPARE(ParseHistory(now).size(), 2);
            QCOMPARE(ParseHistory(now).last().date, f.today);
        } else {
            QCOMPARE(outcome.kind, HistoryOutcome::Kind::NotRead);
            QCOMPARE(now, meanwhile); // never written over with what this run read
        }
    }

    void aHistoryThatCannotBeWrittenIsToldAndKept() {
        CollectionFixture f(Toys(138));
        ScratchDir::write(QStringLiteral("beanie-history.csv"),
                          HistoryCsv({HistoryRow{QDate(2026, 1, 1), 1}}));
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie-history.csv"));
        faults::Plan plan;
        plan.writeBudget = 0;
        faults::Scope scope(plan);
        const QString said = Describe(f.keeper->RecordHistory()).text;
        QVERIFY2(said.contains(QStringLiteral("value history")) &&
                     said.contains(SystemReason(ENOSPC)),
                 qPrintable(said));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-history.csv")), before);
    }

    // What changed between a backup and now, a kind of change a row.
    void theChangesSinceABackup_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << "none" << QStringList{};
        QTest::newRow("got") << "got" << QStringList{"Got: Toy 4", "1 toy got"};
        QTest::newRow("no longer got")
            << "ungot"
            << QStringList{"No longer got: Toy 2",
                           "1 toy no longer got; market value of the toys got, now less then, "
                           "-$30.00; paid -$20.00"};
        QTest::newRow("retired") << "retired" << QStringList{"Retired: Toy 4"};
        QTest::newRow("no longer retired")
            << "unretired" << QStringList{"No longer retired: Toy 1"};
        QTest::newRow("paid") << "paid"
                              << QStringList{"Paid $: Toy 2 $20.00 \u2192 $7.50", "paid -$12.50"};
        // A toy not got: its price is no part of the totals.
        QTest::newRow("market, emptied")
            << "market" << QStringList{"Market $: Toy 10 $12.50 \u2192 no price"};
        QTest::newRow("edited fields, named now")
            << "edited" << QStringList{"Edited: Allie (name, animal, birthday, poem)"};
        QTest::newRow("a style number") << "style" << QStringList{"Edited: Toy 3 (style number)"};
        QTest::newRow("colours") << "colours" << QStringList{"Colours changed"};
        QTest::newRow("the same colours stored otherwise") << "colour form" << QStringList{};
        QTest::newRow("several, in catalogue order")
            << "several"
            << QStringList{"Got: Toy 4",
                           "Paid $: Toy 4 no price \u2192 $3.00",
                           "Market $: Toy 4 no price \u2192 $1,118.00",
                           "Got: Toy 135",
                           "Colours changed",
                           "2 toys got; market value of the toys got, now less then, "
                           "+$1,118.00; paid +$3.00"};
    }
    void theChangesSinceABackup() {
        QFETCH(QString, change);
        QFETCH(QStringList, lines);
        const SlotRecords then = Known();
        SlotRecords now = then;
        if (change == "got" || change == "several") now[3].GotIt = 1;
        if (change == "several") {
            now[3].PaidPrice = 3;
            now[3].MarketPrice = 1118;
            now[134].GotIt = 1;
            now[0].BackColorText.set(QStringLiteral("255"));
        }
        if (change == "ungot") now[1].GotIt = 2;
        if (change == "retired") now[3].RetiredFlag = 1;
        if (change == "unretired") now[0].RetiredFlag = 0;
        if (change == "paid") now[1].PaidPrice = 7.5;
        if (change == "market") now[9].MarketPrice = 0;
        if (change == "edited") {
            now[0].ItemName.set(QStringLiteral("Allie"));
            now[0].Animal.set(QStringLiteral("Croc"));
            now[0].Birthday = 1;
            now[0].Poem.set(QStringLiteral("New"));
            now[0].Reserved = 3; // nothing the collector edits
        }
        if (change == "style") now[2].StyleNumber = 4999;
        if (change == "colours") now[0].GotItColorText.set(QStringLiteral(" 1"));
        if (change == "colour form") now[0].BackColorText.set(QStringLiteral(" 7208960"));
        QCOMPARE(ChangeLines(then, now), lines);
    }
};

QTEST_GUILESS_MAIN(FiguresTest)
#include "tst_figures.moc"
