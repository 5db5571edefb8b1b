// A new data file receives the built-in catalogue, byte for byte.
#include "CollectionFixture.h"

#include "store/Conversions.h"

#include <QtTest>

using namespace store;

namespace {

// One line of the table after parsing, with the birthday already turned into the day number that
// the record stores.
struct Expected {
    QString name, animal, poem;
    qint32 style, birthday;
    double market;
    qint16 retired;
};

// The catalogue as a collector's table of resulting records, kept apart from the program's own.
QList<Expected> ExpectedCatalogue() {
    // The macro has to be a string literal, since it is joined to the file name at compile time. A
    // file that cannot be opened gives an empty list, which the count of 138 then catches.
    QFile f(QStringLiteral(PLUSHKEEP_TEST_DATA "/catalogue.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QList<Expected> rows;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Splitting at line feeds leaves an empty piece after a final one, so empty lines are
        // skipped along with the # lines.
        if (line.isEmpty() || line.startsWith('#')) continue;
        // Eight columns are needed, as indexes up to 7 are read. Column 0 is not used.
        const QList<QByteArray> c = line.split('\t');
        // Dates are written month/day/year, while QDate takes year, month, day. The year needs all
        // four digits: 3/14/1994 is 34407 days after December 30, 1899.
        const QList<QByteArray> mdy = c[4].split('/');
        const QDate date(mdy[2].toInt(), mdy[0].toInt(), mdy[1].toInt());
        // The order follows the struct, not the columns: the poem from column 6 comes before the
        // style from column 3.
        rows << Expected{QString::fromUtf8(c[1]),
                         QString::fromUtf8(c[2]),
                         QString::fromUtf8(c[6]),
                         c[3].toInt(),
                         qint32(QDate(1899, 12, 30).daysTo(date)),
                         c[5].toDouble(),
                         qint16(c[7].toInt())};
    }
    return rows;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void everyFieldOfEveryRecord() {
        CollectionFixture f;
        const QList<Expected> expected = ExpectedCatalogue();
        // This guards the loop below, which indexes the list up to 137.
        QCOMPARE(expected.size(), 138);
        const QByteArray file = f.file();
        // 138 records of 600 bytes, with no header or trailer.
        QCOMPARE(file.size(), 82800);
        for (int n = 1; n <= 138; ++n) {
            // Records count from 1 and the list from 0.
            const Expected& e = expected[n - 1];
            const CollectionRecord r = ScratchDir::recordAt(file, n);
            const QByteArray where = QByteArray("record ") + QByteArray::number(n);
            QVERIFY2(r.ItemName == FixedText<15>(e.name), where);
            QVERIFY2(r.Animal == FixedText<15>(e.animal), where);
            QVERIFY2(r.Poem == FixedText<500>(e.poem), where);
            QVERIFY2(r.StyleNumber == e.style, where);
            QVERIFY2(r.Birthday == e.birthday, where);
            QVERIFY2(r.MarketPrice == e.market, where);
            QVERIFY2(r.RetiredFlag == e.retired, where);
            // The table has no columns for these fields or for the colour texts below; every
            // seeded record must hold the same values there.
            QVERIFY2(r.PaidPrice == 0 && r.GotIt == 0 && r.Reserved == 0, where);
            // Colour texts are decimal numbers padded with spaces to ten characters, so they are
            // compared untrimmed.
            QVERIFY2(r.BackColorText.text() == QStringLiteral("7208960   "), where);
            QVERIFY2(r.ForeColorText.text() == QStringLiteral("16752640  "), where);
            QVERIFY2(r.GotItColorText.text() == QStringLiteral("65535     "), where);
            QVERIFY2(r.RetiredColorText.text() == QStringLiteral("16711935  "), where);
        }
    }

    void theEdgesOfTheCatalogue() {
        CollectionFixture f;
        const CollectionRecord ally = f.record(1);
        QCOMPARE(ally.ItemName.trimmed(), QStringLiteral("Ally"));
        QCOMPARE(ally.Birthday, 34407);
        QVERIFY(ally.Poem.trimmed().isEmpty());
        // These 15 characters fill the field, leaving no padding to trim.
        QCOMPARE(f.record(30).Animal.text(), QStringLiteral("Tie-dye Roooste"));
        QCOMPARE(f.record(131).Animal.text(), QStringLiteral("Multi-color Liz"));
        // The last eleven entries share one style number and one birthday; 35424 is December 25,
        // 1996.
        for (int n = 128; n <= 138; ++n) {
            QCOMPARE(f.record(n).StyleNumber, 4200);
            QCOMPARE(f.record(n).Birthday, 35424);
        }
        QCOMPARE(f.record(138).MarketPrice, 9.0);
        // The credits entry: a short line with a year, and the maker's full name.
        const CollectionRecord credits = f.record(138);
        QCOMPARE(credits.ItemName.trimmed(), QStringLiteral("Tarnwick"));
        QVERIFY(credits.Animal.trimmed().size() <= 15);
        QVERIFY(credits.Animal.trimmed().contains(QRegularExpression(QStringLiteral("\\d{4}"))));
        // The poem is trimmed first, so the space after the name proves that another word follows
        // it.
        QVERIFY(credits.Poem.trimmed().contains(QStringLiteral("Tarnwick ")));
        int retired = 0;
        // The sum is a count because a retired entry holds 1 and the others 0.
        for (int n = 1; n <= 138; ++n)
            retired += f.record(n).RetiredFlag;
        QCOMPARE(retired, 59);
    }

    // Seeding leaves the buffer and the snapshot on the last entry, while the current record
    // number is back at 1. The two therefore disagree until a record is shown.
    void theSeedingLeavesTheLastEntryAsTheRecordPacked() {
        CollectionFixture f;
        QVERIFY(f.loaded);
        QCOMPARE(f.core->RecordCount(), 138);
        QCOMPARE(f.core->CurrentRecord(), 1); // counted afterwards
        // The snapshot is the last record packed, entry 138, as the counting found it.
        QVERIFY(f.core->RecordBuffer().sameBytes(f.record(138)));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(138)));
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    // A file that already has records must keep its length, here 3 times 600 bytes, although it is
    // far shorter than the catalogue.
    void anExistingCollectionIsNeverSeeded() {
        CollectionFixture f(Toys(3));
        QCOMPARE(f.core->RecordCount(), 3);
        QCOMPARE(f.file().size(), 1800);
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Toy 1"));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
