// A spreadsheet brought in as the window and the command line both bring it: read whole, the
// questions it leaves handed back, a price list refused without its price column, its changes
// listed, and the plan written as one named step that comes back whole, reported in one set of
// words.
#include "CollectionFixture.h"

#include "details/ImportSheet.h"

#include <QtTest>

using namespace store;
using details::ImportSheet;

namespace {

// Toy 2 and toy 130 share a name, one in each series.
struct Fixture : CollectionFixture {
    details::Store copies{dir.file(QStringLiteral("beanie-details.db"))};
    Fixture() : CollectionFixture(Records()) { copies.Open(); }
    static QList<CollectionRecord> Records() {
        QList<CollectionRecord> toys = Toys(138);
        toys[1].ItemName.set(QStringLiteral("Ally"));
        toys[129].ItemName.set(QStringLiteral("Ally"));
        toys[4].MarketPrice = 5;
        return toys;
    }
    // The sheet written to the scratch folder and read as job's.
    static ImportSheet Read(ImportSheet::Job job, const QByteArray& csv) {
        ScratchDir::write(QStringLiteral("sheet.csv"), csv);
        ImportSheet sheet(job, ScratchDir::at(QStringLiteral("sheet.csv")));
        if (!sheet.Read()) qWarning("%s", qPrintable(sheet.failure()));
        return sheet;
    }
};

} // namespace

class ImportSheetTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void aSheetThatCannotBeRead() {
        Fixture f;
        ImportSheet missing(ImportSheet::Job::Import, f.dir.file(QStringLiteral("gone.csv")));
        QVERIFY(!missing.Read());
        QVERIFY2(missing.failure().contains(QStringLiteral("gone.csv")),
                 qPrintable(missing.failure()));
        ScratchDir::write(QStringLiteral("empty.csv"), QByteArray());
        ImportSheet empty(ImportSheet::Job::Prices, ScratchDir::at(QStringLiteral("empty.csv")));
        QVERIFY(!empty.Read());
        QVERIFY(!empty.failure().isEmpty());
    }

    // What the sheet does not say is handed back for an import, never for a price list.
    void theQuestions_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QStringList>("both");
        QTest::newRow("plain") << QByteArray("Name,Paid\nToy 5,3\n") << false << QStringList();
        QTest::newRow("dates either way")
            << QByteArray("Name,Birthday\nToy 5,3/4/1996\n") << true << QStringList();
        QTest::newRow("a name of both series")
            << QByteArray("Name,Paid\nAlly,3\n") << false << QStringList{QStringLiteral("Ally")};
    }
    void theQuestions() {
        QFETCH(QByteArray, csv);
        QFETCH(bool, dates);
        QFETCH(QStringList, both);
        Fixture f;
        const SlotRecords toys = f.core->ReadSlotRecords();
        const ImportSheet::Questions asked = Fixture::Read(ImportSheet::Job::Import, csv).Ask(toys);
        QCOMPARE(asked.dates, dates);
        QCOMPARE(asked.bothSeries, both);
        QVERIFY(!Fixture::Read(ImportSheet::Job::Prices, csv).Ask(toys).Any());
    }

    // A price list needs its price column; its changes are listed before anything is written,
    // and written as one step named for the job.
    void aPriceUpdate() {
        Fixture f;
        const SlotRecords toys = f.core->ReadSlotRecords();
        const ImportSheet none = Fixture::Read(ImportSheet::Job::Prices, "Name,Paid\nToy 5,3\n");
        QVERIFY(none.Refusal(none.Plan(toys)).contains(QStringLiteral("has no price column")));
        const ImportSheet sheet =
            Fixture::Read(ImportSheet::Job::Prices, "Name,Price\nToy 5,7.50\nToy 6,0\nToy 7,\n");
        const exchange::ImportPlan plan = sheet.Plan(toys);
        QCOMPARE(sheet.Refusal(plan), QString());
        QCOMPARE(sheet.PriceChanges(plan, toys),
                 QStringList{QStringLiteral("Toy 5: $5.00 \u2192 $7.50")});
        const QByteArray before = f.file();
        const details::ImportOutcome out = sheet.Write(plan, *f.core, &f.copies);
        QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
        QVERIFY(out.step);
        QCOMPARE(out.step->Text(), QStringLiteral("Update Market Prices"));
        QCOMPARE(f.record(5).MarketPrice, 7.5);
        QCOMPARE(sheet.ReportLines(plan, out).value(0),
                 exchange::PriceUpdateReport(1, plan) + u'.');
        QVERIFY(out.step->Put(true));
        QCOMPARE(f.file(), before);
    }

    // An import counts what it would do, then writes its toys and copies as one step named for
    // its file, and says both in the report.
    void anImport() {
        Fixture f;
        const SlotRecords toys = f.core->ReadSlotRecords();
        const ImportSheet sheet =
            Fixture::Read(ImportSheet::Job::Import, "Name,Qty,Paid\nToy 5,2,12.50\nNobody,1,\n");
        const exchange::ImportPlan plan = sheet.Plan(toys);
        const details::ImportOutcome would = sheet.Count(plan, toys, &f.copies);
        QCOMPARE(f.copies.Copies().size(), 0);
        const details::ImportOutcome out = sheet.Write(plan, *f.core, &f.copies);
        QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
        QCOMPARE(out.step->Text(), QStringLiteral("Import sheet.csv"));
        QCOMPARE(would.toysUpdated, out.toysUpdated);
        QCOMPARE(would.copiesAdded, 2);
        QCOMPARE(f.copies.CopiesOf(5).size(), 2);
        QCOMPARE(f.record(5).PaidPrice, 12.5);
        QCOMPARE(sheet.Report(plan, out),
                 exchange::ImportReport(out.toysUpdated, out.copiesAdded, plan));
    }
};

QTEST_GUILESS_MAIN(ImportSheetTest)
#include "tst_importsheet.moc"
