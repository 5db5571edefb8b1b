// The collection without a window: what the pane shows of a record and what it packs back, the
// tick of a slot, saves, browsing and the checklist's read.
#include "CollectionFixture.h"

#include "store/Conversions.h"
#include "store/Messages.h"
#include "store/PaneValues.h"

#include <QtTest>

#include <cerrno>

#include <cmath>
#include <functional>

using namespace store;

// The table of stored records below passes this type through QVariant, which needs it registered.
// The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(store::CollectionRecord)

namespace {

// Starts from an ordinary toy and applies the change, so a test states just the fields that matter
// to it.
CollectionRecord With(const std::function<void(CollectionRecord&)>& change) {
    CollectionRecord r = Toy(QStringLiteral("Ally"));
    change(r);
    return r;
}

const ColourTexts Scheme{QStringLiteral("7208960"), QStringLiteral("16752640"),
                         QStringLiteral("65535"), QStringLiteral("16711935")};

// Every change the program writes, by record number, and the slots whose name, tick or retired
// mark changed, as the collection reports them.
struct Written {
    QList<qint32> records;
    QList<int> slotsShown;
    // Signals are collected from construction on, so what the fixture did while starting is not in
    // the lists. The connections hold this object's address and last as long as the collection, so
    // it must not be copied or moved, nor destroyed while writes can still come.
    explicit Written(Collection& c) {
        QObject::connect(&c, &Collection::recordWritten, [this](qint32 n) { records << n; });
        QObject::connect(&c, &Collection::slotChanged, [this](int n) { slotsShown << n; });
    }
};

// Record 1 under test between two ordinary ones.
struct ThreeRecords : CollectionFixture {
    // The neighbours let a test notice a write that lands in the wrong record, and give it other
    // slots to tick or show.
    explicit ThreeRecords(const CollectionRecord& first)
        : CollectionFixture({first, Toy(QStringLiteral("Baldy")), Toy(QStringLiteral("Batty"))}) {}
};

} // namespace

// Most tests follow one path: a fixture writes a data file, ShowRecord fills a pane, the test
// edits the pane, SaveIfChanged or Tick writes, and the file's bytes are read back. Comparing with
// the file, rather than with the collection's memory, shows what was really stored.
class CollectionTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // ShowValues is called directly on a record, so this covers the turning of fields into texts
    // without a file or a collection.
    void whatThePaneShows() {
        const PaneValues v = ShowValues(ShownToy());
        QCOMPARE(v.name, QStringLiteral("Ally"));
        QCOMPARE(v.animal, QStringLiteral("Bear"));
        QCOMPARE(v.styleNumber, QStringLiteral("4032"));
        QCOMPARE(v.birthday, QStringLiteral("12/19/95"));
        QCOMPARE(v.paidPrice, QStringLiteral("$1,234.50"));
        QCOMPARE(v.marketPrice, QString()); // not above 0
        QCOMPARE(v.poem, QStringLiteral("a\r\nb"));
        // The tick is passed on as its stored number; 2 is the grey state and must not be
        // flattened to 1.
        QCOMPARE(v.gotIt, 2);
        QCOMPARE(v.retired, 1);
        // The marker for no birthday shows as an empty box, not as the date that its number would
        // give.
        QCOMPARE(ShowValues(With([](auto& r) { r.Birthday = MissingBirthday; })).birthday,
                 QString());
    }

    // A box typed into, and the field that the save makes of it; "kept" is a typing that
    // cannot be read, which leaves the stored value.
    void savingTypedTexts_data() {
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
        // The typed name has 16 characters; the last one is dropped without being reported as
        // unreadable.
        QTest::newRow("name cut to 15") << "name"
                                        << "Teddy Cranberry!"
                                        << "Teddy Cranberry";
        // style numbers
        QTest::newRow("style") << "style"
                               << "4100"
                               << "4100";
        // The half does not go up: 4100.5 becomes 4100, not 4101.
        QTest::newRow("style rounds") << "style"
                                      << "4100.5"
                                      << "4100";
        // 4294967296 is 2 to the power of 32. A style number that cannot be used becomes 0 and is
        // not reported, unlike a price or birthday, which keeps its stored value.
        QTest::newRow("style beyond 32 bits") << "style"
                                              << "4294967296"
                                              << "0";
        QTest::newRow("style not numeric") << "style"
                                           << "n/a"
                                           << "0";
        // prices: the United States forms, and what is no price
        QTest::newRow("paid as shown") << "paid"
                                       << "$1,234.50"
                                       << "1234.5";
        QTest::newRow("paid plain") << "paid"
                                    << "12.5"
                                    << "12.5";
        QTest::newRow("paid with thousands") << "paid"
                                             << "1,250.00"
                                             << "1250";
        // Parentheses mean a negative amount, as in accounts, with or without a full pair of
        // decimals.
        QTest::newRow("paid in parentheses") << "paid"
                                             << "(12.5)"
                                             << "-12.5";
        QTest::newRow("paid negative as shown") << "paid"
                                                << "(5.00)"
                                                << "-5";
        // Prices are rounded to four decimals: 0.123456 becomes 0.1235, because the digits after
        // the fourth place are 56.
        QTest::newRow("paid to four places") << "paid"
                                             << "0.123456"
                                             << "0.1235";
        // A comma is read by what follows it. Two final digits make it a decimal comma, three
        // digits before the point make it a thousands mark as in 1,250.00, and 1,25.00 fits
        // neither form.
        QTest::newRow("paid with a decimal comma") << "paid"
                                                   << "12,50"
                                                   << "12.5";
        QTest::newRow("paid in words is kept") << "paid"
                                               << "ten dollars"
                                               << "kept";
        QTest::newRow("paid with a stray comma is kept") << "paid"
                                                         << "1,25.00"
                                                         << "kept";
        // This is a well-formed number, yet one outside the range is treated like a typing that
        // cannot be read.
        QTest::newRow("paid beyond the currency range is kept") << "paid"
                                                                << "1e16"
                                                                << "kept";
        // An emptied price is an edit to 0, not an unreadable typing. The record starts with a
        // market price of 5, so there is a real change to write.
        QTest::newRow("market emptied") << "market"
                                        << ""
                                        << "0";
        // birthdays
        QTest::newRow("february 30 is kept") << "birthday"
                                             << "2/30/96"
                                             << "kept";
        // Emptying the box stores the marker for no birthday, the reverse of how that marker is
        // shown.
        QTest::newRow("birthday emptied") << "birthday"
                                          << "" << QString::number(MissingBirthday);
        // Two-digit years are split between centuries: this row and the next place the border
        // somewhere after 25 and no later than 45.
        QTest::newRow("25 is 2025") << "birthday"
                                    << "7/4/25" << QString::number(*DayOfDate(QDate(2025, 7, 4)));
        QTest::newRow("45 is 1945") << "birthday"
                                    << "7/4/45" << QString::number(*DayOfDate(QDate(1945, 7, 4)));
        // The date exists in 2000 but not in 1900, which was no leap year, so 00 has to mean 2000.
        QTest::newRow("2/29/00") << "birthday"
                                 << "2/29/00" << QString::number(*DayOfDate(QDate(2000, 2, 29)));
    }
    // One box of an otherwise untouched pane is changed, then the pane is saved and the stored
    // field is read back as text.
    void savingTypedTexts() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // 2.675 has more decimals than the pane shows. A kept price must therefore stay the stored
        // number itself and not be read back from the shown text.
        ThreeRecords f(With([](auto& r) {
            r.MarketPrice = 5;
            r.PaidPrice = 2.675;
        }));
        const CollectionRecord before = f.record(1);
        PaneValues pane = *f.core->ShowRecord(1);
        // The pointer leads into the pane, so assigning through it edits that box. Any name not
        // listed falls through to the birthday, so a new field needs its own branch here.
        QString* box = field == "poem"     ? &pane.poem
                       : field == "name"   ? &pane.name
                       : field == "style"  ? &pane.styleNumber
                       : field == "paid"   ? &pane.paidPrice
                       : field == "market" ? &pane.marketPrice
                                           : &pane.birthday;
        *box = typed;
        const SaveResult result = f.core->SaveIfChanged(f.core->CurrentRecord(), pane);
        const bool kept = stored == u"kept";
        QCOMPARE(FieldAsText(f.record(1), field), kept ? FieldAsText(before, field) : stored);
        // The list of unreadable boxes is checked in every row, so a typing that is accepted must
        // not be reported either.
        QCOMPARE(result.unreadable.size(), kept ? 1 : 0);
        if (kept) {
            // The unreadable box was the sole edit, so nothing is left to write. The result is
            // Unchanged rather than Failed, and the list tells which box was at fault.
            QCOMPARE(result.kind, SaveResult::Unchanged);
            QCOMPARE(f.file().left(600), ScratchDir::recordBytes(before));
            QCOMPARE(result.unreadable[0],
                     field == "paid" ? PaneField::PaidPrice : PaneField::Birthday);
        }
    }

    // One field is edited in a record full of values that would not survive a trip through the
    // pane's texts. The save has to write the edited field and carry the others over from the
    // stored record.
    void aSaveWritesTheEditedFieldsAndNoOtherByte() {
        // Bytes the pane cannot show as they are: a name with spaces before it, a price of more
        // decimals than cents, a price that is no number, a grey tick, Reserved, odd colour texts
        // and a zero byte in the poem's padding.
        CollectionRecord odd = With([](auto& r) {
            r.ItemName.set(QStringLiteral("  Ally"));
            r.PaidPrice = 2.675;
            // A NaN is not equal even to itself, so comparing this field by value would find a
            // change every time.
            r.MarketPrice = std::nan("");
            r.RetiredFlag = 2;
            r.Reserved = 3;
            r.Birthday = 1; // a birthday the pane shows in its own way
            r.BackColorText.set(QStringLiteral("x"));
        });
        QByteArray bytes = ScratchDir::recordBytes(odd);
        // The poem takes bytes 56 to 555 of the record, so this is its last one. It is set in the
        // raw bytes, after the record has been laid out.
        bytes[56 + 499] = '\0';
        // The start is held back so that the file can be put in place first with exactly these
        // bytes.
        CollectionFixture f(CollectionFixture::NotStarted);
        // The answer has to be scripted before start, because an unscripted box fails the test. No
        // keeps the file at its two records.
        f.prompt.always(QStringLiteral("Add the missing toys"), Answer::No);
        ScratchDir::write(QStringLiteral("beanie.ty"),
                          bytes + ScratchDir::recordBytes(Toy(QStringLiteral("Baldy"))));
        QVERIFY(f.start());
        PaneValues pane = *f.core->ShowRecord(1);
        pane.animal = QStringLiteral("Croc");
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), pane).kind, SaveResult::Written);
        QByteArray expected = bytes;
        // The animal's 15 bytes begin at offset 17. The replacement is padded to the same length,
        // so the bytes after it stay where they were.
        expected.replace(17, 15, "Croc           ");
        QCOMPARE(f.file().left(600), expected);
    }

    // The pane is filled before the scheme is written, and saved after it. The save has to build
    // on the record as it now is; going back to the copy from when it was shown would undo the new
    // colours.
    void aSaveKeepsWhatTheProgramWroteSinceTheRecordWasShown() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        PaneValues pane = *f.core->ShowRecord(1);
        const ColourTexts scheme{QStringLiteral(" 255"), QStringLiteral(" 1"), QStringLiteral(" 2"),
                                 QStringLiteral(" 3")};
        QCOMPARE(f.core->StoreScheme(scheme).kind, SaveResult::Written);
        pane.name = QStringLiteral("Allie");
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), pane).kind, SaveResult::Written);
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Allie"));
        QCOMPARE(f.record(1).BackColorText.text(), QStringLiteral(" 255      "));
    }

    // The scheme is shared by the whole collection but is kept in the first record's colour
    // fields, so the other records must not change by a byte.
    void theSchemeIsStoredInRecordOneAlone() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        const QByteArray before = f.file();
        const ColourTexts scheme{QStringLiteral(" 7208960"), QStringLiteral(" 16752640"),
                                 QStringLiteral(" 65535"), QStringLiteral(" 5")};
        Written reported(*f.core);
        const SaveResult result = f.core->StoreScheme(scheme);
        QCOMPARE(result.kind, SaveResult::Written);
        // The write is announced for record 1, but no slot is, since name, tick and retired mark
        // are the same as before.
        QCOMPARE(reported.records, QList<qint32>{1});
        QCOMPARE(reported.slotsShown, QList<int>{}); // nothing the checklist shows
        QVERIFY(result.change);
        QCOMPARE(result.change->record, 1);
        QByteArray expected = before;
        // The four colour texts fill the record's last 40 bytes, from 560 to 599, ten for each, in
        // the order of ColourTexts.
        expected.replace(560, 40,
                         QByteArray(" 7208960  ") + " 16752640 " + " 65535    " + " 5        ");
        QCOMPARE(f.file(), expected);
        // The scheme was handed over unpadded and comes back padded to ten characters. The repeat
        // below must still count as the same scheme, so padding may not decide whether there is a
        // change.
        QCOMPARE(*f.core->StoredScheme(),
                 (ColourTexts{QStringLiteral(" 7208960  "), QStringLiteral(" 16752640 "),
                              QStringLiteral(" 65535    "), QStringLiteral(" 5        ")}));
        // The same scheme again writes nothing.
        QCOMPARE(f.core->StoreScheme(scheme).kind, SaveResult::Unchanged);
    }

    // Snapshot and buffer must both move to the record shown; with a stale snapshot, a later save
    // would be measured against the wrong record.
    void showingARecordRenewsTheSnapshot() {
        ThreeRecords f(Toy(QStringLiteral("Ally"), 1));
        const auto shown = f.core->ShowRecord(2);
        QVERIFY(shown);
        QCOMPARE(shown->name, QStringLiteral("Baldy"));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(2)));
        QVERIFY(f.core->RecordBuffer().sameBytes(f.record(2)));
    }

    void savingWritesOnlyAChange() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        PaneValues pane = *f.core->ShowRecord(1);
        const QByteArray before = f.file();
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), pane).kind, SaveResult::Unchanged);
        QCOMPARE(f.file(), before);
        pane.name = QStringLiteral("Ally   "); // trailing spaces are padding
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), pane).kind, SaveResult::Unchanged);
        QCOMPARE(f.file(), before);
        // The pane is filled afresh, so the animal is the one edit in the save that follows.
        pane = *f.core->ShowRecord(1);
        pane.animal = QStringLiteral("Alligator");
        const SaveResult saved = f.core->SaveIfChanged(f.core->CurrentRecord(), pane);
        QCOMPARE(saved.kind, SaveResult::Written);
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Alligator"));
        QVERIFY(f.core->Snapshot().sameBytes(f.record(1))); // the snapshot follows the file
        QCOMPARE(f.record(2).ItemName.trimmed(), QStringLiteral("Baldy"));
        // The change carries the record's bytes before and after, to be taken back exactly.
        QVERIFY(saved.change);
        QCOMPARE(saved.change->record, 1);
        // All 600 bytes are compared, not field by field, because taking a change back exactly
        // depends on padding and odd values too.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(saved.change->before.data()), 600),
                 before.left(600));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(saved.change->after.data()), 600),
                 f.file().left(600));
        // Saved once, the same pane is no change again.
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), pane).kind, SaveResult::Unchanged);
    }

    void aPaneThatHoldsTheRecordInItsOwnWayIsNoEdit() {
        // A poem's lone line feed or carriage return comes back from the box as CR LF, and a
        // name longer than the box holds comes back cut: what the box holds once the record is
        // in it is the measure of an edit.
        for (const char* poem : {"a\nb", "a\rb", "a\r\r\nb"}) {
            ThreeRecords f(With([&](auto& r) {
                r.Poem.set(QString::fromLatin1(poem));
                r.ItemName.set(QStringLiteral("A name of 15 ch"));
            }));
            PaneValues pane = *f.core->ShowRecord(1);
            // The three steps copy what a text box does to line breaks, and their order matters.
            // Pairs are joined first, so that CR LF does not become two breaks; then lone CRs turn
            // into LFs, and at last every LF becomes CR LF. The third poem goes from CR CR LF to
            // CR LF, then LF LF, then CR LF CR LF.
            pane.poem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            pane.poem.replace(u'\r', u'\n');
            pane.poem.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            const QByteArray before = f.file();
            QCOMPARE(f.core->SaveIfChanged(1, pane).kind, SaveResult::Unchanged);
            QCOMPARE(f.file(), before);
            // A real edit on top of the changed line breaks must still be noticed, so the
            // tolerance may not hide typed text.
            pane.poem += u'!';
            QCOMPARE(f.core->SaveIfChanged(1, pane).kind, SaveResult::Written);
        }
    }

    void aFailedSaveIsHandedBackWithTheFileAndTheReason() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        PaneValues pane = *f.core->ShowRecord(1);
        pane.name = QStringLiteral("Allie");
        faults::Plan plan;
        // With a budget of zero bytes, the first write fails as if the disk were full. The plan
        // takes effect after the fixture has written its file and the record has been shown.
        plan.writeBudget = 0;
        faults::Scope scope(plan);
        const SaveResult result = f.core->SaveIfChanged(f.core->CurrentRecord(), pane);
        QCOMPARE(result.kind, SaveResult::Failed);
        const QString said = Describe(result.failure).text;
        // The message has to name the record, the file's full path and the system's own reason, so
        // that the user can tell what was not saved and why.
        QVERIFY2(said.contains(QStringLiteral("Record 1")), qPrintable(said));
        QVERIFY(said.contains(f.dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(said.contains(SystemReason(ENOSPC)));
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Ally"));
    }

    // A tick of slot 2: record 2 as it was stored, and the box as it is after the click.
    void aTickStoresTheSlotAtOnce_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("gotIt");
        QTest::addColumn<bool>("written");
        QTest::newRow("tick") << 0 << true << 1 << true;
        // Clicking a grey box gives a plain tick: the stored 2 becomes 1.
        QTest::newRow("tick a grey box") << 2 << true << 1 << true;
        QTest::newRow("untick") << 1 << false << 0 << true;
        QTest::newRow("untick a grey toy") << 2 << false << 0 << true;
        // The box already matches the stored flag, so nothing is written and neither signal is
        // sent.
        QTest::newRow("already got") << 1 << true << 1 << false;
    }
    // A tick goes straight to the file while the pane shows another record. It must disturb
    // neither that record's snapshot nor its pending edits.
    void aTickStoresTheSlotAtOnce() {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(int, gotIt);
        QFETCH(bool, written);
        CollectionRecord second = Toy(QStringLiteral("Baldy"));
        second.GotIt = qint16(stored);
        CollectionFixture f({Toy(QStringLiteral("Ally")), second, Toy(QStringLiteral("Batty"))});
        const QByteArray before = f.file();
        // Listening begins before ShowRecord, so a write or slot report caused by merely showing a
        // record would fail the test as well.
        Written reported(*f.core);
        f.core->ShowRecord(1); // the pane shows another record
        // This copy is the measure for the snapshot after the tick.
        const CollectionRecord shown = f.core->Snapshot();
        const SaveResult result = f.core->Tick(2, ticked);
        QCOMPARE(reported.records, written ? QList<qint32>{2} : QList<qint32>{});
        QCOMPARE(reported.slotsShown, written ? QList<int>{2} : QList<int>{});
        QCOMPARE(result.kind, written ? SaveResult::Written : SaveResult::Unchanged);
        QCOMPARE(f.record(2).GotIt, qint16(gotIt));
        QCOMPARE(f.record(1).GotIt, qint16(0));
        // The record shown, and what counts as its edits, stay as they were.
        QCOMPARE(f.core->CurrentRecord(), 1);
        QVERIFY(f.core->Snapshot().sameBytes(shown));
        // Slot 2 is the one toy that can be got here, so the count is 1 or 0. In the row without a
        // write it was got from the start, which gives 1.
        QCOMPARE(f.core->GotCount(), written ? (ticked ? 1 : 0) : 1);
        // Nothing but the flag's two bytes.
        QByteArray expected = before;
        // Record 2 starts at byte 600 and its flag at 556 within it, so byte 1156 is the low byte
        // of a little-endian 16-bit number. The high byte is 0 for the values 0 to 2 and needs no
        // change.
        expected[600 + 556] = char(gotIt);
        QCOMPARE(f.file(), expected);
    }

    // These values would change or be refused if the record were rebuilt from what the pane shows.
    // A tick must leave them alone.
    void aTickChangesNothingButTheFlag_data() {
        QTest::addColumn<CollectionRecord>("stored");
        QTest::newRow("spaces before the name")
            << With([](auto& r) { r.ItemName.set(QStringLiteral("  Ally")); });
        QTest::newRow("more decimals than cents") << With([](auto& r) { r.MarketPrice = 2.675; });
        QTest::newRow("a price that is no number")
            << With([](auto& r) { r.PaidPrice = std::nan(""); });
        QTest::newRow("a huge price") << With([](auto& r) { r.PaidPrice = 1e300; });
        QTest::newRow("a negative price") << With([](auto& r) { r.MarketPrice = -5; });
        QTest::newRow("a birthday the pane cannot show")
            << With([](auto& r) { r.Birthday = 99999999; });
        // Neither value is an ordinary 0 or 1, so a tick that tidied the flags next to it would be
        // noticed.
        QTest::newRow("grey retired, Reserved") << With([](auto& r) {
            r.RetiredFlag = 2;
            r.Reserved = 3;
        });
    }
    void aTickChangesNothingButTheFlag() {
        QFETCH(CollectionRecord, stored);
        ThreeRecords f(stored);
        const QByteArray before = f.file();
        {
            // Nothing but what changes of the flag's two bytes is written.
            faults::Scope counting(faults::Plan{});
            // Going from 0 to 1 changes the flag's low byte alone. One byte is therefore enough,
            // and two are allowed for a write of the whole flag.
            QCOMPARE(f.core->Tick(1, true).kind, SaveResult::Written);
            QVERIFY(faults::Written() >= 1 && faults::Written() <= 2);
        }
        // The full file is compared with a copy in which one byte differs, so the neighbouring
        // records are checked too.
        QByteArray expected = before;
        expected[556] = 1;
        QCOMPARE(f.file(), expected);
    }

    // The tick fails on a full disk. The flag in the file stays 0, and the count of toys got must
    // follow the file and not the click.
    void aTickThatCannotBeWrittenShowsWhatTheFileHolds() {
        ThreeRecords f(Toy(QStringLiteral("Ally")));
        faults::Plan plan;
        plan.writeBudget = 0;
        faults::Scope scope(plan);
        const SaveResult result = f.core->Tick(3, true);
        QCOMPARE(result.kind, SaveResult::Failed);
        QVERIFY(Describe(result.failure).text.contains(QStringLiteral("Record 3")));
        QCOMPARE(f.record(3).GotIt, qint16(0));
        QCOMPARE(f.core->GotCount(), 0);
    }

    void theChecklistIsReadWithACursorOfItsOwn() {
        QList<CollectionRecord> toys = Toys(10);
        // List and checklist both count from 0, so index 3 is record 4, named "Toy 4".
        toys[3].GotIt = 1;
        toys[4].RetiredFlag = 1;
        CollectionFixture f(toys);
        // A record away from the start and the end is shown first, so a checklist read that moved
        // the current record or reused its buffer would be seen.
        f.core->ShowRecord(7);
        const CollectionRecord buffer = f.core->RecordBuffer();
        ChecklistState state;
        f.core->ReadChecklist(state);
        QCOMPARE(state[3].name.trimmed(), QStringLiteral("Toy 4"));
        QVERIFY(state[3].got() && !state[3].isRetired());
        QVERIFY(!state[4].got() && state[4].isRetired());
        QVERIFY(state[10].name.trimmed().isEmpty()); // beyond the end of a short file
        QCOMPARE(f.core->CurrentRecord(), 7);
        QVERIFY(f.core->RecordBuffer().sameBytes(buffer));
        // Showing record 7 made buffer and snapshot alike, so one saved copy serves to check both.
        QVERIFY(f.core->Snapshot().sameBytes(buffer));
    }

    // Without an open file, showing gives an empty result, and saving or ticking reports Unchanged
    // rather than a failure, so callers need not check first whether a file is open.
    void nothingHappensWithoutAnOpenFile() {
        Collection closed;
        QVERIFY(!closed.ShowRecord(1));
        QCOMPARE(closed.SaveIfChanged(1, PaneValues{}).kind, SaveResult::Unchanged);
        QCOMPARE(closed.Tick(1, true).kind, SaveResult::Unchanged);
        ScriptedPrompt prompt;
        // This Keeper is never started, so it has no data file to rewrite; the rewrite still ends
        // as Done, and no message box is scripted for it.
        Keeper none(QDir::tempPath(), prompt);
        QCOMPARE(none.RewriteDataFile().kind, ExitOutcome::Kind::Done);
    }
};

// No window is needed, so this main creates the application object without the GUI and the tests
// can run where there is no display.
QTEST_GUILESS_MAIN(CollectionTest)
#include "tst_collection.moc"
