// "Copies and Photos": it follows the record the pane shows, its changes are steps of the one
// history with the tick the collector accepted (taken back across both files), what cannot be
// read or written is told and changes nothing, and a store it must not write is shown so.
#include "FormFixture.h"
#include "StoreHere.h"
#include "window/CollectorWindows.h"
#include "window/CopiesWindow.h"
#include "window/DetailsAccess.h"
#include "window/Exports.h"

#include "details/DetailsStore.h"
#include "store/StepNote.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <sqlite3.h>

using namespace store;
using details::CopyField;
using details::EntryField;

namespace {

struct Fixture : FormFixture {
    Fixture() : FormFixture(Toys(138)) {}
    explicit Fixture(Start when) : FormFixture(Toys(138), when) {}
    window::CopiesWindow* Open() {
        page.Command(QStringLiteral("CopiesAndPhotos"))->trigger();
        return Window();
    }
    window::CopiesWindow* Window() const {
        return form->findChild<window::CopiesWindow*>(QStringLiteral("CopiesWindow"));
    }
    QString DetailsPath() const { return dir.file(QStringLiteral("beanie-details.db")); }
    // The copies as a store opened anew finds them in the file.
    QList<details::Copy> Stored() const {
        details::Store s(DetailsPath());
        s.Open();
        return s.Copies();
    }
    QStringList ListRow(int row) const {
        QStringList cells;
        for (int c = 0; c < Window()->List->columnCount(); ++c)
            cells << Window()->List->item(row, c)->text();
        return cells;
    }
    // Types text into a copy's or an entry's box and leaves it, as the collector does.
    void Type(QWidget* box, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(box);
        QVERIFY(line);
        line->setText(text);
        emit line->editingFinished();
    }
    void Choose(QWidget* box, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(box);
        QVERIFY(combo);
        combo->setCurrentText(text);
        emit combo->activated(combo->currentIndex());
    }
};

// The printed checklist's text, as the collection's files hold it now.
QString PrintedText(const FormFixture& f) {
    const QString pdf = f.dir.file(QStringLiteral("printed.pdf"));
    ScratchDir::write(pdf, window::ChecklistPdf(f.core().ReadSlotRecords(), true, false,
                                                f.form->Keeper().DataFilePath(), f.today));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class CopiesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { window::SetStoreMaker(StoreHere); }
    void cleanup() {
        window::SetStoreMaker(nullptr);
        CheckNoUnscriptedBoxes();
    }

    // The window reads and writes the copies through the details' module, which is loaded
    // only when they are first opened.
    void theCopiesComeThroughTheirModule() {
        window::SetStoreMaker(nullptr);
        auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) &&
                   maps.readAll().contains("libplushkeep-details.so");
        };
        Fixture f;
        QCoreApplication::processEvents(); // what follows the first paint
        f.clickName(5);
        f.page.Check1(7)->click();
        QVERIFY(!loaded()); // the first test: nothing before it loaded the module
        window::CopiesWindow* w = f.Open();
        f.prompt.next(Answer::No);
        w->AddCopyButton->click();
        QCOMPARE(f.Stored().size(), 1);
        QCOMPARE(w->List->rowCount(), 1);
        QVERIFY(loaded());
    }

    // Ctrl+L and a double click on a name open it; it shows the toy the pane shows, and the
    // credits entry as one without copies. Opening it makes no file.
    void itFollowsTheRecordShown() {
        Fixture f;
        QCOMPARE(f.page.Command(QStringLiteral("CopiesAndPhotos"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_L));
        window::CopiesWindow* w = f.Open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Heading->text(), QStringLiteral("The credits entry has no copies."));
        QVERIFY(!w->AddCopyButton->isEnabled());
        f.clickName(5);
        QCOMPARE(w->Heading->text(), QStringLiteral("Toy 5: no copies yet"));
        QVERIFY(w->AddCopyButton->isEnabled());
        QVERIFY(!w->DeleteCopyButton->isEnabled());
        f.next();
        QCOMPARE(w->Shown().record, 6);
        w->close();
        emit f.page.lblDisplay(9)->clicked();
        emit f.page.lblDisplay(9)->doubleClicked();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Heading->text(), QStringLiteral("Toy 9: no copies yet"));
        QVERIFY(!QFile::exists(f.DetailsPath()));
    }

    // A data file that is a link: the copies are kept beside the file it leads to, where its
    // backups are, not beside the link.
    void theCopiesAreBesideTheDataFileALinkLeadsTo() {
        Fixture f(FormFixture::NotStarted);
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("synced")));
        QVERIFY(QFile::rename(f.dir.file(QStringLiteral("beanie.ty")),
                              f.dir.file(QStringLiteral("synced/beanie.ty"))));
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("synced/beanie.ty")),
                            f.dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(f.start());
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        f.prompt.next(Answer::No);
        w->AddCopyButton->click();
        QVERIFY(QFile::exists(f.dir.file(QStringLiteral("synced/beanie-details.db"))));
        QVERIFY(!QFile::exists(f.DetailsPath()));
    }

    // It opens where it was left, at the next start too.
    void itsPlaceIsKept() {
        Fixture f;
        window::CopiesWindow* w = f.Open();
        w->move(260, 140);
        w->resize(700, 520);
        const QRect left(w->pos(), w->size());
        w->close();
        f.exitProgram();
        QVERIFY(f.start());
        w = f.Open();
        QCOMPARE(QRect(w->pos(), w->size()), left);
    }

    // The first copy of a toy not got asks to tick it: the copy and the tick are one step,
    // taken back and made again across both files.
    void addingACopyAsksToTick_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("ticked") << true;
        QTest::newRow("left unticked") << false;
    }
    void addingACopyAsksToTick() {
        QFETCH(bool, yes);
        Fixture f;
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        const QByteArray before = f.file();
        f.prompt.next(yes ? Answer::Yes : Answer::No);
        // While the question is asked, the copy is written and the tick is not: a step kept
        // whole, which a start would put back from the copies it kept of both files.
        std::optional<StepNote> open;
        f.prompt.onAsk = [&](const PromptRequest&) {
            open = ParseStepNote(ScratchDir::read(QStringLiteral("beanie.ty.step")));
        };
        w->AddCopyButton->click();
        f.prompt.onAsk = nullptr;
        QCOMPARE(f.prompt.shown.last().text, QStringLiteral("Tick Toy 5 as got?"));
        QVERIFY(open);
        QCOMPARE(open->details, NoDetailsBefore);
        QVERIFY(!open->keep);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.step")));
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-backups/") + open->collection));
        QCOMPARE(f.record(5).GotIt, qint16(yes ? 1 : 0));
        QCOMPARE(f.page.Check1(5)->isChecked(), yes);
        QCOMPARE(f.Stored().size(), 1);
        QCOMPARE(w->Heading->text(), QStringLiteral("Toy 5: 1 copy"));
        QCOMPARE(f.ListRow(0), (QStringList{"1", "kept", "", "", "", ""}));
        QCOMPARE(w->ChosenCopy(), f.Stored()[0].id);
        QCOMPARE(f.session().UndoText(), QStringLiteral("Add Copy of Toy 5"));
        const QByteArray after = f.file();

        f.page.UndoAction()->trigger();
        QCOMPARE(f.file(), before);
        QVERIFY(f.Stored().isEmpty());
        QCOMPARE(w->List->rowCount(), 0);
        QVERIFY(!f.page.Check1(5)->isChecked());
        f.page.RedoAction()->trigger();
        QCOMPARE(f.file(), after);
        QCOMPARE(f.Stored().size(), 1);
        QCOMPARE(w->List->rowCount(), 1);
        // A tick in the checklist asks nothing of the copies and leaves them alone.
        const QByteArray details = ScratchDir::read(f.DetailsPath());
        f.page.Check1(5)->click();
        QCOMPARE(f.record(5).GotIt, qint16(yes ? 0 : 1));
        QCOMPARE(ScratchDir::read(f.DetailsPath()), details);
        QCOMPARE(w->List->rowCount(), 1);
    }

    // A field is saved when the collector leaves it, as a step of its own; what cannot be read
    // is told and saved as nothing, the typing left in its box.
    void aFieldIsSavedWhenLeft() {
        Fixture f;
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        f.prompt.next(Answer::Yes);
        w->AddCopyButton->click();
        const int steps = f.page.UndoCount();
        f.Type(w->CopyBox(CopyField::Condition), QStringLiteral("  near mint, 'tag creased'"));
        f.Type(w->CopyBox(CopyField::HangTag), QStringLiteral("4"));
        QCOMPARE(f.page.UndoCount(), steps + 2);
        QCOMPARE(f.session().UndoText(), QStringLiteral("Edit Copy of Toy 5"));
        QCOMPARE(f.Stored()[0].condition, QStringLiteral("near mint, 'tag creased'"));
        QCOMPARE(f.ListRow(0),
                 (QStringList{"1", "kept", "near mint, 'tag creased'", "hang 4", "", ""}));
        // Leaving a box unchanged is no step.
        emit qobject_cast<QLineEdit*>(w->CopyBox(CopyField::HangTag))->editingFinished();
        QCOMPARE(f.page.UndoCount(), steps + 2);

        f.prompt.told();
        f.Type(w->CopyBox(CopyField::TushTag), QStringLiteral("second"));
        QVERIFY(
            f.prompt.shown.last().text.startsWith(QStringLiteral("\"Tush tag\" was not saved")));
        QCOMPARE(f.page.UndoCount(), steps + 2);
        QCOMPARE(f.Stored()[0].tushTagGen, std::nullopt);
        QCOMPARE(qobject_cast<QLineEdit*>(w->CopyBox(CopyField::TushTag))->text(),
                 QStringLiteral("second"));
        // The tag protector's box and the status's choice are saved as they change.
        qobject_cast<QCheckBox*>(w->CopyBox(CopyField::TagProtector))->click();
        QVERIFY(f.Stored()[0].tagProtector);
        // Sold, the toy's last copy asks to untick it.
        f.prompt.next(Answer::Yes);
        f.Choose(w->CopyBox(CopyField::Status), QStringLiteral("sold"));
        QCOMPARE(f.prompt.shown.last().text, QStringLiteral("Untick Toy 5?"));
        QCOMPARE(f.record(5).GotIt, qint16(0));
        QCOMPARE(f.Stored()[0].status, QStringLiteral("sold"));
    }

    // The ledger: an entry added, its amounts typed, the copy's paid worked out; removed, and
    // the copy deleted, each taken back.
    void theLedgerAndDeletion() {
        Fixture f;
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        f.prompt.next(Answer::No);
        w->AddCopyButton->click();
        w->AddEntryButton->click();
        QCOMPARE(w->Ledger->rowCount(), 1);
        f.Type(w->EntryBox(EntryField::Day), QStringLiteral("2026-12-01"));
        f.Type(w->EntryBox(EntryField::Amount), QStringLiteral("$10"));
        f.Type(w->EntryBox(EntryField::Shipping), QStringLiteral("2.5"));
        QCOMPARE(f.ListRow(0)[4], QStringLiteral("$12.50"));
        QCOMPARE(w->Ledger->item(0, 2)->text(), QStringLiteral("$10.00"));
        f.prompt.told();
        f.Type(w->EntryBox(EntryField::Day), QStringLiteral("Dec 1"));
        QVERIFY(f.prompt.shown.last().text.startsWith(QStringLiteral("\"Day\" was not saved")));

        w->RemoveEntryButton->click();
        QCOMPARE(w->Ledger->rowCount(), 0);
        QCOMPARE(f.ListRow(0)[4], QString());
        f.page.UndoAction()->trigger();
        QCOMPARE(w->Ledger->rowCount(), 1);
        QCOMPARE(f.ListRow(0)[4], QStringLiteral("$12.50"));

        // The toy was never ticked: deleting its one copy asks nothing.
        w->DeleteCopyButton->click();
        QCOMPARE(w->List->rowCount(), 0);
        QVERIFY(f.Stored()[0].deleted);
        QCOMPARE(f.session().UndoText(), QStringLiteral("Delete Copy of Toy 5"));
        f.page.UndoAction()->trigger();
        QCOMPARE(w->List->rowCount(), 1);
        QCOMPARE(w->Ledger->rowCount(), 1);
    }

    // The summary counts the copies (and follows their changes, undo included), the changes
    // since a backup name them, and the copies export as CSV.
    void theCollectorsWindowsHoldTheCopies() {
        Fixture f;
        f.page.Command(QStringLiteral("Summary"))->trigger();
        auto* summary = qobject_cast<window::SummaryWindow*>(f.page.SummaryShown());
        QVERIFY(summary);
        QVERIFY(summary->CopiesTable->isHidden()); // no copies ever: the toys' table alone
        QVERIFY(!PrintedText(f).contains(QStringLiteral("For sale or trade")));
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        f.prompt.next(Answer::No);
        w->AddCopyButton->click();
        f.Type(w->CopyBox(CopyField::Condition), QStringLiteral("mint"));
        f.Type(w->CopyBox(CopyField::HangTag), QStringLiteral("4"));
        QVERIFY(!summary->CopiesTable->isHidden());
        QCOMPARE(summary->CopiesTable->item(0, 0)->text(), QStringLiteral("Copies"));
        QCOMPARE(summary->CopiesTable->item(0, 1)->text(), QStringLiteral("1"));
        f.Choose(w->CopyBox(CopyField::Status), QStringLiteral("for sale"));
        QCOMPARE(summary->CopiesTable->item(0, 2)->text(), QStringLiteral("1"));
        f.page.UndoAction()->trigger();
        QCOMPARE(summary->CopiesTable->item(0, 2)->text(), QStringLiteral("0"));
        // The printed summary ends with the same table.
        const QString printed = PrintedText(f);
        QVERIFY(printed.contains(QStringLiteral("For sale or trade")));
        QVERIFY(QRegularExpression(QStringLiteral("Copies +1 +0 +0")).match(printed).hasMatch());

        // Today's backup was made before the copy.
        f.prompt.choose = [](const QString&, const QString&, const QStringList& items) {
            return items.first();
        };
        f.page.Command(QStringLiteral("ChangesSinceBackup"))->trigger();
        auto* changes = qobject_cast<window::ChangesWindow*>(f.page.ChangesShown());
        QVERIFY(changes);
        QCOMPARE(changes->Lines->toPlainText(),
                 QStringLiteral("Added copy: Toy 5 (mint, hang tag 4)"));

        f.prompt.saveTo = f.dir.file(QStringLiteral("my copies.csv"));
        f.page.Command(QStringLiteral("ExportCopies"))->trigger();
        const QList<QByteArray> rows = ScratchDir::read(f.prompt.saveTo).split('\n');
        QVERIFY(rows[0].startsWith("\xEF\xBB\xBFnumber,series,name,copy,status,condition"));
        QVERIFY2(rows[1].startsWith("5,"), rows[1].constData());
        QVERIFY(rows[1].contains(",Toy 5,1,kept,mint,4,"));
    }

    // A copy that cannot be written is told, and is no step: nothing changed on disk.
    void aCopyThatCannotBeWritten() {
        Fixture f;
        f.clickName(5);
        window::CopiesWindow* w = f.Open();
        const QByteArray before = f.file();
        const int steps = f.page.UndoCount();
        faults::Plan plan;
        plan.hook = [](faults::Op op, const QString& path) {
            return op == faults::Op::Rename && path.contains(QStringLiteral("details")) ? ENOSPC
                                                                                        : 0;
        };
        faults::Scope scope(plan);
        f.prompt.told();
        w->AddCopyButton->click();
        QVERIFY2(f.prompt.shown.last().text.contains(QStringLiteral("could not be written")),
                 qPrintable(f.prompt.shown.last().text));
        QCOMPARE(f.page.UndoCount(), steps);
        QCOMPARE(w->List->rowCount(), 0);
        QCOMPARE(f.file(), before);
        QVERIFY(!QFile::exists(f.DetailsPath()));
    }

    // A damaged store is told once, when the copies are first shown, and moved aside; a newer
    // one is shown read-only with the reason.
    void storesItMustNotWrite() {
        {
            Fixture f(FormFixture::NotStarted);
            ScratchDir::write(f.DetailsPath(), "copies: 1\n");
            f.prompt.told();
            QVERIFY(f.start());
            QCoreApplication::processEvents();
            QVERIFY(f.prompt.shown.isEmpty()); // not before the copies are first shown
            QVERIFY(QFile::exists(f.DetailsPath()));
            f.clickName(5);
            window::CopiesWindow* w = f.Open();
            QCOMPARE(f.prompt.shown.size(), 1);
            QVERIFY(f.prompt.shown.last().text.contains(QStringLiteral("moved aside as")));
            QVERIFY(!QFile::exists(f.DetailsPath()));
            QVERIFY(w->AddCopyButton->isEnabled());
            w->close();
            f.Open(); // not told again
        }
        {
            Fixture f(FormFixture::NotStarted);
            {
                details::Store s(f.DetailsPath());
                s.Open();
                details::Copy c;
                c.toy = 5;
                QVERIFY(s.AddCopy(c));
            }
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(f.DetailsPath()).constData(), &db);
            sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            const QByteArray stored = ScratchDir::read(f.DetailsPath());
            f.prompt.told();
            QVERIFY(f.start());
            f.clickName(5);
            window::CopiesWindow* w = f.Open();
            QCOMPARE(f.prompt.shown.size(), 1);
            QVERIFY(f.prompt.shown.last().text.contains(QStringLiteral("later version")));
            QCOMPARE(w->List->rowCount(), 1);
            QVERIFY(w->ReadOnlyNote->isVisible());
            QVERIFY(w->ReadOnlyNote->text().contains(QStringLiteral("later version")));
            QVERIFY(!w->AddCopyButton->isEnabled());
            QVERIFY(!w->DeleteCopyButton->isEnabled());
            QVERIFY(!w->CopyBox(CopyField::Condition)->isEnabled());
            QCOMPARE(ScratchDir::read(f.DetailsPath()), stored);
        }
    }
};

QTEST_MAIN(CopiesWindowTest)
#include "tst_copies.moc"
