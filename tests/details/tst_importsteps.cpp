// An import written: only the fields its rows change, the copies its quantities ask for (and
// none again on a second import), the tick its Got column or quantity sets; as one step taken
// back and made again across both files; and nothing written when any part cannot be.
#include "CollectionFixture.h"

#include "details/ImportSteps.h"
#include "store/FaultInjection.h"
#include "store/Session.h"
#include "store/StepNote.h"

#include <QtTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace store;
using namespace exchange;

namespace {

struct Fixture : CollectionFixture {
    details::Store copies{dir.file(QStringLiteral("beanie-details.db"))};
    Fixture() : CollectionFixture(Records()) { copies.Open(); }
    static QList<CollectionRecord> Records() {
        QList<CollectionRecord> toys = Toys(138);
        toys[8].GotIt = 1;
        return toys;
    }
    ImportPlan Plan(const QByteArray& csv) {
        Sheet sheet;
        ReadSheet(csv, sheet);
        return PlanImport(sheet, core->ReadSlotRecords());
    }
    int Owned(int toy) const {
        int n = 0;
        for (const details::Copy& c : copies.CopiesOf(toy))
            n += details::IsOwned(c);
        return n;
    }
};

// Toy 5: ticked by its quantity, paid 12.50, two copies; toy 7: its paid price alone; toy 8: a
// copy for its condition; toy 9, got, keeps its tick whatever its quantity says.
const QByteArray Sheet1("Name,Qty,Paid,Condition,Notes\n"
                        "Toy 5,2,12.50,mint,from the fair\n"
                        "Toy 7,,3,,\n"
                        "Toy 8,,,tag creased,\n"
                        "Toy 9,0,,,\n"
                        "Nobody,1,,,\n");
// A Got column sets the tick, whatever the quantity, but never unticks a toy with owned
// copies; an empty Got cell says nothing.
const QByteArray WithGot("Name,Got,Qty\n"
                         "Toy 5,no,1\n"
                         "Toy 6,,1\n"
                         "Toy 7,x,\n"
                         "Toy 9,no,\n");

} // namespace

class ImportStepsTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void anImportWritesWhatItsRowsSay() {
        Fixture f;
        const ImportPlan plan = f.Plan(Sheet1);
        const details::ImportOutcome counted =
            details::CountImport(plan, f.core->ReadSlotRecords(), &f.copies);
        const details::ImportOutcome out =
            details::WriteImport(plan, *f.core, &f.copies, QStringLiteral("Import sheet.csv"));
        QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
        QVERIFY(out.step);
        QCOMPARE(out.toysUpdated, 2);
        QCOMPARE(out.copiesAdded, 3);
        QCOMPARE(counted.toysUpdated, out.toysUpdated);
        QCOMPARE(counted.copiesAdded, out.copiesAdded);
        QCOMPARE(f.record(5).GotIt, qint16(1));
        QCOMPARE(f.record(5).PaidPrice, 12.5);
        QCOMPARE(f.record(7).PaidPrice, 3.0);
        QCOMPARE(f.record(7).GotIt, qint16(0));
        QCOMPARE(f.record(8).GotIt, qint16(0));
        QCOMPARE(f.record(9).GotIt, qint16(1));
        QCOMPARE(f.Owned(5), 2);
        QCOMPARE(f.Owned(8), 1);
        QCOMPARE(f.Owned(9), 0);
        QCOMPARE(f.copies.CopiesOf(5)[0].condition, QStringLiteral("mint"));
        QCOMPARE(f.copies.CopiesOf(5)[0].note, QStringLiteral("from the fair"));
        // A second import of the same sheet writes nothing.
        const details::ImportOutcome again = details::WriteImport(
            f.Plan(Sheet1), *f.core, &f.copies, QStringLiteral("Import sheet.csv"));
        QCOMPARE(again.toysUpdated, 0);
        QCOMPARE(again.copiesAdded, 0);
        QVERIFY(!again.step);

        const ImportPlan withGot = f.Plan(WithGot);
        const details::ImportOutcome wouldGet =
            details::CountImport(withGot, f.core->ReadSlotRecords(), &f.copies);
        const details::ImportOutcome got =
            details::WriteImport(withGot, *f.core, &f.copies, QStringLiteral("Import"));
        QCOMPARE(f.record(5).GotIt, qint16(1)); // its two copies are owned
        QCOMPARE(f.record(6).GotIt, qint16(1)); // its quantity ticks it
        QCOMPARE(f.record(7).GotIt, qint16(1));
        QCOMPARE(f.record(9).GotIt, qint16(0)); // got, and no copy of it owned
        QCOMPARE(got.copiesAdded, 1);           // toy 6's; toy 5 has its two
        QCOMPARE(got.notes,
                 QStringList{QStringLiteral("row 2: Toy 5 is not unticked: 2 copies are owned")});
        QCOMPARE(wouldGet.notes, got.notes);
        QCOMPARE(wouldGet.toysUpdated, got.toysUpdated);
        QCOMPARE(exchange::ImportReport(got.toysUpdated, got.copiesAdded, withGot, 1),
                 QStringLiteral("3 toys updated, 1 copy added; 1 cell not used"));
    }

    // A toy on two rows: each row's quantity makes its own copies with its own condition and
    // note, the count before writing is what the writing does, and a second import adds none,
    // whatever the toy owned before.
    void eachRowMakesItsOwnCopies_data() {
        QTest::addColumn<int>("ownedBefore");
        QTest::addColumn<int>("added");
        QTest::newRow("none owned") << 0 << 3;
        QTest::newRow("one owned") << 1 << 2;
        QTest::newRow("all owned") << 3 << 0;
    }
    void eachRowMakesItsOwnCopies() {
        QFETCH(int, ownedBefore);
        QFETCH(int, added);
        Fixture f;
        for (int k = 0; k < ownedBefore; ++k) {
            details::Copy c;
            c.toy = 5;
            QVERIFY(f.copies.AddCopy(c));
        }
        const QByteArray sheet("Name;Qty;Condition;Paid;Notes\n"
                               "Toy 5;2;Excellent;12,50;\n"
                               "Toy 5;1;Good;2,25;second one\n");
        const ImportPlan plan = f.Plan(sheet);
        const details::ImportOutcome counted =
            details::CountImport(plan, f.core->ReadSlotRecords(), &f.copies);
        const details::ImportOutcome out =
            details::WriteImport(plan, *f.core, &f.copies, QStringLiteral("Import sheet.csv"));
        QVERIFY2(out.failure.isEmpty(), qPrintable(out.failure));
        QCOMPARE(counted.copiesAdded, added);
        QCOMPARE(out.copiesAdded, added);
        QCOMPARE(f.Owned(5), 3);
        QStringList made;
        for (const details::Copy& c : f.copies.CopiesOf(5))
            if (c.condition) made << *c.condition + u'/' + c.note.value_or(QString());
        QStringList want{"Excellent/", "Excellent/", "Good/second one"};
        // The rows' copies are made in their order; those owned before take the first rows'.
        QCOMPARE(made, want.mid(3 - added));
        QCOMPARE(f.record(5).PaidPrice, 12.5);
        QCOMPARE(plan.cells, QStringList{QStringLiteral("rows 2 and 3 give Toy 5 two paid prices: "
                                                        "$12.50 and $2.25; the first is kept")});
        const details::ImportOutcome again = details::WriteImport(
            f.Plan(sheet), *f.core, &f.copies, QStringLiteral("Import sheet.csv"));
        QCOMPARE(again.copiesAdded, 0);
        QCOMPARE(f.Owned(5), 3);
    }

    // One step: taken back, both files as they were; made again, as the import made them.
    void anImportIsOneStep() {
        Fixture f;
        Session session(*f.keeper);
        session.Show(5); // a record the import changes
        const QByteArray dataBefore = f.file();
        const QList<details::Copy> copiesBefore = f.copies.Copies();
        const details::ImportOutcome out = details::WriteImport(f.Plan(Sheet1), *f.core, &f.copies,
                                                                QStringLiteral("Import sheet.csv"));
        const QByteArray dataAfter = f.file();
        const QList<details::Copy> copiesAfter = f.copies.Copies();
        session.Other(QExplicitlySharedDataPointer<OtherChange>(out.step.data()),
                      f.core->ShownPane());
        QCOMPARE(session.UndoText(), QStringLiteral("Import sheet.csv"));
        const StepOutcome undone = session.Undo(f.core->ShownPane());
        // The pane shows the record as it is again.
        QVERIFY(undone.shown && undone.shown->record == 5);
        QCOMPARE(undone.shown->values.paidPrice, QString());
        QCOMPARE(f.file(), dataBefore);
        QCOMPARE(f.copies.Copies(), copiesBefore);
        session.Redo(f.core->ShownPane());
        QCOMPARE(f.file(), dataAfter);
        QCOMPARE(f.copies.Copies(), copiesAfter);
        // The import's copies of both files as they were before it are kept beside the
        // backups (the details had none yet); an undo's and a redo's go once they are done.
        const QDir backups(f.dir.file(QStringLiteral("beanie-backups")));
        const QStringList kept = backups.entryList({QStringLiteral("beanie-before-*")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(kept[0].startsWith(QLatin1String("beanie-before-import-")), qPrintable(kept[0]));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-backups/") + kept[0]), dataBefore);
    }

    // When the details or a record cannot be written, nothing of the import stays.
    void anImportThatCannotBeWritten_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("the details") << "beanie-details";
        QTest::newRow("the data file") << "beanie.ty";
        QTest::newRow("the note of the step") << "beanie.ty.step";
    }
    void anImportThatCannotBeWritten() {
        QFETCH(QString, failing);
        Fixture f;
        const QByteArray dataBefore = f.file();
        const QList<details::Copy> copiesBefore = f.copies.Copies();
        const ImportPlan plan = f.Plan(Sheet1);
        details::ImportOutcome out;
        {
            faults::Plan faults;
            // The data file's new copy cannot be written (the details were written first, and
            // go back), or the details cannot, or the note that the step begins with.
            faults.hook = [&](faults::Op op, const QString& path) {
                const QString name = QFileInfo(path).fileName();
                const bool hit = failing == u"beanie.ty"
                                     ? name == failing || name == store::TempFileName
                                     : name.contains(failing);
                return op == faults::Op::Write && hit ? EIO : 0;
            };
            faults::Scope scope(faults);
            out = details::WriteImport(plan, *f.core, &f.copies, QStringLiteral("Import"));
        }
        QVERIFY(!out.step);
        QVERIFY(!out.failure.isEmpty());
        QCOMPARE(f.file(), dataBefore);
        QCOMPARE(f.copies.Copies().size(), copiesBefore.size());
        details::Store again(f.copies.path());
        again.Open();
        QCOMPARE(again.Copies().size(), copiesBefore.size());
        // Nothing is left to say a step was cut short: both files are as they were.
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.step")));
    }

    // Killed at each of its file operations in turn, an import (and its undo) leaves the
    // collection and its details as they were or as it made them, never half: the next start
    // puts back a step it finds cut short, from the copies it kept first, and says so.
    void aKillAtAnyStepLeavesTheStepWholeOrUndone_data() {
        QTest::addColumn<bool>("undo");
        QTest::newRow("an import") << false;
        QTest::newRow("its undo") << true;
    }
    void aKillAtAnyStepLeavesTheStepWholeOrUndone() {
        QFETCH(bool, undo);
        Fixture f;
        const QByteArray dataBefore = f.file();
        const QString details = f.dir.file(QStringLiteral("beanie-details.db"));
        QVERIFY(!QFile::exists(details));
        const ImportPlan plan = f.Plan(Sheet1);
        // Where the step starts from: for the undo, the import made.
        const auto setUp = [&](std::unique_ptr<Session>& session) {
            ScratchDir::write(QStringLiteral("beanie.ty"), dataBefore);
            QFile::remove(details);
            QVERIFY(f.start());
            f.copies.Open();
            session = std::make_unique<Session>(*f.keeper);
            if (!undo) return;
            const details::ImportOutcome out =
                details::WriteImport(plan, *f.core, &f.copies, QStringLiteral("Import"));
            QVERIFY(out.step);
            session->Other(QExplicitlySharedDataPointer<OtherChange>(out.step.data()),
                           f.core->ShownPane());
        };
        bool finished = false;
        int putBack = 0;
        std::unique_ptr<Session> session;
        setUp(session);
        for (int k = 1; !finished && k < 200; ++k) {
            const pid_t child = ::fork();
            if (child == 0) {
                int calls = 0;
                store::faults::Plan kill;
                kill.hook = [&](faults::Op, const QString&) {
                    if (++calls == k) std::raise(SIGKILL);
                    return 0;
                };
                store::faults::Install(kill);
                if (undo) {
                    const StepOutcome out = session->Undo(f.core->ShownPane());
                    ::_exit(out.otherFailed || !out.notBegun.isEmpty() ? 3 : 0);
                }
                const details::ImportOutcome out =
                    details::WriteImport(plan, *f.core, &f.copies, QStringLiteral("Import"));
                ::_exit(out.failure.isEmpty() ? 0 : 3);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            finished = WIFEXITED(status);
            if (finished) QCOMPARE(WEXITSTATUS(status), 0);
            const bool cut = ScratchDir::exists(QStringLiteral("beanie.ty.step"));
            QVERIFY2(!finished || !cut, "a step done leaves no note");
            // The next start, as the program's.
            session.reset();
            f.prompt.clearStanding();
            f.prompt.always(QStringLiteral("was cut short"), Answer::Ok);
            QVERIFY(f.start());
            QCOMPARE(f.prompt.standingShown.size(), cut ? 1 : 0);
            if (cut) {
                ++putBack;
                QCOMPARE(f.prompt.standingShown[0].text,
                         QStringLiteral("The %1 of December 20, 2026 10:10 was cut short; the "
                                        "collection is as it was before it.")
                             .arg(undo ? QStringLiteral("undo") : QStringLiteral("import")));
                f.prompt.standingShown.clear();
            }
            f.copies.Open();
            const bool imported = f.record(5).GotIt == 1;
            const QString at = QStringLiteral("killed at call %1").arg(k);
            // All of it, or none of it.
            QVERIFY2(imported ? f.record(7).PaidPrice == 3.0 && f.Owned(5) == 2 && f.Owned(8) == 1
                              : f.file() == dataBefore && f.Owned(5) == 0 && f.Owned(8) == 0,
                     qPrintable(at));
            if (finished) QCOMPARE(imported, !undo);
            if (cut) QCOMPARE(imported, undo); // as it was before the step
            QVERIFY2(!ScratchDir::exists(QStringLiteral("beanie.ty.step")), qPrintable(at));
            if (!finished) setUp(session);
        }
        QVERIFY(finished);
        QVERIFY2(putBack > 0, "no kill came between the step's first write and its last");
    }

    // A note that names anything but a step's own copy in the backups' folder is no note: a
    // start reads and writes nothing it names, keeps the note aside and says so.
    void aNoteNamingAnotherFile_data() {
        QTest::addColumn<QString>("collection");
        QTest::newRow("a path up") << "../../elsewhere.ty";
        QTest::newRow("an absolute path") << "/tmp/elsewhere.ty";
        QTest::newRow("a daily backup") << "beanie-2026-12-19.ty";
        QTest::newRow("the details as the collection")
            << "beanie-before-import-2026-12-20-101000.db";
    }
    void aNoteNamingAnotherFile() {
        QFETCH(QString, collection);
        Fixture f;
        const QByteArray before = f.file();
        QVERIFY(!ParseStepNote(QStringLiteral("step=import\nat=2026-12-20T10:10:00.000+01:00\n"
                                              "collection=%1\nkeep=yes\n")
                                   .arg(collection)
                                   .toUtf8()));
        ScratchDir::write(QStringLiteral("beanie.ty.step"),
                          QStringLiteral("step=import\nat=2026-12-20T10:10:00.000+01:00\n"
                                         "collection=%1\nkeep=yes\n")
                              .arg(collection)
                              .toUtf8());
        f.prompt.told();
        QVERIFY(f.start());
        QVERIFY2(f.prompt.shown.last().text.contains(QLatin1String("cannot be read, so nothing was "
                                                                   "put back")),
                 qPrintable(f.prompt.shown.last().text));
        QCOMPARE(f.file(), before);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.step")));
    }
};

QTEST_GUILESS_MAIN(ImportStepsTest)
#include "tst_importsteps.moc"
