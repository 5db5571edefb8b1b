// The collection without a window: what the pane shows of a record and what it packs back, the
// tick of a slot, saves, browsing and the checklist's read.
#include "CollectionFixture.h"

#include "store/Conversions.h"
#include "store/PaneValues.h"

#include <QtTest>

#include <cerrno>

#include <cmath>
#include <functional>

using namespace store;

Q_DECLARE_METATYPE(store::CollectionRecord)

namespace {

CollectionRecord With(const std::function<void(CollectionRecord&)>& change) {
    CollectionRecord r = Toy(QStringLiteral("Ally"));
    change(r);
    return r;
}

const ColourTexts Scheme{QStringLiteral("7208960"), QStringLiteral("16752640"),
                         QStringLiteral("65535"), QStringLiteral("16711935")};

// Record 1 under test between two ordinary ones.
struct ThreeRecords : CollectionFixture {
    explicit ThreeRecords(const CollectionRecord& first)
        : CollectionFixture({first, Toy(QStringLiteral("Baldy")), Toy(QStringLiteral("Batty"))}) {}
};

} // namespace

class CollectionTest : public QObject {
    Q_OBJECT
  private slots:
    void whatThePaneShows() {
        const PaneValues v = ShowValues(ShownToy());
        QCOMPARE(v.name, QStringLiteral("Ally"));
        QCOMPARE(v.animal, QStringLiteral("Bear"));
        QCOMPARE(v.styleNumber, QStringLiteral("4032"));
        QCOMPARE(v.birthday, QStringLiteral("12/19/95"));
        QCOMPARE(v.paidPrice, QStringLiteral("$1,234.50"));
        QCOMPARE(v.marketPrice, QString()); // not above 0
        QCOMPARE(v.poem, QStringLiteral("a\r\nb"));
        QCOMPARE(v.gotIt, 2);
        QCOMPARE(v.retired, 1);
        QCOMPARE(ShowValues(With([](auto& r) { r.Birthday = MissingBirthday; })).birthday,
                 QString());
    }

    // A box typed into, and the field that the pack makes of it.
    void packingTypedTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // texts
        QTest::newRow("poem line breaks") << "poem"
                                          << "new poem\r\nline"
                                          << "new poem\r\nline";
        QTest::newRow("name") << "name"
                              << "Allie"
                              << "Allie";
        QTest::newRow("name cut to 15") << "name"
                                        << "Teddy Cranberry!"
                                        << "Teddy Cranberry";
        // style numbers
        QTest::newRow("style") << "style"
                               << "4100"
                               << "4100";
        QTest::newRow("style rounds") << "style"
                                      << "4100.5"
                                      << "4100";
        QTest::newRow("style beyond 32 bits") << "style"
                                              << "4294967296"
                                              << "0";
        QTest::newRow("style not numeric") << "style"
                                           << "n/a"
                                           << "0";
        // prices
        QTest::newRow("paid as shown") << "paid"
                                       << "$1,234.50"
                                       << "1234.5";
        QTest::newRow("paid in parentheses") << "paid"
                                             << "(12.5)"
                                             << "-12.5";
        QTest::newRow("paid to four places") << "paid"
                                             << "0.123456"
                                             << "0.1235";
        QTest::newRow("paid beyond the currency range") << "paid"
                                                        << "1e16"
                                                        << "0";
        QTest::newRow("market emptied") << "market"
                                        << ""
                                        << "0";
        // birthdays
        QTest::newRow("february 30") << "birthday"
                                     << "2/30/96" << QString::number(MissingBirthday);
        QTest::newRow("25 is 2025") << "birthday"
                                    << "7/4/25" << QString::number(*DayOfDate(QDate(2025, 7, 4)));
        QTest::newRow("45 is 1945") << "birthday"
                                    << "7/4/45" << QString::number(*DayOfDate(QDate(1945, 7, 4)));
        QTest::newRow("2/29/00") << "birthday"
                                 << "2/29/00" << QString::number(*DayOfDate(QDate(2000, 2, 29)));
    }
    void packingTypedTexts() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const CollectionRecord shown = With([](auto& r) { r.MarketPrice = 5; });
        PaneValues pane = ShowValues(shown);
        QString* box = field == "poem"     ? &pane.poem
                       : field == "name"   ? &pane.name
                       : field == "style"  ? &pane.styleNumber
                       : field == "paid"   ? &pane.paidPrice
                       : field == "market" ? &pane.marketPrice
                                           : &pane.birthday;
        *box = typed;
        const CollectionRecord r = PackValues(pane, Scheme, shown);
        QCOMPARE(FieldAsText(r, field), stored);
    }

    void packingKeepsReservedAndTakesTheRegisters() {
        const CollectionRecord shown = With([](auto& r) {
            r.Reserved = 7;
            r.BackColorText.set(QStringLiteral("1"));
        });
        const CollectionRecord packed = PackValues(ShowValues(shown), Scheme, shown);
        QCOMPARE(packed.Reserved, qint16(7));
        QCOMPARE(packed.BackColorText.text(), QStringLiteral("7208960   "));
        // The colour fields take no part in the change test.
        QVERIFY(!DiffersForSave(packed, shown));
    }

    void theSaveTestWeighsEveryPaneField_data() {
        QTest::addColumn<CollectionRecord>("changed");
        QTest::newRow("name") << With([](auto& r) { r.ItemName.set(QStringLiteral("Allie")); });
        QTest::newRow("animal") << With([](auto& r) { r.Animal.set(QStringLiteral("Cat")); });
        QTest::newRow("reserved") << With([](auto& r) { r.Reserved = 1; });
        QTest::newRow("style") << With([](auto& r) { r.StyleNumber = 1; });
        QTest::newRow("birthday") << With([](auto& r) { r.Birthday = 1; });
        QTest::newRow("paid") << With([](auto& r) { r.PaidPrice = 1; });
        QTest::newRow("market") << With([](auto& r) { r.MarketPrice = 1; });
        QTest::newRow("poem") << With([](auto& r) { r.Poem.set(QStringLiteral("x")); });
        QTest::newRow("got it") << With([](auto& r) { r.GotIt = 1; });
        QTest::newRow("retired") << With([](auto& r) { r.RetiredFlag = 1; });
    }
    void theSaveTestWeighsEveryPaneField() {
        QFETCH(CollectionRecord, changed);
        QVERIFY(DiffersForSave(changed, Toy(QStringLiteral("Ally"))));
        QVERIFY(!DiffersForSave(Toy(QStringLiteral("Ally")), Toy(QStringLiteral("Ally"))));
    }

    void showingARecordRenewsTheSnapshot() {
        ThreeRecords f(Toy(QStringLiteral("Ally"), 1));
        f.core->SetCurrentRecord(2);
        const auto shown = f.core->ShowRecord();
        QVERIFY(shown);
        QCOMPARE(shown->name, QStringLiteral("Baldy"));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(2)));
        QVERIFY(f.core->RecordBuffer().sameBytes(f.record(2)));
    }

    void savingWritesOnlyAChange() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        f.core->SetCurrentRecord(1);
        PaneValues pane = *f.core->ShowRecord();
        const QByteArray before = f.file();
        QCOMPARE(f.core->SaveIfChanged(pane, Scheme).kind, SaveResult::Unchanged);
        QCOMPARE(f.file(), before);
        f.core->MarkPaneEdited();
        pane.name = QStringLiteral("Ally   "); // trailing spaces are padding
        QCOMPARE(f.core->SaveIfChanged(pane, Scheme).kind, SaveResult::Unchanged);
        pane = *f.core->ShowRecord();
        pane.animal = QStringLiteral("Alligator");
        QCOMPARE(f.core->SaveIfChanged(pane, Scheme).kind, SaveResult::Unchanged); // not the user's edit
        f.core->MarkPaneEdited();
        QCOMPARE(f.core->SaveIfChanged(pane, Scheme).kind, SaveResult::Written);
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Alligator"));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(1))); // the snapshot follows the file
        QCOMPARE(f.record(2).ItemName.trimmed(), QStringLiteral("Baldy"));
    }

    void aFailedSaveIsHandedBackWithTheFileAndTheReason() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        f.core->SetCurrentRecord(1);
        PaneValues pane = *f.core->ShowRecord();
        pane.name = QStringLiteral("Allie");
        f.core->MarkPaneEdited();
        faults::Plan plan;
        plan.writeBudget = 0;
        faults::Scope scope(plan);
        const SaveResult result = f.core->SaveIfChanged(pane, Scheme);
        QCOMPARE(result.kind, SaveResult::Failed);
        QVERIFY2(result.message.contains(QStringLiteral("Record 1")), qPrintable(result.message));
        QVERIFY(result.message.contains(f.dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(result.message.contains(SystemReason(ENOSPC)));
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Ally"));
    }

    void browsingWraps() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        f.core->SetCurrentRecord(1);
        f.core->Previous();
        QCOMPARE(f.core->CurrentRecord(), 3);
        f.core->Next();
        QCOMPARE(f.core->CurrentRecord(), 1);
        f.core->Next();
        QCOMPARE(f.core->CurrentRecord(), 2);
    }

    // A tick of slot 2: record 2 as it was stored, and the box as it is after the click.
    void aTickStoresTheSlotAtOnce_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("gotIt");
        QTest::addColumn<bool>("written");
        QTest::newRow("tick") << 0 << true << 1 << true;
        QTest::newRow("tick a grey box") << 2 << true << 1 << true;
        QTest::newRow("untick") << 1 << false << 0 << true;
        QTest::newRow("untick a grey toy") << 2 << false << 0 << true;
        QTest::newRow("already got") << 1 << true << 1 << false;
    }
    void aTickStoresTheSlotAtOnce() {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(int, gotIt);
        QFETCH(bool, written);
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        CollectionRecord second = f.record(2);
        second.GotIt = qint16(stored);
        QCOMPARE(f.core->WriteRecord(2, second), 0);
        const TickResult result = f.core->Tick(2, ticked, Scheme);
        QCOMPARE(f.core->CurrentRecord(), 2);
        QCOMPARE(result.shown.name, QStringLiteral("Baldy"));
        QCOMPARE(result.shown.gotIt, gotIt);
        QCOMPARE(result.save.kind, written ? SaveResult::Written : SaveResult::Unchanged);
        QCOMPARE(f.record(2).GotIt, qint16(gotIt));
        QCOMPARE(f.record(1).GotIt, qint16(0));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(2)));
    }

    void aTickSavesTheRecordAsThePanePacksIt() {
        // What the pane cannot show is packed as it shows it.
        ThreeRecords f(With([](auto& r) {
            r.ItemName.set(QStringLiteral("  Ally"));
            r.MarketPrice = -5;
            r.RetiredFlag = 2;
            r.Reserved = 3;
        }));
        f.core->Tick(1, true, Scheme);
        const CollectionRecord r = f.record(1);
        QCOMPARE(r.GotIt, qint16(1));
        QCOMPARE(r.ItemName.text(), QStringLiteral("Ally           "));
        QCOMPARE(r.MarketPrice, 0.0);
        QCOMPARE(r.RetiredFlag, qint16(2));
        QCOMPARE(r.Reserved, qint16(3));
        QCOMPARE(r.Birthday, 35052);
    }

    void aTickThatCannotBeWrittenShowsWhatTheFileHolds() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        faults::Plan plan;
        plan.writeBudget = 0;
        faults::Scope scope(plan);
        const TickResult result = f.core->Tick(3, true, Scheme);
        QCOMPARE(result.save.kind, SaveResult::Failed);
        QVERIFY(result.save.message.contains(QStringLiteral("Record 3")));
        QCOMPARE(result.shown.gotIt, 0);
        QCOMPARE(f.record(3).GotIt, qint16(0));
    }

    void theChecklistIsReadWithACursorOfItsOwn() {
        QList<CollectionRecord> toys = Toys(10);
        toys[3].GotIt = 1;
        toys[4].RetiredFlag = 1;
        CollectionFixture f(toys);
        f.core->SetCurrentRecord(7);
        f.core->ShowRecord();
        const CollectionRecord buffer = f.core->RecordBuffer();
        ChecklistState state;
        f.core->ReadChecklist(state);
        QCOMPARE(state[3].name.trimmed(), QStringLiteral("Toy 4"));
        QVERIFY(state[3].got() && !state[3].isRetired());
        QVERIFY(!state[4].got() && state[4].isRetired());
        QVERIFY(state[10].name.trimmed().isEmpty()); // beyond the end of a short file
        QCOMPARE(f.core->CurrentRecord(), 7);
        QVERIFY(f.core->RecordBuffer().sameBytes(buffer));
        QVERIFY(f.core->Snapshot().sameBytes(buffer));
    }

    void nothingHappensWithoutAnOpenFile() {
        Collection closed;
        QVERIFY(!closed.ShowRecord());
        QCOMPARE(closed.SaveIfChanged(PaneValues{}, Scheme).kind, SaveResult::Unchanged);
        QCOMPARE(closed.RewriteDataFile(), QString());
    }
};

QTEST_GUILESS_MAIN(CollectionTest)
#include "tst_collection.moc"
