// The checklist: ticks, names, colours and the count, always rebuilt from the file.
#include "FormFixture.h"
#include "colours/ColourScheme.h"

#include <QtTest>

using namespace store;

namespace {
// Drives the checklist with clicks, keys and signals, then compares what the widgets show with the
// core's current record and with the records in the file. Each test has its own FormFixture, on
// the usual toys or on a list the test makes, where list index n is slot n + 1. Two write paths
// are told apart throughout: ticking a slot writes at once and makes that slot the current record,
// while edits in the pane wait until the record is left.
const QColor Foreground = colours::ColourOf(16752640);
const QColor GotIt = colours::ColourOf(65535);
// Got outranks retired: Bessie, who is retired, changes from this colour to GotIt once she is
// ticked. Foreground is for toys that are neither.
const QColor RetiredColour = colours::ColourOf(16711935);

QColor NameColour(const WindowPage& form, int i) {
    // The colour is read apart from the text because a hidden name loses its text but keeps its
    // colour.
    return form.lblDisplay(i)->colour();
}
} // namespace

class ChecklistTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void tickingASlotStoresItAtOnce() {
        FormFixture f;
        QCOMPARE(NameColour(f.page, 5), RetiredColour); // Bessie is retired
        QTest::mouseClick(f.page.Check1(5), Qt::LeftButton);
        // The tick also moves the pane to the slot, so name, "Got It!" and total must all speak of
        // Bessie.
        QCOMPARE(f.core().CurrentRecord(), 5);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Bessie"));
        QCOMPARE(f.page.Check2()->value(), 1);
        QCOMPARE(f.record(5).GotIt, qint16(1));
        QCOMPARE(NameColour(f.page, 5), GotIt);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        QCOMPARE(f.page.Check1(5)->value(), 1);
        f.page.NextRecord()->click();
        // Moving on must not carry the tick along: Blackie's record keeps its 0.
        QCOMPARE(f.core().CurrentRecord(), 6);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Blackie"));
        QCOMPARE(f.record(6).GotIt, qint16(0));
    }

    // The first and last slots of each series are ticked, shown and counted like any other.
    void tickingTheSlotsAtTheSeriesEdges_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "Ally";
        // 127 is the last slot of the regular series and 128 the first of the small one; 1 and 137
        // are the ends of the whole checklist.
        QTest::newRow("127") << 127 << "1997 Teddy";
        QTest::newRow("128") << 128 << "Chocolate";
        QTest::newRow("137") << 137 << "Speedy";
    }
    void tickingTheSlotsAtTheSeriesEdges() {
        QFETCH(int, slot);
        QFETCH(QString, name);
        FormFixture f;
        QCOMPARE(f.page.lblDisplay(slot)->text().trimmed(), name);
        QTest::mouseClick(f.page.Check1(slot), Qt::LeftButton);
        QCOMPARE(f.record(slot).GotIt, qint16(1));
        QCOMPARE(f.page.Check1(slot)->value(), 1);
        QCOMPARE(NameColour(f.page, slot), GotIt);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        // Compared untrimmed: the pane shows the name without the blanks that the checklist's
        // label carries.
        QCOMPARE(f.page.FieldText(field::Name), name);
        // Ticked next to another, both count; untick, and it no longer does.
        QTest::mouseClick(f.page.Check1(slot == 1 ? 2 : 1), Qt::LeftButton);
        // The second toy is slot 2 when slot is 1 and slot 1 otherwise, so the click never undoes
        // the first tick. The total goes 1, 2 and back to 1.
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("2"));
        QTest::mouseClick(f.page.Check1(slot), Qt::LeftButton);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        QCOMPARE(f.page.Check1(slot)->value(), 0);
        QCOMPARE(f.record(slot).GotIt, qint16(0));
    }

    void untickingASlot() {
        FormFixture f;
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("2"));
        // The pane is on record 3 at this point, so unticking slot 2 must also bring it back to
        // record 2, as ticking would.
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        QCOMPARE(f.record(2).GotIt, qint16(0));
        QCOMPARE(f.page.Check2()->value(), 0);
        QCOMPARE(NameColour(f.page, 2), Foreground);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        QCOMPARE(f.core().CurrentRecord(), 2);
    }

    void aKeyboardSpaceTicksTheFocusedSlot() {
        FormFixture f;
        f.form->show();
        // Focus reaches a widget only in the active window, so the test waits before it sets the
        // focus and presses the key.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.page.Check1(9)->setFocus();
        QTest::keyClick(f.page.Check1(9), Qt::Key_Space);
        QCOMPARE(f.record(9).GotIt, qint16(1));
    }

    void aGreyTickCountsAsNotGot() {
        QList<CollectionRecord> toys = Toys(137);
        // Index 3 is slot 4. A GotIt of 2 is the grey tick; only the exact value 1 counts, so of
        // slots 4 and 5 the total is 1, not 2 or 3.
        toys[3].GotIt = 2;
        toys[4].GotIt = 1;
        FormFixture f(toys);
        QCOMPARE(f.page.Check1(4)->value(), 0);
        QCOMPARE(f.page.Check1(5)->value(), 1);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        QCOMPARE(NameColour(f.page, 4), Foreground);
    }

    void showRetiredOffHidesRetiredToysNotGot() {
        QList<CollectionRecord> toys = Toys(137);
        // Slots 1 to 3 take one toy of each kind: retired and got, retired and not got, and
        // current. Only the second may lose its name.
        toys[0] = Toy(QStringLiteral("Retired got"), 1, 1);
        toys[1] = Toy(QStringLiteral("Retired not got"), 0, 1);
        toys[2] = Toy(QStringLiteral("Current"), 0, 0);
        FormFixture f(toys);
        QCOMPARE(NameColour(f.page, 2), RetiredColour);
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        QCOMPARE(f.page.ShowRetired()->value(), 0);
        QCOMPARE(f.page.lblDisplay(1)->text().trimmed(), QStringLiteral("Retired got"));
        QCOMPARE(NameColour(f.page, 1), GotIt);
        QCOMPARE(f.page.lblDisplay(2)->text(), QString());
        QCOMPARE(NameColour(f.page, 2), RetiredColour); // the colour stays as it was
        // Only the text goes; the tick box stays, so the slot can still be ticked.
        QVERIFY(f.page.Check1(2)->isVisibleTo(f.form.get()));
        QCOMPARE(f.page.lblDisplay(3)->text().trimmed(), QStringLiteral("Current"));
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        QCOMPARE(f.page.lblDisplay(2)->text().trimmed(), QStringLiteral("Retired not got"));
    }

    void clickingANameShowsItsRecordAndSavesPendingEdits() {
        FormFixture f;
        emit f.page.lblDisplay(5)->clicked();
        f.type(field::Name, QStringLiteral("Bessy"));
        QTest::mouseClick(f.page.lblDisplay(7), Qt::LeftButton);
        // The click on another name leaves record 5, and that is what saves the typing before
        // record 7 is shown.
        QCOMPARE(f.core().CurrentRecord(), 7);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Blizzard"));
        QCOMPARE(f.record(5).ItemName.trimmed(), QStringLiteral("Bessy"));
        QCOMPARE(f.page.lblDisplay(5)->text().trimmed(), QStringLiteral("Bessy")); // shown at once
        // The version label is no slot.
        const QByteArray before = f.file();
        QTest::mouseClick(f.page.lblDisplay(0), Qt::LeftButton);
        QCOMPARE(f.core().CurrentRecord(), 7);
        // The bytes are compared as well as the record number, since a needless save would leave
        // the pane looking the same.
        QCOMPARE(f.file(), before);
    }

    // Pending edits are saved before a tick leaves the record, whichever slot is ticked.
    void tickingSavesPendingEditsFirst_data() {
        QTest::addColumn<int>("slot");
        // With slot 9 the pane moves to another record after saving.
        QTest::newRow("another slot") << 9;
        // Here the edit and the tick belong to one record, so neither write may undo the other:
        // record 3 must end with both "Fruit bat" and a GotIt of 1.
        QTest::newRow("the slot shown") << 3;
    }
    void tickingSavesPendingEditsFirst() {
        QFETCH(int, slot);
        FormFixture f;
        emit f.page.lblDisplay(3)->clicked();
        f.type(field::Animal, QStringLiteral("Fruit bat"));
        QTest::mouseClick(f.page.Check1(slot), Qt::LeftButton);
        QCOMPARE(f.record(3).Animal.trimmed(), QStringLiteral("Fruit bat"));
        QCOMPARE(f.record(slot).GotIt, qint16(1));
        QCOMPARE(f.core().CurrentRecord(), slot);
    }

    void aSaveFromThePaneShowsInTheChecklistAtOnce() {
        FormFixture f;
        // This tick is written at once, so the file holds 1 for record 9 before the pane is
        // touched.
        QTest::mouseClick(f.page.Check1(9), Qt::LeftButton);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("1"));
        QTest::mouseClick(f.page.Check2(), Qt::LeftButton);  // untick "Got It!"
        QTest::mouseClick(f.page.Retired(), Qt::LeftButton); // and mark Bongo retired
        QCOMPARE(f.record(9).GotIt, qint16(1));              // nothing written yet
        // Leaving the record writes both changes together, and the checklist has to follow without
        // another click.
        f.page.NextRecord()->click();
        QCOMPARE(f.record(9).GotIt, qint16(0));
        QCOMPARE(f.record(9).RetiredFlag, qint16(1));
        QCOMPARE(f.page.Check1(9)->value(), 0);
        QCOMPARE(f.page.FieldText(field::Total), QStringLiteral("0"));
        // No longer got but now retired, so the name takes the retired colour and not Foreground.
        QCOMPARE(NameColour(f.page, 9), RetiredColour);
    }

    void aRebuildLeavesThePaneAlone() {
        FormFixture f;
        emit f.page.lblDisplay(12)->clicked();
        f.type(field::Animal, QStringLiteral("pending"));
        // Both copies are taken while the typing is pending. Had the rebuild read records into the
        // pane's own buffers, the byte comparisons below would fail.
        const CollectionRecord snapshot = f.core().Snapshot();
        const CollectionRecord buffer = f.core().RecordBuffer();
        // A toy got since the last rebuild: the rebuild ticks its box, which must not count as
        // a click on it.
        CollectionRecord got = f.record(20);
        got.GotIt = 1;
        {
            // As another writer would, with the file's own bytes.
            DataFile other =
                OpenDataFile(f.dir.file(QStringLiteral("beanie.ty")), 4, RecordLength, false);
            // A result of 0 means written. The second file object is gone at the end of this
            // block, before the rebuild reads the file.
            QCOMPARE(other.WriteRecord(20, got), 0);
        }
        // "Show Retired", off and on again, rebuilds the checklist from the file.
        f.page.ShowRetired()->click();
        // The second click leaves the switch as it was, so what differs afterwards comes from the
        // rebuild alone.
        f.page.ShowRetired()->click();
        QCOMPARE(f.page.Check1(20)->value(), 1);
        // Had the tick set on slot 20 counted as a click, the current record would now be 20.
        QCOMPARE(f.core().CurrentRecord(), 12);
        QCOMPARE(f.core().RecordCount(), 138);
        QCOMPARE(f.page.FieldText(field::Animal), QStringLiteral("pending"));
        QVERIFY(f.core().Snapshot().sameBytes(snapshot));
        QVERIFY(f.core().RecordBuffer().sameBytes(buffer));
        // The rebuild is over: a click of the user's is a tick again.
        QTest::mouseClick(f.page.Check1(21), Qt::LeftButton);
        // Guards against a rebuild that goes on ignoring ticks after it has ended.
        QCOMPARE(f.record(21).GotIt, qint16(1));
    }

    void aShortFileFillsTheMissingSlotsWithBlanks() {
        // Ten records only: slot 10 is the last with a toy, and 11 to 137 have nothing in the file
        // behind them.
        FormFixture f(Toys(10));
        const QByteArray before = f.file();
        QCOMPARE(f.page.lblDisplay(10)->text().trimmed(), QStringLiteral("Toy 10"));
        QCOMPARE(f.page.lblDisplay(11)->text().trimmed(), QString());
        QCOMPARE(f.page.Check1(137)->value(), 0);
        QCOMPARE(f.file(), before);
        f.exitProgram();
        // Neither showing the blanks nor leaving the program may write them, so the file must not
        // grow to the checklist's length.
        QCOMPARE(f.file(), before);
    }

    void namesAreShownAsStored() {
        QList<CollectionRecord> toys = Toys(137);
        toys[0].ItemName.set(QStringLiteral("Caf\u00e9 \u20ac"));
        FormFixture f(toys);
        // Compared untrimmed on purpose: six characters and nine blanks, 15 in all. The accented
        // letter and the euro sign must come back from the file unchanged.
        QCOMPARE(f.page.lblDisplay(1)->text(), QStringLiteral("Caf\u00e9 \u20ac         "));
    }
};

QTEST_MAIN(ChecklistTest)
#include "tst_checklist.moc"
