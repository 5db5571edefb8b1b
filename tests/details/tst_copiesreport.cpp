// What the copies come to in the summary, and the copies as CSV, against figures worked out by
// hand for a small collection of copies.
#include "Records.h"

#include "details/CopiesReport.h"

#include <QtTest>

using namespace details;

namespace {

Copy MakeCopy(const char* id, int toy, const char* status, const char* made, bool deleted = false) {
    Copy c;
    c.id = QString::fromLatin1(id);
    c.toy = toy;
    c.status = QString::fromLatin1(status);
    c.createdAt = c.updatedAt = QString::fromLatin1(made);
    c.deleted = deleted;
    return c;
}

Entry MakeEntry(const char* copy, const char* kind, const char* day, std::optional<qint64> amount,
                std::optional<qint64> fees = {}, std::optional<qint64> shipping = {}) {
    Entry e;
    e.copyId = QString::fromLatin1(copy);
    e.kind = QString::fromLatin1(kind);
    if (day) e.day = QString::fromLatin1(day);
    e.amountCents = amount;
    e.feesCents = fees;
    e.shippingCents = shipping;
    return e;
}

// Toy 1 at $12.00, toy 2 at $7.00, the rest without a market price.
store::SlotRecords Toys() {
    store::SlotRecords toys;
    for (int i = 0; i < store::ChecklistSlots; ++i)
        toys[size_t(i)] = Toy(QStringLiteral("Toy %1").arg(i + 1));
    toys[0].ItemName.set(QStringLiteral("  Ally  "));
    toys[0].MarketPrice = 12;
    toys[1].MarketPrice = 7;
    toys[2].MarketPrice = -3; // shown as no price
    return toys;
}

// a: toy 1 kept, bought for $10.00 with $0.50 fees and $3.00 shipping, worth its market price;
// b: toy 4 for sale, nothing known; c: toy 3 sold, bought for $5.00, sold for $20.00 less $2.00;
// d: toy 3 sold for an amount not known; e: toy 2 lost; f: toy 1 deleted; g: toy 1 for trade,
// valued at $30.00; h: toy 130, kept.
QList<Copy> Copies() {
    QList<Copy> copies{MakeCopy("a", 1, "kept", "2024-01-01T00:00:00Z"),
                       MakeCopy("b", 4, "for sale", "2024-01-02T00:00:00Z"),
                       MakeCopy("c", 3, "sold", "2024-01-03T00:00:00Z"),
                       MakeCopy("d", 3, "sold", "2024-01-04T00:00:00Z"),
                       MakeCopy("e", 2, "lost", "2024-01-05T00:00:00Z"),
                       MakeCopy("f", 1, "kept", "2024-01-06T00:00:00Z", true),
                       MakeCopy("g", 1, "for trade", "2024-01-07T00:00:00Z"),
                       MakeCopy("h", 130, "kept", "2024-01-08T00:00:00Z")};
    copies[0].condition = QStringLiteral("mint, with \"tags\"");
    copies[0].hangTagGen = 4;
    copies[0].tushTagGen = 0;
    copies[0].tagProtector = true;
    copies[0].note = QStringLiteral("=SUM(A1)");
    copies[6].location = QStringLiteral("shelf 2");
    return copies;
}

QList<Entry> Entries() {
    return {MakeEntry("a", "bought", "2024-01-05", 1000, 50, 300),
            MakeEntry("c", "bought", nullptr, 500),
            MakeEntry("c", "sold", "2025-02-01", 2000, 200),
            MakeEntry("d", "sold", "2025-03-01", std::nullopt),
            MakeEntry("e", "valued", "2024-06-01", 700),
            MakeEntry("f", "bought", "2024-01-06", 99900),
            MakeEntry("g", "valued", "2025-05-05", 3000)};
}

} // namespace

Photo MakePhoto(const char* id, int toy, std::optional<QString> copy, const char* role,
                bool deleted = false) {
    Photo p;
    p.id = QString::fromLatin1(id);
    p.toy = toy;
    p.copyId = copy;
    p.role = QString::fromLatin1(role);
    p.sha256 = QString(64, u'a');
    p.ext = QStringLiteral("jpg");
    p.deleted = deleted;
    return p;
}

// a has two photos and one removed, g one; toy 1 itself has one, which is no copy's.
QList<Photo> Photos() {
    return {MakePhoto("p1", 1, QStringLiteral("a"), "toy front"),
            MakePhoto("p2", 1, QStringLiteral("a"), "tush tag"),
            MakePhoto("p3", 1, QStringLiteral("a"), "flaw", true),
            MakePhoto("p4", 1, QStringLiteral("g"), "toy back"),
            MakePhoto("p5", 1, std::nullopt, "toy front")};
}

class CopiesReportTest : public QObject {
    Q_OBJECT
  private slots:
    void theSummaryOfTheCopies() {
        CopiesSummary want;
        want.owned = 4;          // a, b, g, h
        want.forSaleOrTrade = 2; // b, g
        want.sold = 2;           // c, d
        want.paidOwned = 1350;   // a's alone is known
        want.valueOwned = 4200;  // a at $12.00 and g at $30.00; b and h have no price
        want.soldFor = 1800;     // c
        want.gain = 1300;        // c: $18.00 less $5.00
        want.ownedWithoutPaid = 3;
        want.ownedWithoutValue = 2;
        want.soldWithoutEither = 1; // d
        QCOMPARE(SummarizeCopies(Copies(), Entries(), Toys()), want);
        // Nothing at all: nothing known, never 0.00.
        const CopiesSummary none = SummarizeCopies({}, {}, Toys());
        QCOMPARE(none.owned, 0);
        QVERIFY(!none.paidOwned && !none.valueOwned && !none.soldFor && !none.gain);
    }

    void theCopiesAsCsv() {
        const QByteArray csv = CopiesCsv(Copies(), Entries(), Photos(), Toys(), true);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        const QStringList want{
            QStringLiteral("number,series,name,copy,status,condition,hang tag,tush tag,tag "
                           "protector,variation,error,location,bought on,paid,sold on,sold "
                           "for,value,valued on,photos,note"),
            // Toy 1's copies: a is its first, g its third (the deleted f was its second).
            QStringLiteral("1,Beanie Collection,Ally,1,kept,\"mint, with \"\"tags\"\"\",4,0,yes,"
                           ",,,2024-01-05,13.50,,,12.00,,2,'=SUM(A1)"),
            QStringLiteral("1,Beanie Collection,Ally,3,for trade,,,,no,,,shelf "
                           "2,,,,,30.00,2025-05-05,1,"),
            QStringLiteral("2,Beanie Collection,Toy 2,1,lost,,,,no,,,,,,,,7.00,2024-06-01,0,"),
            QStringLiteral("3,Beanie Collection,Toy 3,1,sold,,,,no,,,,,5.00,2025-02-01,18.00,,,0,"),
            QStringLiteral("3,Beanie Collection,Toy 3,2,sold,,,,no,,,,,,2025-03-01,,,,0,"),
            QStringLiteral("4,Beanie Collection,Toy 4,1,for sale,,,,no,,,,,,,,,,0,"),
            QStringLiteral("130,Teenie Collection,Toy 130,1,kept,,,,no,,,,,,,,,,0,"), QString()};
        QCOMPARE(lines, want);
        QVERIFY(!CopiesCsv({}, {}, {}, Toys()).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(CopiesCsv({}, {}, {}, Toys()).count("\r\n"), 1); // the header alone
    }

    // Against the copies above as a backup had them.
    void whatChangedInTheCopies() {
        QList<Copy> now = Copies();
        QList<Entry> entries = Entries();
        now[0].condition = QStringLiteral("near mint"); // a
        now[1].status = QStringLiteral("sold");         // b, with its sale
        entries << MakeEntry("b", "sold", "2026-12-01", 2500, 100);
        now[3].deleted = true; // d
        entries << MakeEntry("g", "valued", "2026-12-02", 3500);
        now[4].status = QStringLiteral("kept");                    // e, found again
        now[7].updatedAt = QStringLiteral("2026-12-03T00:00:00Z"); // h: written, not changed
        entries[0].updatedAt = QStringLiteral("2026-12-03T00:00:00Z");
        Copy added = MakeCopy("i", 5, "kept", "2026-12-04T00:00:00Z");
        added.condition = QStringLiteral("near mint");
        added.hangTagGen = 3;
        now << added << MakeCopy("j", 6, "kept", "2026-12-05T00:00:00Z");
        const QStringList want{QStringLiteral("Edited copy: Ally copy 1 (condition)"),
                               QStringLiteral("Edited copy: Ally copy 3 (ledger)"),
                               QStringLiteral("Edited copy: Toy 2 copy 1 (status)"),
                               QStringLiteral("Deleted copy: Toy 3 copy 2"),
                               QStringLiteral("Sold: Toy 4 copy 1 for $24.00"),
                               QStringLiteral("Added copy: Toy 5 (near mint, hang tag 3)"),
                               QStringLiteral("Added copy: Toy 6")};
        QCOMPARE(CopyChangeLines(Copies(), Entries(), now, entries, Toys()), want);
        QVERIFY(CopyChangeLines(Copies(), Entries(), Copies(), Entries(), Toys()).isEmpty());
    }

    // A photo added is told with its role, one removed (marked, or gone from the file) too; a
    // photo removed before the backup and one only written again are no change.
    void whatChangedInThePhotos() {
        QList<Photo> now = Photos();
        now[1].deleted = true;                                     // p2
        now[3].updatedAt = QStringLiteral("2026-12-03T00:00:00Z"); // p4: written, not changed
        now.removeAt(4);                                           // p5
        now << MakePhoto("p6", 2, std::nullopt, "receipt")
            << MakePhoto("p7", 1, QStringLiteral("a"), "hang tag inside");
        const QStringList want{QStringLiteral("Added photo: Ally (hang tag inside)"),
                               QStringLiteral("Removed photo: Ally (tush tag)"),
                               QStringLiteral("Removed photo: Ally (toy front)"),
                               QStringLiteral("Added photo: Toy 2 (receipt)")};
        QCOMPARE(PhotoChangeLines(Photos(), now, Toys()), want);
        QVERIFY(PhotoChangeLines(Photos(), Photos(), Toys()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CopiesReportTest)
#include "tst_copiesreport.moc"
