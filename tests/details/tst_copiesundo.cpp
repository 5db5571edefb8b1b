// A change of the copies as a step of the one history: with the tick the collector accepted,
// taken back and made again across both files exactly; a step whose files cannot be written
// back leaves the history with both files as they were.
#include "CollectionFixture.h"

#include "details/DetailsStore.h"
#include "store/FaultInjection.h"
#include "store/Session.h"

#include <QtTest>

using namespace store;
using details::Copy;

namespace {

struct Fixture : CollectionFixture {
    std::unique_ptr<Session> session;
    details::Store details{dir.file(QStringLiteral("beanie-details.db"))};
    Fixture() : CollectionFixture(Toys(138)) {
        session = std::make_unique<Session>(*keeper);
        session->Show(5);
        details.Open();
    }
    PaneValues Pane() const { return core->ShownPane(); }
    // A copy of toy 5 added as the copies window adds one, and the tick it asks for.
    StepOutcome AddCopy(Copy& copy, std::optional<bool> tick) {
        copy.toy = 5;
        auto change = details::CopiesChange::Make(details, 5, QStringLiteral("Add Copy of Toy 5"),
                                                  [&] { return details.AddCopy(copy); });
        if (!change) return {};
        return session->Other(QExplicitlySharedDataPointer<OtherChange>(change.data()), Pane(), 5,
                              tick);
    }
};

} // namespace

class CopiesUndoTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void aCopyAndItsTickAreOneStep_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("with its tick") << true;
        QTest::newRow("without") << false;
    }
    void aCopyAndItsTickAreOneStep() {
        QFETCH(bool, ticked);
        Fixture f;
        Copy first;
        f.AddCopy(first, std::nullopt);
        const QByteArray dataBefore = f.file();
        const QList<Copy> copiesBefore = f.details.Copies();
        Copy second;
        second.condition = QStringLiteral("mint");
        const StepOutcome out =
            f.AddCopy(second, ticked ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(f.record(5).GotIt, qint16(ticked ? 1 : 0));
        if (ticked) QVERIFY(out.shown && out.shown->record == 5);
        const QByteArray dataAfter = f.file();
        const QList<Copy> copiesAfter = f.details.Copies();
        QCOMPARE(f.session->StepCount(), 2);
        QCOMPARE(f.session->UndoText(), QStringLiteral("Add Copy of Toy 5"));
        // Taken back: both files as they were, the copy gone from the details altogether.
        const StepOutcome undone = f.session->Undo(f.Pane());
        QVERIFY(!undone.otherFailed);
        QCOMPARE(f.file(), dataBefore);
        QCOMPARE(f.details.Copies(), copiesBefore);
        QVERIFY(!f.details.CopyById(second.id));
        QCOMPARE(f.session->RedoText(), QStringLiteral("Add Copy of Toy 5"));
        // Made again: both as the step made them.
        QVERIFY(!f.session->Redo(f.Pane()).otherFailed);
        QCOMPARE(f.file(), dataAfter);
        QCOMPARE(f.details.Copies(), copiesAfter);
        details::Store again(f.details.path());
        QCOMPARE(again.Open(), details::OpenState::Ready);
        QCOMPARE(again.Copies(), copiesAfter);
    }

    // An edit that moves a copy to another toy, and a deletion with its entries, come back.
    void editsAndDeletionsComeBack() {
        Fixture f;
        Copy c;
        f.AddCopy(c, std::nullopt);
        details::Entry bought;
        bought.copyId = c.id;
        bought.amountCents = 800;
        QVERIFY(f.details.AddEntry(bought));
        const QList<Copy> copies = f.details.Copies();
        const QList<details::Entry> entries = f.details.Entries();
        Copy moved = c;
        moved.toy = 9;
        auto edit = details::CopiesChange::Make(f.details, 5, QStringLiteral("Edit Copy of Toy 5"),
                                                [&] { return f.details.EditCopy(moved); });
        QVERIFY(edit);
        f.session->Other(QExplicitlySharedDataPointer<OtherChange>(edit.data()), f.Pane());
        auto gone =
            details::CopiesChange::Make(f.details, 9, QStringLiteral("Delete Copy of Toy 9"),
                                        [&] { return f.details.DeleteCopy(c.id); });
        QVERIFY(gone);
        f.session->Other(QExplicitlySharedDataPointer<OtherChange>(gone.data()), f.Pane());
        QVERIFY(f.details.CopiesOf(9).isEmpty());
        f.session->Undo(f.Pane());
        QCOMPARE(f.details.CopiesOf(9).size(), 1);
        QCOMPARE(f.details.EntriesOf(c.id).size(), 1);
        f.session->Undo(f.Pane());
        QCOMPARE(f.details.Copies(), copies);
        QCOMPARE(f.details.Entries(), entries);
    }

    // A step that cannot be written back leaves the history; both files stay as the step
    // made them.
    void aStepThatCannotBeWrittenBack_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("the details") << "beanie-details";
        QTest::newRow("the data file") << "beanie.ty";
    }
    void aStepThatCannotBeWrittenBack() {
        QFETCH(QString, failing);
        Fixture f;
        Copy c;
        f.AddCopy(c, true);
        const QByteArray data = f.file();
        const QList<Copy> copies = f.details.Copies();
        StepOutcome out;
        {
            faults::Plan plan;
            // The collection's own file, or its details', not the copies a step keeps first.
            plan.hook = [&](faults::Op op, const QString& path) {
                const QString name = QFileInfo(path).fileName();
                const bool file =
                    failing == u"beanie.ty" ? name == failing : name.contains(failing);
                return (op == faults::Op::Write || op == faults::Op::Rename) && file ? EIO : 0;
            };
            faults::Scope scope(plan);
            out = f.session->Undo(f.Pane());
        }
        QCOMPARE(out.otherFailed, failing == u"beanie-details");
        if (failing == u"beanie.ty") QCOMPARE(out.change.kind, SaveResult::Failed);
        QCOMPARE(f.session->StepCount(), 0);
        QVERIFY(!f.session->CanUndo() && !f.session->CanRedo());
        QCOMPARE(f.file(), data);
        QCOMPARE(f.details.Copies(), copies);
        details::Store again(f.details.path());
        QCOMPARE(again.Open(), details::OpenState::Ready);
        QCOMPARE(again.Copies(), copies);
    }
};

QTEST_GUILESS_MAIN(CopiesUndoTest)
#include "tst_copiesundo.moc"
