// The insurance inventory and the sale and trade list, against figures worked out by hand: the
// owned copies alone, totalled by series and overall from the amounts known, each valued by its
// latest valuation's source or the market price, with its first photo; locations and notes only
// when asked; and a sale list that never tells what was paid or where a copy is kept. Then the
// two as the window and the command line make them of a store: dated by the clock, named by the
// collection folder's name, written whole, refused when the store could not be read.
#include "Records.h"
#include "ScratchDir.h"

#include "details/CopiesLists.h"
#include "details/DetailsJobs.h"
#include "details/PhotoFiles.h"

#include <QtTest>

using namespace details;

namespace {

Copy MakeCopy(const char* id, int toy, const char* status, int made) {
    Copy c;
    c.id = QString::fromLatin1(id);
    c.toy = toy;
    c.status = QString::fromLatin1(status);
    c.createdAt = c.updatedAt =
        QStringLiteral("2025-01-%1T00:00:00Z").arg(made, 2, 10, QLatin1Char('0'));
    c.location = QStringLiteral("shelf %1").arg(made);
    c.note = QStringLiteral("note %1").arg(made);
    return c;
}

Entry MakeEntry(const char* copy, const char* kind, const char* day, qint64 amount,
                const char* source = nullptr) {
    Entry e;
    e.id = QString::fromLatin1(copy) + QString::fromLatin1(kind) + QString::fromLatin1(day);
    e.copyId = QString::fromLatin1(copy);
    e.kind = QString::fromLatin1(kind);
    e.day = QString::fromLatin1(day);
    e.amountCents = amount;
    if (source) e.source = QString::fromLatin1(source);
    return e;
}

Photo MakePhoto(const char* id, int toy, const char* copy, int position, bool deleted = false) {
    Photo p;
    p.id = QString::fromLatin1(id);
    p.toy = toy;
    if (copy) p.copyId = QString::fromLatin1(copy);
    p.sha256 = QString(64, QLatin1Char(id[0]));
    p.ext = QStringLiteral("jpg");
    p.position = position;
    p.deleted = deleted;
    return p;
}

// Toy 1 (Ally) at $12.00 on the market, toy 130 at $4.00, the rest without a price.
store::SlotRecords Toys() {
    store::SlotRecords toys;
    for (int i = 0; i < store::ChecklistSlots; ++i)
        toys[size_t(i)] = Toy(QStringLiteral("Toy %1").arg(i + 1));
    toys[0].ItemName.set(QStringLiteral("Ally"));
    toys[0].MarketPrice = 12;
    toys[129].MarketPrice = 4;
    return toys;
}

// a: Ally, kept, bought for $10.00, valued at $30.00 by an appraiser and later at $35.00 by
// "eBay sold"; b: Ally, for sale at $40.00, bought for $8.00, worth the market price; c: toy 3,
// for trade, nothing known; d: toy 3, sold; e: toy 130, kept, valued without a source at
// $5.00; f: toy 4, deleted.
QList<Copy> Copies() {
    QList<Copy> copies{MakeCopy("a", 1, "kept", 1),      MakeCopy("b", 1, "for sale", 2),
                       MakeCopy("c", 3, "for trade", 3), MakeCopy("d", 3, "sold", 4),
                       MakeCopy("e", 130, "kept", 5),    MakeCopy("f", 4, "kept", 6)};
    copies[1].askingCents = 4000;
    copies[1].condition = QStringLiteral("mint");
    copies[1].hangTagGen = 4;
    copies[5].deleted = true;
    return copies;
}

QList<Entry> Entries() {
    return {MakeEntry("a", "bought", "2024-01-01", 1000),
            MakeEntry("a", "valued", "2024-06-01", 3000, "appraiser"),
            MakeEntry("a", "valued", "2025-06-01", 3500, "eBay sold"),
            MakeEntry("b", "bought", "2024-02-01", 800),
            MakeEntry("d", "bought", "2024-03-01", 500),
            MakeEntry("e", "valued", "2025-01-01", 500)};
}

// a has two photos, the first at position 2 removed; b none, so Ally's own; c's toy none.
QList<Photo> Photos() {
    return {MakePhoto("1", 1, "a", 2, true), MakePhoto("2", 1, "a", 3), MakePhoto("3", 1, "a", 4),
            MakePhoto("4", 1, nullptr, 1), MakePhoto("5", 3, "d", 1)};
}

} // namespace

class CopiesListsTest : public QObject {
    Q_OBJECT
  private slots:
    void theInventory_data() {
        QTest::addColumn<bool>("withNotes");
        QTest::newRow("without notes") << false;
        QTest::newRow("with notes") << true;
    }
    void theInventory() {
        QFETCH(bool, withNotes);
        const Inventory inv =
            BuildInventory(Copies(), Entries(), Photos(), Toys(), QStringLiteral("toys"),
                           QStringLiteral("today"), withNotes);
        QCOMPARE(inv.folderName, QStringLiteral("toys"));
        QCOMPARE(inv.series.size(), 2);
        const ListedSeries& beanie = inv.series[0];
        QCOMPARE(beanie.series, QStringLiteral("Beanie Collection"));
        QStringList listed;
        for (const ListedCopy& l : beanie.copies)
            listed << QStringLiteral("%1 %2").arg(l.name).arg(l.copyNumber);
        QCOMPARE(listed, (QStringList{"Ally 1", "Ally 2", "Toy 3 1"})); // d sold, f deleted
        QCOMPARE(beanie.paidCents, 1800);                               // a and b
        QCOMPARE(beanie.valueCents, 3500 + 1200);                       // c has no value
        QCOMPARE(beanie.copies[0].valueSource, QStringLiteral("eBay sold"));
        QCOMPARE(beanie.copies[1].valueSource, QStringLiteral("market price"));
        QCOMPARE(beanie.copies[2].valueSource, QString());
        QCOMPARE(beanie.copies[0].photo->id, QStringLiteral("2"));
        QCOMPARE(beanie.copies[1].photo->id, QStringLiteral("4")); // the toy's own
        QVERIFY(!beanie.copies[2].photo);
        QCOMPARE(beanie.copies[1].tags, QStringLiteral("hang 4"));
        QCOMPARE(beanie.copies[0].boughtOn, QStringLiteral("2024-01-01"));
        const ListedSeries& teenie = inv.series[1];
        QCOMPARE(teenie.series, QStringLiteral("Teenie Collection"));
        QCOMPARE(teenie.paidCents, std::nullopt);
        QCOMPARE(teenie.valueCents, 500);
        QCOMPARE(teenie.copies[0].valueSource, QStringLiteral("valued"));
        QCOMPARE(inv.paidCents, 1800);
        QCOMPARE(inv.valueCents, 5200);
        for (const ListedSeries& s : inv.series)
            for (const ListedCopy& l : s.copies) {
                QCOMPARE(l.location.isEmpty(), !withNotes);
                QCOMPARE(l.note.isEmpty(), !withNotes);
            }
        if (withNotes) QCOMPARE(beanie.copies[0].location, QStringLiteral("shelf 1"));
    }

    void nothingOwnedIsAnEmptyInventory() {
        const Inventory inv =
            BuildInventory({}, {}, {}, Toys(), QStringLiteral("toys"), QString(), false);
        QVERIFY(inv.series.isEmpty());
        QVERIFY(!inv.paidCents && !inv.valueCents);
    }

    void theSaleList() {
        const QList<ListedCopy> list = BuildSaleList(Copies(), Photos(), Toys());
        QCOMPARE(list.size(), 2); // b and c
        for (const ListedCopy& l : list) {
            QVERIFY(!l.paidCents && !l.valueCents && l.boughtOn.isEmpty());
            QVERIFY(l.location.isEmpty() && l.note.isEmpty());
        }
        const QByteArray csv = SaleListCsv(list, false);
        QCOMPARE(QString::fromUtf8(csv),
                 QStringLiteral("number,series,name,copy,status,condition,tags,asking,photo\r\n"
                                "1,Beanie Collection,Ally,2,for sale,mint,hang 4,40.00,%1\r\n"
                                "3,Beanie Collection,Toy 3,1,for trade,,,,\r\n")
                     .arg(PhotoFileName(Photos()[3])));
        QVERIFY(!csv.contains("shelf") && !csv.contains("8.00") && !csv.contains("note"));
        QVERIFY(SaleListCsv(list, true).startsWith("\xEF\xBB\xBF"));
        // A cell that a spreadsheet would run as a formula is guarded as text.
        QList<ListedCopy> formulas = list;
        formulas[0].name = QStringLiteral("=HYPERLINK(\"x\")");
        formulas[0].condition = QStringLiteral("+1");
        formulas[0].tags = QStringLiteral("@SUM(A1)");
        QVERIFY2(QString::fromUtf8(SaleListCsv(formulas, false))
                     .contains(QStringLiteral("'=HYPERLINK(\"\"x\"\")\",2,for sale,'+1,'@SUM(A1)")),
                 SaleListCsv(formulas, false).constData());
    }

    // The jobs over a store of the fixture's rows, in a collection folder named "my toys".
    void theListsAsJobs() {
        ScratchDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("my toys")));
        const QString dataFile = dir.file(QStringLiteral("my toys/beanie.ty"));
        ScratchDir::write(dataFile, "the collection");
        Store store(dir.file(QStringLiteral("my toys/beanie-details.db")));
        QCOMPARE(store.Open(), OpenState::Empty);
        QVERIFY(store.Put(Copies(), Entries(), {}, {}));
        QVERIFY(store.PutPhotos(Photos(), {}));
        const store::Clock clock = store::Clock::OnDay(QDate(2027, 1, 3));
        QCOMPARE(Unreadable(store, Listing::Inventory), QString());

        const InsuranceInventory inventory(store, Toys(), dataFile, clock);
        for (bool withNotes : {false, true}) {
            const Inventory built = inventory.Build(withNotes);
            QCOMPARE(built, BuildInventory(store.Copies(), store.Entries(), store.Photos(), Toys(),
                                           QStringLiteral("my toys"),
                                           QStringLiteral("January 3, 2027"), withNotes));
        }
        QCOMPARE(inventory.Photos(), ShownPhotos(inventory.Build(false)));
        QStringList ids;
        for (const Photo& p : inventory.Photos())
            ids << p.id;
        QCOMPARE(ids, (QStringList{"2", "4"})); // a's first live photo, then b's toy's own

        // The drawing is handed the inventory asked for, and its bytes are what is written.
        std::optional<Inventory> drawn;
        const auto draw = [&](const Inventory& i) {
            drawn = i;
            return QByteArray("%PDF inventory");
        };
        const QString pdf = dir.file(QStringLiteral("inventory.pdf"));
        exchange::Exported done = inventory.Pdf(true, draw).WriteTo(pdf);
        QVERIFY2(done.Ok(), qPrintable(done.error));
        QVERIFY(drawn && drawn->withNotes && drawn->date == QStringLiteral("January 3, 2027"));
        QCOMPARE(ScratchDir::read(pdf), QByteArray("%PDF inventory"));

        // A drawing that fails writes nothing and keeps the earlier file; one over the
        // collection's own file is refused before anything is drawn.
        done = inventory.Pdf(false, [](const Inventory&) { return QByteArray(); }).WriteTo(pdf);
        QCOMPARE(done.kind, exchange::Exported::Kind::NotDrawn);
        QCOMPARE(done.error, QStringLiteral("The list could not be drawn for \"%1\".").arg(pdf));
        QCOMPARE(ScratchDir::read(pdf), QByteArray("%PDF inventory"));
        drawn.reset();
        done = inventory.Pdf(false, draw).WriteTo(dataFile);
        QCOMPARE(done.kind, exchange::Exported::Kind::Failed);
        QVERIFY2(done.error.startsWith(QLatin1String("will not write the export over")),
                 qPrintable(done.error));
        QVERIFY(!drawn);
        QCOMPARE(ScratchDir::read(dataFile), QByteArray("the collection"));

        const SaleList sale(store, Toys(), dataFile, clock);
        QCOMPARE(sale.List(), BuildSaleList(store.Copies(), store.Photos(), Toys()));
        QCOMPARE(sale.Date(), QStringLiteral("January 3, 2027"));
        QCOMPARE(sale.FolderName(), QStringLiteral("my toys"));
        const QString csv = dir.file(QStringLiteral("sale.csv"));
        QVERIFY(sale.Csv(true).WriteTo(csv).Ok());
        QCOMPARE(ScratchDir::read(csv), SaleListCsv(sale.List(), true));
        QString drawnOf;
        QVERIFY(sale.Pdf([&](const QList<ListedCopy>& list, const QString& date,
                             const QString& folder) {
                        drawnOf = QStringLiteral("%1 %2 %3").arg(list.size()).arg(date, folder);
                        return QByteArray("%PDF sale");
                    })
                    .WriteTo(pdf)
                    .Ok());
        QCOMPARE(drawnOf, QStringLiteral("2 January 3, 2027 my toys"));
        QCOMPARE(ScratchDir::read(pdf), QByteArray("%PDF sale"));

        const QString copies = dir.file(QStringLiteral("copies.csv"));
        QVERIFY(CopiesExport(store, Toys(), dataFile, false).WriteTo(copies).Ok());
        QCOMPARE(ScratchDir::read(copies), ExportCopiesCsv(store, Toys(), false));
    }

    void anUnreadStoreMakesNoList_data() {
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("told");
        QTest::newRow("copies") << int(Listing::CopiesCsv) << "The copies cannot be exported";
        QTest::newRow("inventory") << int(Listing::Inventory) << "The inventory cannot be made";
        QTest::newRow("sale list") << int(Listing::SaleList) << "The sale list cannot be made";
    }
    void anUnreadStoreMakesNoList() {
        QFETCH(int, listing);
        QFETCH(QString, told);
        const NoDetails none(QStringLiteral("/x/beanie-details.db"), QStringLiteral("no module"));
        QCOMPARE(Unreadable(none, Listing(listing)),
                 told + QStringLiteral(": \"beanie-details.db\" cannot be read (no module)."));
        // A damaged store is read as none at all: its lists are empty, not refused.
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie-details.db"), QByteArray(4096, 'x'));
        Store damaged(dir.file(QStringLiteral("beanie-details.db")));
        QCOMPARE(damaged.Open(), OpenState::Damaged);
        QCOMPARE(Unreadable(damaged, Listing(listing)), QString());
    }
};

QTEST_GUILESS_MAIN(CopiesListsTest)
#include "tst_copieslists.moc"
