// A collection in a folder that a sync tool shares with another computer: a window that opens
// it leaves a note of who has it open, removed at exit; a start that finds another computer's
// recent note asks before anything is written, and Quit writes nothing. A conflict copy the sync
// tool kept is offered as a merge, asked toy by toy where both computers changed a toy.
#include "FormFixture.h"

#include "StoreHere.h"

#include "details/DetailsMerge.h"
#include "store/Figures.h"
#include "sync/OpenNote.h"
#include "window/DetailsAccess.h"

#include <QtTest>

#include <cstdio>

#include <unistd.h>

using namespace store;
using namespace sharing;

namespace {

OpenedBy Attic(int hoursAgo) {
    OpenedBy note;
    note.host = QStringLiteral("attic-pc");
    note.machine = QStringLiteral("0123456789abcdef0123456789abcdef");
    note.user = QStringLiteral("ann");
    note.pid = 4242;
    note.since = QDateTime::currentDateTime().addSecs(-3600 * hoursAgo);
    return note;
}

QByteArray Bytes(const QList<CollectionRecord>& records) {
    QByteArray b;
    for (const CollectionRecord& r : records)
        b += ScratchDir::recordBytes(r);
    return b;
}

// Kept by the sync tool the day before the window opens: both computers' changes are older than
// the day's backup the window makes.
const QString SyncthingCopy = QStringLiteral("beanie.sync-conflict-20261219-101010-ABCDEFG.ty");

// Toys 2 and 4 priced in the backup both computers grew from; this computer then ticked toy 3
// and priced toy 4 at $7, the other priced toy 2 at $12 and toy 4 at $6.
struct ConflictFixture {
    FormFixture f{FormFixture::NotStarted};
    QList<CollectionRecord> base = Toys(137), mine, theirs;
    ConflictFixture() {
        base[1].MarketPrice = 10;
        base[3].MarketPrice = 5;
        mine = theirs = base;
        mine[2].GotIt = 1;
        mine[3].MarketPrice = 7;
        theirs[1].MarketPrice = 12;
        theirs[3].MarketPrice = 6;
        QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups")));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), Bytes(base));
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(mine));
        ScratchDir::write(SyncthingCopy, Bytes(theirs));
    }
    // The program started before the sync tool left its copy; leaveTheCopy() puts it there.
    bool startBeforeTheCopy() {
        if (!QFile::remove(f.dir.file(SyncthingCopy)) || !f.start()) return false;
        QCoreApplication::processEvents();
        return true;
    }
    void leaveTheCopy() const { ScratchDir::write(SyncthingCopy, Bytes(theirs)); }
    QStringList merged() const {
        return QDir(f.dir.file(QStringLiteral("beanie-backups/merged"))).entryList(QDir::Files);
    }
};

} // namespace

class SharedFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void aNoteOfThisRun() {
        FormFixture f;
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open"))); // not before it shows
        QCoreApplication::processEvents();                              // what follows the paint
        const std::optional<OpenedBy> note = ReadOpenNote(f.dir.path());
        QVERIFY(note);
        QCOMPARE(note->pid, qint64(::getpid()));
        QCOMPARE(note->machine, MachineId());
        f.exitProgram();
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open")));
    }

    void anotherComputersNote_data() {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("openAnyway");
        QTest::newRow("fresh, quit") << 1 << true << false;
        QTest::newRow("fresh, open anyway") << 1 << true << true;
        QTest::newRow("two days old") << 48 << false << true;
    }
    void anotherComputersNote() {
        QFETCH(int, hoursAgo);
        QFETCH(bool, asked);
        QFETCH(bool, openAnyway);
        FormFixture f(FormFixture::NotStarted);
        QVERIFY(f.start()); // a collection made, and left
        f.exitProgram();
        const OpenedBy attic = Attic(hoursAgo);
        QVERIFY(WriteOpenNote(f.dir.path(), attic));
        QDir(f.dir.file(QStringLiteral("beanie-backups"))).removeRecursively();
        const QByteArray before = f.file();
        if (asked) f.prompt.next(openAnyway ? Answer::Ok : Answer::Cancel);
        QCOMPARE(f.start(), openAnyway);
        QCOMPARE(f.prompt.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.prompt.shown[0].text, OpenElsewhereText(attic));
            QCOMPARE(f.prompt.shown[0].buttons, Buttons::OpenAnywayQuit);
        }
        if (!openAnyway) {
            // Nothing written: neither the collection, nor a backup, nor a note of its own.
            QCOMPARE(f.file(), before);
            QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-backups")));
            QCOMPARE(ReadOpenNote(f.dir.path()), attic);
            return;
        }
        QCoreApplication::processEvents();
        QCOMPARE(ReadOpenNote(f.dir.path())->pid, qint64(::getpid()));
    }

    void aConflictCopyMerged_data() {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("toy4");   // the answer for toy 4, changed on both computers
        QTest::addColumn<double>("market4"); // toy 4's price after it; 0: nothing merged
        QTest::newRow("not merged") << false << "" << 0.0;
        QTest::newRow("mine kept") << true << "Mine" << 7.0;
        QTest::newRow("theirs taken") << true << "Theirs" << 6.0;
        QTest::newRow("cancelled at the conflict") << true << "cancel" << 0.0;
    }
    void aConflictCopyMerged() {
        QFETCH(bool, merge);
        QFETCH(QString, toy4);
        QFETCH(double, market4);
        ConflictFixture c;
        FormFixture& f = c.f;
        const QByteArray before = f.file();
        QString label;
        f.prompt.choose = [&](const QString&, const QString& text, const QStringList& items) {
            label = text;
            for (const QString& item : items)
                if (item.startsWith(toy4)) return item;
            return QString();
        };
        f.prompt.next(merge ? Answer::Yes : Answer::No);
        if (merge) f.prompt.told(); // what came of it
        QVERIFY(f.start());
        QCoreApplication::processEvents(); // what follows the first paint
        QCOMPARE(f.prompt.pending(), 0);
        // Every change listed before anything is written; the toy of both asked with both values.
        const QString asked = f.prompt.shown[0].text;
        QVERIFY2(asked.startsWith(QStringLiteral("Merge the changes from %1?").arg(SyncthingCopy)),
                 qPrintable(asked));
        QVERIFY(asked.contains(QStringLiteral("merged against the backup of 2026-12-01")));
        QVERIFY(asked.contains(QStringLiteral("Toy 2: Market $ $10.00 \u2192 $12.00 (theirs)")));
        QVERIFY(asked.contains(QStringLiteral("Toy 3: Got no \u2192 yes (mine)")));
        QVERIFY(asked.contains(QStringLiteral("Changed on both computers, asked next: Toy 4.")));
        if (merge)
            QVERIFY2(label.contains(QStringLiteral("Market $: mine $7.00, theirs $6.00")),
                     qPrintable(label));

        if (market4 == 0) {
            QCOMPARE(f.file(), before);
            QVERIFY(ScratchDir::exists(SyncthingCopy));
            if (toy4 == QLatin1String("cancel"))
                QVERIFY(f.prompt.shown.last().text.startsWith(QLatin1String("Nothing was merged")));
            // Not asked again in this run, whenever the window comes to the front again.
            f.form->show();
            f.form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
            QCoreApplication::processEvents();
            QCOMPARE(f.prompt.shown.size(), merge ? 2 : 1);
            return;
        }
        QCOMPARE(f.record(2).MarketPrice, 12.0);
        QCOMPARE(f.record(3).GotIt, qint16(1));
        QCOMPARE(f.record(4).MarketPrice, market4);
        QVERIFY(!ScratchDir::exists(SyncthingCopy));
        QCOMPARE(c.merged().size(), 1);
        QVERIFY(f.prompt.shown.last().text.contains(QLatin1String("beanie-backups/merged")));
        // One step takes it all back, and makes it again.
        QCOMPARE(f.session().UndoText(), QStringLiteral("Merge %1").arg(SyncthingCopy));
        f.page.UndoAction()->trigger();
        QCOMPARE(f.file(), before);
        f.page.RedoAction()->trigger();
        QCOMPARE(f.record(2).MarketPrice, 12.0);
        QCOMPARE(f.record(4).MarketPrice, market4);
    }

    // The details' conflict copy, merged row by row against the details' backup: a field changed
    // on one side taken, the toy whose copy both computers changed asked, a copy added there
    // added here; one step of Undo.
    void aConflictCopyOfTheDetailsMerged() {
        window::SetStoreMaker(StoreHere);
        ConflictFixture c;
        FormFixture& f = c.f;
        QVERIFY(QFile::remove(f.dir.file(SyncthingCopy))); // the details' copy alone
        const QString base =
            f.dir.file(QStringLiteral("beanie-backups/beanie-details-2026-12-01.db"));
        details::Copy a, b;
        {
            details::Store then(base);
            then.Open();
            a.id = QStringLiteral("copy-a");
            a.toy = 5;
            a.condition = QStringLiteral("Mint");
            b.id = QStringLiteral("copy-b");
            b.toy = 6;
            b.condition = QStringLiteral("Worn");
            QVERIFY(then.AddCopy(a) && then.AddCopy(b));
        }
        const QString mineFile = f.dir.file(QStringLiteral("beanie-details.db"));
        const QString copyName =
            QStringLiteral("beanie-details.sync-conflict-20261219-101010-ABCDEFG.db");
        QVERIFY(QFile::copy(base, mineFile) && QFile::copy(base, f.dir.file(copyName)));
        auto edit = [](const QString& file, const std::function<void(details::Store&)>& change) {
            details::Store store(file);
            store.Open();
            change(store);
        };
        edit(mineFile, [](details::Store& s) {
            details::Copy x = *s.CopyById(QStringLiteral("copy-a"));
            x.location = QStringLiteral("shelf");
            QVERIFY(s.EditCopy(x));
            details::Copy y = *s.CopyById(QStringLiteral("copy-b"));
            y.condition = QStringLiteral("Poor");
            QVERIFY(s.EditCopy(y));
        });
        edit(f.dir.file(copyName), [](details::Store& s) {
            details::Copy x = *s.CopyById(QStringLiteral("copy-a"));
            x.askingCents = 1500;
            QVERIFY(s.EditCopy(x));
            details::Copy y = *s.CopyById(QStringLiteral("copy-b"));
            y.condition = QStringLiteral("Fair");
            QVERIFY(s.EditCopy(y));
            details::Copy added;
            added.toy = 7;
            QVERIFY(s.AddCopy(added));
        });
        QList<details::Copy> before;
        edit(mineFile, [&](details::Store& s) { before = s.Copies(); });

        QString label;
        f.prompt.choose = [&](const QString&, const QString& text, const QStringList& items) {
            label = text;
            return items[0]; // theirs
        };
        f.prompt.next(Answer::Yes).told();
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        const QString asked = f.prompt.shown[0].text;
        QVERIFY2(asked.contains(QStringLiteral("Toy 5: copy asking none \u2192 $15.00 (theirs)")),
                 qPrintable(asked));
        QVERIFY(asked.contains(QStringLiteral("Toy 5: copy location none \u2192 shelf (mine)")));
        QVERIFY(asked.contains(QStringLiteral("Toy 7: copy added (theirs)")));
        QVERIFY(asked.contains(QStringLiteral("merged against the backup of 2026-12-01")));
        QVERIFY2(label.startsWith(QStringLiteral("Toy 6 was changed on both computers")) &&
                     label.contains(QStringLiteral("copy condition mine Poor, theirs Fair")),
                 qPrintable(label));
        edit(mineFile, [](details::Store& s) {
            const details::Copy x = *s.CopyById(QStringLiteral("copy-a"));
            QCOMPARE(x.location, QStringLiteral("shelf"));
            QCOMPARE(x.askingCents, std::optional<qint64>(1500));
            QCOMPARE(s.CopyById(QStringLiteral("copy-b"))->condition, QStringLiteral("Fair"));
            QCOMPARE(s.CopiesOf(7).size(), 1);
        });
        QVERIFY(!ScratchDir::exists(copyName));
        QCOMPARE(c.merged().size(), 1);
        QCOMPARE(f.session().UndoText(), QStringLiteral("Merge %1").arg(copyName));
        f.page.UndoAction()->trigger();
        edit(mineFile, [&](details::Store& s) { QCOMPARE(s.Copies(), before); });
        window::SetStoreMaker(nullptr);
    }

    // The colours the other computer chose come with the merge, and go again with its Undo.
    void theColoursComeAndGoWithTheMerge() {
        ConflictFixture c;
        FormFixture& f = c.f;
        QList<CollectionRecord> theirs = c.base;
        theirs[0].BackColorText.set(QStringLiteral("255"));
        ScratchDir::write(SyncthingCopy, Bytes(theirs));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), Bytes(c.base));
        f.prompt.next(Answer::Yes).told();
        QVERIFY(f.start());
        const QString before = f.registers().texts().back;
        QVERIFY(before.trimmed() != QLatin1String("255"));
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        QCOMPARE(f.registers().texts().back.trimmed(), QStringLiteral("255"));
        f.page.UndoAction()->trigger();
        QCOMPARE(f.registers().texts().back, before);
        f.page.RedoAction()->trigger();
        QCOMPARE(f.registers().texts().back.trimmed(), QStringLiteral("255"));
    }

    // Typing in the pane when a copy is offered is saved first: it is this computer's, and the
    // merge keeps it beside what it takes.
    void theTypingInThePaneIsMine() {
        ConflictFixture c;
        FormFixture& f = c.f;
        QVERIFY(c.startBeforeTheCopy());
        f.clickName(6);
        f.type(window::field::Name, QStringLiteral("Sixth"));
        c.leaveTheCopy();
        f.prompt.choose = [](const QString&, const QString&, const QStringList& items) {
            return items.last(); // mine
        };
        f.prompt.next(Answer::Yes).told();
        f.form->show();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.prompt.pending(), 0);
        QVERIFY(f.prompt.shown[0].text.contains(
            QStringLiteral("Sixth: Name Toy 6 \u2192 Sixth (mine)")));
        QCOMPARE(f.record(6).ItemName.trimmed(), QStringLiteral("Sixth"));
        QCOMPARE(f.record(2).MarketPrice, 12.0);
        QCOMPARE(f.box(window::field::Name)->text(), QStringLiteral("Sixth"));
    }

    // The value history's conflict copy is merged by date without a question, and told.
    void theValueHistorysConflictCopy() {
        ConflictFixture c;
        FormFixture& f = c.f;
        QVERIFY(QFile::remove(f.dir.file(SyncthingCopy)));
        HistoryRow there;
        there.date = QDate(2026, 12, 2);
        there.got = 42;
        const QString copy = QStringLiteral("beanie-history (attic-pc's conflicted copy).csv");
        ScratchDir::write(copy, HistoryCsv({there}));
        f.prompt.told();
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        QVERIFY2(f.prompt.shown[0].text.startsWith(
                     QStringLiteral("The changes from %1 were merged").arg(copy)),
                 qPrintable(f.prompt.shown[0].text));
        QVERIFY(ReadHistory(ScratchDir::read(QStringLiteral("beanie-history.csv")))
                    .rows.contains(there));
        QVERIFY(!ScratchDir::exists(copy));
        QCOMPARE(c.merged().size(), 1);
    }

    // The collection replaced under the running program (a sync tool bringing the other
    // computer's): offered as a merge with this run's records against the collection as this
    // run opened it, whichever run made the day's backup. Merged, the file now there is this
    // run's own, and the merge one step; not merged, this run's records are kept in a recovery
    // copy at the next change, as before.
    void aCollectionReplacedWhileRunning_data() {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<bool>("backupBefore"); // the day's backup made before this run
        QTest::newRow("merged") << true << false;
        QTest::newRow("not merged") << false << false;
        QTest::newRow("merged, the day's backup made by an earlier run") << true << true;
    }
    void aCollectionReplacedWhileRunning() {
        QFETCH(bool, merge);
        QFETCH(bool, backupBefore);
        ConflictFixture c;
        FormFixture& f = c.f;
        if (backupBefore) {
            QList<CollectionRecord> earlier = c.mine;
            earlier[1].MarketPrice = 3;
            ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-20.ty"),
                              Bytes(earlier));
            QVERIFY(
                QFile::remove(f.dir.file(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"))));
        }
        QVERIFY(c.startBeforeTheCopy());
        QVERIFY(ScratchDir::exists(QStringLiteral("beanie-backups/beanie-2026-12-20.ty")));
        QTest::mouseClick(f.page.Check1(5), Qt::LeftButton); // this run ticks toy 5
        QCOMPARE(f.record(5).GotIt, qint16(1));
        // The other computer's collection, put in its place as sync tools do: a new file renamed
        // over it.
        QList<CollectionRecord> there = c.mine;
        there[1].MarketPrice = 12;
        ScratchDir::write(QStringLiteral("incoming"), Bytes(there));
        QVERIFY(::rename(ScratchDir::native(QStringLiteral("incoming")).constData(),
                         ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        const QByteArray theirs = f.file();

        f.prompt.next(merge ? Answer::Yes : Answer::No);
        if (merge) f.prompt.told();
        f.form->show();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.prompt.pending(), 0);
        const QString asked = f.prompt.shown[0].text;
        QVERIFY2(
            asked.contains(QLatin1String("has put another copy of the collection")) &&
                asked.contains(
                    QLatin1String("merged against the collection as this run opened it")) &&
                asked.contains(QStringLiteral("Toy 5: Got no \u2192 yes (mine)")) &&
                asked.contains(QStringLiteral("Toy 2: Market $ $10.00 \u2192 $12.00 (theirs)")),
            qPrintable(asked));
        if (!merge) {
            QCOMPARE(f.file(), theirs); // the file now there is left alone
            f.prompt.told();            // at the next change: this run's kept aside
            QTest::mouseClick(f.page.Check1(6), Qt::LeftButton);
            QCOMPARE(f.prompt.pending(), 0);
            QVERIFY(f.prompt.shown.last().text.contains(QLatin1String("was replaced")));
            QCOMPARE(f.file(), theirs);
            return;
        }
        QCOMPARE(f.record(2).MarketPrice, 12.0);
        QCOMPARE(f.record(5).GotIt, qint16(1));
        // Both kept: the file as it came, and this run's records as they were, and told where.
        const QStringList kept = c.merged();
        QCOMPARE(kept.size(), 2);
        for (const QString& name : kept)
            QVERIFY2(f.prompt.shown[1].text.contains(name), qPrintable(f.prompt.shown[1].text));
        for (const QString& name : kept) {
            const QByteArray bytes =
                ScratchDir::read(QStringLiteral("beanie-backups/merged/") + name);
            QCOMPARE(ScratchDir::recordAt(bytes, 2).MarketPrice,
                     name.startsWith(QLatin1String("beanie-replaced")) ? 12.0 : 10.0);
        }
        // The file now there is this run's: a change goes into it, without a word.
        QTest::mouseClick(f.page.Check1(6), Qt::LeftButton);
        QCOMPARE(f.record(6).GotIt, qint16(1));
        QCOMPARE(f.prompt.pending(), 0);
        // Undo takes the tick back, then the merge, and no further: the steps before were of
        // the file that went.
        f.page.UndoAction()->trigger();
        f.page.UndoAction()->trigger();
        QCOMPARE(f.file(), theirs);
        QVERIFY(!f.session().CanUndo());
    }

    // A copy cut short in its transfer is no collection to merge: told, nothing written, the
    // copy left where it is (Yes, the default, would have blanked every toy past its end). The
    // same for a collection cut short that a sync tool put in place of this run's.
    void aCopyCutShortIsNoCollection() {
        ConflictFixture c;
        FormFixture& f = c.f;
        ScratchDir::write(SyncthingCopy, Bytes(c.theirs).left(30000));
        const QByteArray before = f.file();
        f.prompt.told();
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        QVERIFY2(f.prompt.shown[0].text.contains(QStringLiteral("is cut short: 50 of 137 records")),
                 qPrintable(f.prompt.shown[0].text));
        QCOMPARE(f.file(), before);
        QVERIFY(ScratchDir::exists(SyncthingCopy));
        QVERIFY(c.merged().isEmpty());
    }
    void aCollectionCutShortPutInPlace() {
        ConflictFixture c;
        FormFixture& f = c.f;
        QVERIFY(c.startBeforeTheCopy());
        QTest::mouseClick(f.page.Check1(5), Qt::LeftButton);
        ScratchDir::write(QStringLiteral("incoming"), Bytes(c.theirs).left(137 * 600 - 1));
        QVERIFY(::rename(ScratchDir::native(QStringLiteral("incoming")).constData(),
                         ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        const QByteArray there = f.file();
        f.prompt.told();
        f.form->show();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.prompt.pending(), 0);
        QVERIFY2(
            f.prompt.shown[0].text.contains(QStringLiteral("is cut short: 136 of 137 records")),
            qPrintable(f.prompt.shown[0].text));
        QCOMPARE(f.file(), there);
        QVERIFY(c.merged().isEmpty());
        // This run's records go to a file of their own at the next change, as before.
        f.prompt.told();
        QTest::mouseClick(f.page.Check1(6), Qt::LeftButton);
        QCOMPARE(f.prompt.pending(), 0);
        QVERIFY(f.prompt.shown.last().text.contains(QLatin1String("was replaced")));
        QCOMPARE(f.file(), there);
    }

    // Where the day's backup and the one before it could each be the base, a field they hold
    // differently is asked with both values, never taken, and a change taken back is listed
    // under its own heading: this computer unticked a toy both had seen ticked (sold, on the
    // day of the day's backup), the other priced another.
    void aChangeTakenBackIsAsked_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint16>("got");
        QTest::newRow("mine") << "Mine" << qint16(0);
        QTest::newRow("theirs") << "Theirs" << qint16(1);
    }
    void aChangeTakenBackIsAsked() {
        QFETCH(QString, answer);
        QFETCH(qint16, got);
        FormFixture f(FormFixture::NotStarted);
        QList<CollectionRecord> older = Toys(137), day = Toys(137);
        day[0].GotIt = 1;
        QList<CollectionRecord> mine = day, theirs = day;
        mine[0].GotIt = 0;
        theirs[1].MarketPrice = 12;
        QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups")));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-18.ty"), Bytes(older));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-19.ty"), Bytes(day));
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(mine));
        ScratchDir::write(SyncthingCopy, Bytes(theirs));
        QString label;
        f.prompt.choose = [&](const QString&, const QString& text, const QStringList& items) {
            label = text;
            for (const QString& item : items)
                if (item.startsWith(answer)) return item;
            return QString();
        };
        f.prompt.next(Answer::Yes).told();
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        const QString asked = f.prompt.shown[0].text;
        QVERIFY2(
            asked.contains(QStringLiteral("Toy 2: Market $ no price \u2192 $12.00 (theirs)")) &&
                asked.contains(QStringLiteral("Taken back on one computer")) &&
                asked.contains(QStringLiteral("Toy 1: Got mine no, theirs yes (mine took it "
                                              "back)")) &&
                asked.contains(QStringLiteral("backup of 2026-12-19 (or of 2026-12-18")),
            qPrintable(asked));
        QVERIFY2(label.startsWith(QStringLiteral("Toy 1 was changed on both computers")) &&
                     label.contains(QStringLiteral("Got: mine no, theirs yes (mine took it back)")),
                 qPrintable(label));
        QCOMPARE(f.record(1).GotIt, got);
        QCOMPARE(f.record(2).MarketPrice, 12.0);
    }

    // A copy the sync tool leaves while the program runs is offered when the window comes to
    // the front again.
    void aConflictCopyArrivingLater() {
        ConflictFixture c;
        FormFixture& f = c.f;
        QVERIFY(c.startBeforeTheCopy());
        QVERIFY(f.prompt.shown.isEmpty());
        c.leaveTheCopy();
        f.prompt.next(Answer::No);
        f.form->show();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.prompt.shown[0].text.startsWith(QLatin1String("Merge the changes from")));
    }

    // Declined, a copy is offered again at the next start; one that holds no collection is
    // told once and left where it is.
    void aConflictCopyOfferedAgainOrLeft() {
        ConflictFixture c;
        FormFixture& f = c.f;
        f.prompt.next(Answer::No);
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        f.exitProgram();
        f.prompt.next(Answer::No);
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.shown.size(), 2);
        f.exitProgram();

        const QString broken = QStringLiteral("beanie (conflicted copy 2026-12-20 101010).ty");
        ScratchDir::write(broken, "not 600 bytes");
        f.prompt.told().next(Answer::No); // by name: the broken copy first
        QVERIFY(f.start());
        QCoreApplication::processEvents();
        QCOMPARE(f.prompt.pending(), 0);
        const QString told = f.prompt.shown[2].text;
        QVERIFY2(told.startsWith(broken) && told.contains(QLatin1String("holds no collection")),
                 qPrintable(told));
        QVERIFY(ScratchDir::exists(broken));
        QCOMPARE(f.prompt.shown.size(), 4);
    }
};

QTEST_MAIN(SharedFolderTest)
#include "tst_sharedfolder.moc"
