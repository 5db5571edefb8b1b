// The rules between the window's parts, without a window: leaving a record saves its typing,
// a tick saves the pane first and shows its toy, browsing wraps, and every change is a step of
// the one history that Undo and Redo walk, written back byte for byte.
#include "CollectionFixture.h"

#include "store/Session.h"

#include <QtTest>

#include <malloc.h>

using namespace store;

namespace {

struct SessionFixture : CollectionFixture {
    std::unique_ptr<Session> session;
    SessionFixture() : CollectionFixture(Toys(138)) {
        session = std::make_unique<Session>(*keeper);
        session->Show(1);
    }
    PaneValues Pane() const { return core->ShownPane(); }
};

} // namespace

class SessionTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void leavingARecordSavesItsTyping_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Next") << "next";
        QTest::newRow("Previous") << "previous";
        QTest::newRow("a name") << "go";
        QTest::newRow("a tick") << "tick";
    }
    void leavingARecordSavesItsTyping() {
        QFETCH(QString, how);
        SessionFixture f;
        PaneValues typed = f.Pane();
        typed.animal = QStringLiteral("Lion");
        const StepOutcome out = how == u"next"       ? f.session->Next(typed)
                                : how == u"previous" ? f.session->Previous(typed)
                                : how == u"go"       ? f.session->Go(7, typed)
                                                     : f.session->Tick(7, true, typed);
        QCOMPARE(out.leave.kind, SaveResult::Written);
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Lion"));
        QVERIFY(out.shown);
        // Next wraps from the first record to the second, Previous from the first to the last.
        const qint32 shown = how == u"next" ? 2 : how == u"previous" ? 138 : 7;
        QCOMPARE(out.shown->record, shown);
        QCOMPARE(f.session->CurrentRecord(), shown);
        QCOMPARE(out.shown->values.name, QStringLiteral("Toy %1").arg(shown));
        // The typing is a step of its own, and a tick one more.
        QCOMPARE(f.session->StepCount(), how == u"tick" ? 2 : 1);
        QCOMPARE(f.session->UndoText(),
                 how == u"tick" ? QStringLiteral("Tick Toy 7") : QStringLiteral("Edit Toy 1"));
        if (how == u"tick") QCOMPARE(f.record(7).GotIt, qint16(1));
    }

    // Typing that cannot be read keeps the record: its readable edits are saved, and the step
    // that would leave it (a move, a tick, an undo) is not taken.
    void unreadableTypingKeepsTheRecord_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Next") << "next";
        QTest::newRow("a name") << "go";
        QTest::newRow("a tick") << "tick";
        QTest::newRow("Undo") << "undo";
        QTest::newRow("Redo") << "redo";
    }
    void unreadableTypingKeepsTheRecord() {
        QFETCH(QString, how);
        SessionFixture f;
        f.session->Tick(5, true, f.Pane()); // a step to take back; the pane shows record 5
        if (how == u"redo") f.session->Undo(f.Pane());
        const qint32 shown = f.session->CurrentRecord();
        PaneValues typed = f.Pane();
        typed.animal = QStringLiteral("Lion");
        typed.paidPrice = QStringLiteral("ten dollars");
        const int steps = f.session->StepCount();
        const StepOutcome out = how == u"next"   ? f.session->Next(typed)
                                : how == u"go"   ? f.session->Go(7, typed)
                                : how == u"tick" ? f.session->Tick(7, true, typed)
                                : how == u"undo" ? f.session->Undo(typed)
                                                 : f.session->Redo(typed);
        QVERIFY(out.stayed);
        QVERIFY(!out.shown);
        QCOMPARE(out.leave.unreadable, QList<PaneField>{PaneField::PaidPrice});
        QCOMPARE(out.change.kind, SaveResult::Unchanged);
        QCOMPARE(f.session->CurrentRecord(), shown);
        QCOMPARE(f.record(shown).Animal.trimmed(), QStringLiteral("Lion"));
        QCOMPARE(f.record(7).GotIt, qint16(0));
        QCOMPARE(f.record(5).GotIt, how == u"redo" ? qint16(0) : qint16(1));
        // The readable edit is a step, and nothing else; after an undo it takes the place of
        // the step that could have been made again.
        QCOMPARE(f.session->StepCount(), how == u"redo" ? steps : steps + 1);
    }

    void browsingWithoutTypingWritesNothing() {
        SessionFixture f;
        const QByteArray before = f.file();
        for (int k = 0; k < 140; ++k) {
            const StepOutcome out = f.session->Next(f.Pane());
            QCOMPARE(out.leave.kind, SaveResult::Unchanged);
        }
        QCOMPARE(f.session->CurrentRecord(), 3); // round once, and two more
        QCOMPARE(f.file(), before);
        QCOMPARE(f.session->StepCount(), 0);
    }

    void undoAndRedoWriteTheBytesBackExactly() {
        SessionFixture f;
        const QByteArray before = f.file();
        f.session->Tick(3, true, f.Pane());
        PaneValues typed = f.Pane();
        typed.marketPrice = QStringLiteral("12.50");
        f.session->Go(9, typed);
        const QByteArray after = f.file();
        QCOMPARE(f.session->StepCount(), 2);
        StepOutcome out = f.session->Undo(f.Pane());
        QCOMPARE(out.shown->record, 3);
        QCOMPARE(f.record(3).MarketPrice, 0.0);
        QCOMPARE(f.session->UndoText(), QStringLiteral("Tick Toy 3"));
        QCOMPARE(f.session->RedoText(), QStringLiteral("Edit Toy 3"));
        f.session->Undo(f.Pane());
        QCOMPARE(f.file(), before);
        QVERIFY(!f.session->CanUndo());
        f.session->Redo(f.Pane());
        out = f.session->Redo(f.Pane());
        QCOMPARE(f.file(), after);
        QVERIFY(!f.session->CanRedo());
        QCOMPARE(out.shown->record, 3);
    }

    // Undo and Redo are byte for byte on a record the pane cannot show as it is: zeros in its
    // name's and poem's padding, Reserved set, a colour text of its own form.
    void undoIsByteExactOnOddBytes() {
        QByteArray bytes;
        for (const CollectionRecord& r : Toys(138))
            bytes += ScratchDir::recordBytes(r);
        const qsizetype at = 2 * 600; // toy 3
        for (int k = 2 + 5; k < 17; ++k)
            bytes[at + k] = '\0';
        bytes[at + 56 + 499] = '\0';
        bytes[at] = 3; // Reserved
        bytes.replace(at + 570, 10, " 16752640 ");
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes);
        QVERIFY(f.start());
        Session session(*f.keeper);
        session.Show(3);
        const QByteArray before = f.file();
        PaneValues typed = f.core->ShownPane();
        typed.animal = QStringLiteral("Croc");
        session.Tick(3, true, typed); // the edit, then the tick: two steps
        const QByteArray after = f.file();
        QCOMPARE(session.StepCount(), 2);
        session.Undo(f.core->ShownPane());
        session.Undo(f.core->ShownPane());
        QCOMPARE(f.file(), before);
        session.Redo(f.core->ShownPane());
        session.Redo(f.core->ShownPane());
        QCOMPARE(f.file(), after);
        // Beyond the edited field and the tick, the record's bytes are as they were.
        QByteArray expected = before;
        expected.replace(at + 17, 15, "Croc           ");
        expected[at + 556] = 1;
        QCOMPARE(after, expected);
    }

    void typingBeforeAnUndoIsAStepOfItsOwn() {
        SessionFixture f;
        f.session->Tick(2, true, f.Pane()); // shows toy 2
        const QByteArray ticked = f.file();
        PaneValues typed = f.Pane();
        typed.poem = QStringLiteral("Typed, not saved");
        f.session->Undo(typed);
        // The typing was saved, and it is what the undo took back: the tick is still there.
        QCOMPARE(f.file(), ticked);
        QCOMPARE(f.session->UndoText(), QStringLiteral("Tick Toy 2"));
        QCOMPARE(f.session->RedoText(), QStringLiteral("Edit Toy 2"));
    }

    void colourStepsOfOneRunAndRoleAreOneStep() {
        SessionFixture f;
        auto store = [&](const QString& back) {
            const SaveResult r = f.core->StoreScheme(
                {back, QStringLiteral("16752640"), QStringLiteral("65535"), QStringLiteral("1")});
            return r.change.value_or(RecordChange{});
        };
        const QByteArray before = f.file();
        const int run = f.session->ColourRun();
        f.session->SchemeStored(store(QStringLiteral("1")), 1, run);
        // A later move of the run may touch bytes the first did not.
        f.session->SchemeStored(store(QStringLiteral("222222222")), 1, run);
        QCOMPARE(f.session->StepCount(), 1);
        QCOMPARE(f.session->UndoText(), QStringLiteral("Colour Change"));
        // Another role, or a run ended (the colour window closed), is another step.
        f.session->SchemeStored(store(QStringLiteral("3")), 2, run);
        f.session->EndColourRun();
        f.session->SchemeStored(store(QStringLiteral("4")), 2, f.session->ColourRun());
        QCOMPARE(f.session->StepCount(), 3);
        for (int k = 0; k < 3; ++k)
            QVERIFY(f.session->Undo(f.Pane()).scheme);
        QCOMPARE(f.file(), before);
    }

    // The history keeps what a step changed, not its record twice: ten thousand ticks, each a
    // step, cost the program less than 100 bytes each.
    void aTickStepIsSmall() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps books of its own");
#endif
        SessionFixture f;
        f.session->Tick(1, true, f.Pane());
        f.session->Tick(1, false, f.Pane());
        const auto used = [] {
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        const size_t before = used();
        constexpr int Ticks = 10000;
        for (int k = 0; k < Ticks; ++k) // every toy ticked, then every one unticked, ...
            f.session->Tick(k % 137 + 1, (k / 137) % 2 == 0, f.Pane());
        QCOMPARE(f.session->StepCount(), Ticks + 2);
        const double each = double(used() - before) / Ticks;
        QVERIFY2(each < 100, qPrintable(QString::number(each)));
        // And each is taken back exactly, its words made from the file.
        QCOMPARE(f.session->UndoText(), QStringLiteral("Tick Toy 136"));
        f.session->Undo(f.Pane());
        QCOMPARE(f.record(136).GotIt, qint16(0));
        QCOMPARE(f.session->RedoText(), QStringLiteral("Tick Toy 136"));
    }

    void aStepThatCannotBeWrittenBackLeavesTheHistory() {
        SessionFixture f;
        f.session->Tick(4, true, f.Pane());
        const QByteArray ticked = f.file();
        faults::Plan plan;
        plan.writeBudget = 0;
        StepOutcome out;
        {
            faults::Scope scope(plan);
            out = f.session->Undo(f.Pane());
        }
        QCOMPARE(out.change.kind, SaveResult::Failed);
        QCOMPARE(f.file(), ticked);
        QCOMPARE(f.session->StepCount(), 0);
        QVERIFY(!f.session->CanUndo() && !f.session->CanRedo());
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
