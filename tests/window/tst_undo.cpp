// Undo and redo: ticks, saves from the pane and colour changes, taken back and made again byte
// for byte, from either window, and never instead of a text box's own undo of its typing.
#include "FormFixture.h"
#include "colours/ColorControl.h"
#include "window/ControlColours.h"

#include <QAction>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace store;

namespace {

void Undo(FormFixture& f) {
    f.page.UndoAction()->trigger();
}
void Redo(FormFixture& f) {
    f.page.RedoAction()->trigger();
}

// The user's change, one of each kind that can be taken back.
void Change(FormFixture& f, const QString& how) {
    if (how == u"tick") {
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
    } else if (how == u"untick") {
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
    } else if (how == u"edit") {
        f.clickName(3);
        f.type(field::Animal, QStringLiteral("Fruit bat"));
        f.type(field::MarketPrice, QStringLiteral("12.50"));
        f.clickName(9);
    } else if (how == u"edit with Got It!") {
        f.clickName(3);
        QTest::mouseClick(f.page.Check2(), Qt::LeftButton);
        f.type(field::Poem, QStringLiteral("A poem"));
        f.next();
    }
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void everyChangeOfARecordCanBeTakenBackAndMadeAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("step");
        QTest::newRow("a tick") << "tick"
                                << "Tick Batty";
        QTest::newRow("an untick") << "untick"
                                   << "Untick Batty";
        QTest::newRow("a save from the pane") << "edit"
                                              << "Edit Batty";
        QTest::newRow("a save that carries a click of Got It!") << "edit with Got It!"
                                                                << "Edit Batty";
    }
    void everyChangeOfARecordCanBeTakenBackAndMadeAgain() {
        QFETCH(QString, how);
        QFETCH(QString, step);
        FormFixture f;
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo"));
        QByteArray before = f.file();
        if (how == u"untick") {
            QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
            before = f.file();
            QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        } else {
            Change(f, how);
        }
        const QByteArray after = f.file();
        QVERIFY(after != before);
        QCOMPARE(f.page.UndoCount(), how == u"untick" ? 2 : 1); // the tick before the untick
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo ") + step);
        f.clickName(7); // somewhere else

        Undo(f);
        QCOMPARE(f.file(), before);            // the record's earlier bytes, exactly
        QCOMPARE(f.core().CurrentRecord(), 3); // and the record shown
        QCOMPARE(f.page.Check1(3)->value(), int(ScratchDir::recordAt(before, 3).GotIt));
        QCOMPARE(f.page.FieldText(field::Animal), ScratchDir::recordAt(before, 3).Animal.trimmed());
        QCOMPARE(f.page.RedoAction()->text(), QStringLiteral("&Redo ") + step);

        Redo(f);
        QCOMPARE(f.file(), after);
        QCOMPARE(f.page.Check1(3)->value(), int(ScratchDir::recordAt(after, 3).GotIt));
        QCOMPARE(f.page.FieldText(field::Animal), ScratchDir::recordAt(after, 3).Animal.trimmed());
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    void pendingTypingIsAStepOfItsOwn() {
        FormFixture f;
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton); // a first step
        const QByteArray ticked = f.file();
        f.type(field::Animal, QStringLiteral("Fruit bat")); // typed, not yet saved
        f.page.Check1(10)->setFocus();
        Undo(f);
        // The typing was saved and taken back: the tick is still there to undo.
        QCOMPARE(f.file(), ticked);
        QCOMPARE(f.page.FieldText(field::Animal), QStringLiteral("Bat"));
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo Tick Batty"));
        Redo(f);
        QCOMPARE(f.record(3).Animal.trimmed(), QStringLiteral("Fruit bat"));
    }

    void aBoxsOwnUndoWorksWithNothingElseToUndo_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("a line box") << int(field::Animal);
        QTest::newRow("the poem") << int(field::Poem);
    }
    void aBoxsOwnUndoWorksWithNothingElseToUndo() {
        QFETCH(int, box);
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.clickName(3);
        QCOMPARE(f.page.UndoCount(), 0);
        QVERIFY(!f.page.UndoAction()->isEnabled());
        QWidget* w = box == field::Poem ? static_cast<QWidget*>(f.page.Poem()) : f.box(box);
        w->setFocus();
        const QString shown = f.page.FieldText(box);
        // Typed as the user types, through the window.
        QWindow* window = f.form->windowHandle();
        for (char c : {'x', 'y', 'z'})
            QTest::keyClick(window, c);
        QCOMPARE(f.page.FieldText(box), shown + QStringLiteral("xyz"));
        // The window has nothing to undo: Ctrl+Z is the box's, and takes the typing back.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.page.FieldText(box), shown);
        // Typed again, and the focus gone on to a tick box: the window's Undo takes it back,
        // with nothing else to undo.
        for (char c : {'x', 'y', 'z'})
            QTest::keyClick(window, c);
        QVERIFY(f.page.UndoAction()->isEnabled());
        f.page.Check1(40)->setFocus();
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.page.FieldText(box), shown);
        QVERIFY(!f.page.UndoAction()->isEnabled());
        // Nothing was saved on the way: the next tick writes its flag and nothing of the typing.
        const QByteArray before = f.file();
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        QCOMPARE(f.record(3).GotIt, qint16(1));
        CollectionRecord expected = ScratchDir::recordAt(before, 3);
        expected.GotIt = 1;
        QVERIFY(f.record(3).sameBytes(expected));
    }

    void aBoxsOwnUndoTakesBackItsTyping() {
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        const QByteArray ticked = f.file();
        QLineEdit* animal = f.box(field::Animal);
        animal->setFocus();
        animal->end(false);
        QTest::keyClicks(animal, QStringLiteral("s"));
        QCOMPARE(animal->text(), QStringLiteral("Bats"));
        // Typing not yet saved: Ctrl+Z is the box's.
        QTest::keyClick(animal, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(animal->text(), QStringLiteral("Bat"));
        QCOMPARE(f.file(), ticked);
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo Tick Batty"));
        // Nothing typed any more: Ctrl+Z in the box takes back the tick.
        QTest::keyClick(animal, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.session().CanUndo());
        QCOMPARE(f.record(3).GotIt, qint16(0));
        // And Ctrl+Y, or Ctrl+Shift+Z, makes it again.
        QTest::keyClick(f.page.Check1(40), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.record(3).GotIt, qint16(1));
        QTest::keyClick(f.page.Check1(40), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(f.page.Check1(40), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.record(3).GotIt, qint16(1));
    }

    void theStepsOfOneDragAreOneStep() {
        FormFixture f;
        const QByteArray before = f.file();
        f.page.CustomColor()->click();
        colours::ColorControl* c = f.page.ColorWindow();
        for (int v : {10, 20, 30})
            c->hsbRed->setValue(v);
        QCOMPARE(f.page.UndoCount(), 1);
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo Colour Change"));
        const QByteArray red = f.file();
        // Another role's steps are another step; so are steps after the window was closed.
        c->Option[2]->click();
        c->hsbGreen->setValue(50);
        c->hsbGreen->setValue(60);
        QCOMPARE(f.page.UndoCount(), 2);
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.page.CustomColor()->click();
        c = f.page.ColorWindow();
        c->hsbBlue->setValue(5); // the foreground is still the role edited
        QCOMPARE(f.page.UndoCount(), 3);

        // From the colour window, Ctrl+Z takes each back; the sliders stay where they are.
        c->show();
        QVERIFY(QTest::qWaitForWindowActive(c));
        QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.file(), red);
        QCOMPARE(f.page.PaintedBackground(), QColor(30, 0, 0));
        QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.file(), before);
        QCOMPARE(f.page.PaintedBackground(), QColor(0, 0, 110));
        QCOMPARE(c->hsbBlue->value(), 5);
        QCOMPARE(c->hsbGreen->value(), 0);
        // Made again, the names follow.
        f.page.RedoAction()->trigger();
        f.page.RedoAction()->trigger();
        QCOMPARE(window::ControlForeColour(f.page.lblDisplay(2)), QColor(30, 60, 0));
    }

    void aStepThatCannotBeWrittenBackIsTold() {
        FormFixture f;
        QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        const QByteArray ticked = f.file();
        {
            faults::Plan plan;
            plan.writeBudget = 0;
            faults::Scope scope(plan);
            f.prompt.told();
            Undo(f);
        }
        QCOMPARE(f.file(), ticked);
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY2(f.prompt.shown[0].text.contains(QStringLiteral("Record 3 could not be saved")),
                 qPrintable(f.prompt.shown[0].text));
        QCOMPARE(f.page.Check1(3)->value(), 1); // the box shows what the file holds
    }
};

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
