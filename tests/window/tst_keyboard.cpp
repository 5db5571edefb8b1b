// The program without a mouse: every command from the keyboard, the focus frame, and help.
#include "FormFixture.h"

#include "window/HelpWindow.h"
#include "window/print/PrintModule.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace store;

namespace {

// Presses Tab until the widget has the focus (at most once round the window).
bool TabTo(QWidget* target) {
    for (int k = 0; k < 400 && QApplication::focusWidget() != target; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

struct Shown : FormFixture {
    Shown() {
        form->show();
        form->activateWindow();
    }
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void returnOnASlotShowsItsRecord() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.page.Check1(7)->setFocus();
        QTest::keyClick(f.page.Check1(7), Qt::Key_Return);
        QCOMPARE(f.core().CurrentRecord(), 7);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Blizzard"));
        QCOMPARE(f.record(7).GotIt, qint16(0)); // shown, not ticked
        QTest::keyClick(f.page.Check1(7), Qt::Key_Enter);
        QCOMPARE(f.page.Check1(7)->value(), 0);
    }

    // The focused slot's name shows inverted, inside its own place: no other name or box is
    // drawn over, on a dark scheme or a light one.
    void theFocusedSlotIsMarkedWithoutCoveringOthers_data() {
        QTest::addColumn<QString>("background");
        QTest::newRow("the default scheme") << " 7208960";
        QTest::newRow("a light scheme") << " 16777215";
    }
    void theFocusedSlotIsMarkedWithoutCoveringOthers() {
        QFETCH(QString, background);
        QList<CollectionRecord> toys = Toys(138);
        for (auto& t : toys)
            t.BackColorText.set(background);
        const QString scheme = background;
        FormFixture f(toys, FormFixture::NotStarted);
        QVERIFY(f.start());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        window::NameLabel* name = f.page.lblDisplay(40);
        f.page.Check1(40)->setFocus();
        QVERIFY(name->focusMark());
        QVERIFY(!f.page.lblDisplay(39)->focusMark());
        // Drawn: a block that stands out from the ground (dark on light, light on dark), with
        // the letters in its opposite.
        const QImage shot = f.page.Client()->grab().toImage();
        const QRect g = name->geometry();
        const bool lightGround = qGray(f.page.PaintedBackground().rgb()) > 140;
        const QColor block = lightGround ? Qt::black : Qt::white,
                     letters = lightGround ? Qt::white : Qt::black;
        QCOMPARE(shot.pixelColor(g.topLeft()), block);
        bool lettered = false;
        for (int x = g.left(); x <= g.right() && !lettered; ++x)
            for (int y = g.top(); y <= g.bottom() && !lettered; ++y)
                lettered = shot.pixelColor(x, y) == letters;
        QVERIFY2(lettered, qPrintable(scheme));
        // Away from the name, the ground is as it was.
        QCOMPARE(shot.pixelColor(g.right() + 3, g.center().y()), f.page.PaintedBackground());
        // Nothing beyond the name's place is touched: its neighbours above and below are apart.
        QVERIFY(!g.intersects(f.page.lblDisplay(39)->geometry()));
        QVERIFY(!g.intersects(f.page.lblDisplay(41)->geometry()));
        QVERIFY(!g.intersects(f.page.Check1(41)->geometry()));
        QVERIFY(g.right() < f.page.Check1(40 + 28)->x());
        f.page.NextRecord()->setFocus();
        QVERIFY(!name->focusMark());
    }

    void theRecordShownIsMarkedInTheChecklist() {
        Shown f;
        emit f.page.lblDisplay(12)->clicked();
        QVERIFY(f.page.lblDisplay(12)->currentMark());
        f.page.Check1(30)->setFocus(); // the focus and the record shown may differ
        QVERIFY(f.page.lblDisplay(12)->currentMark());
        f.page.NextRecord()->click();
        QVERIFY(!f.page.lblDisplay(12)->currentMark());
        QVERIFY(f.page.lblDisplay(13)->currentMark());
        // The credits entry has no slot: no name is marked.
        f.page.PreviousRecord()->click();
        for (int k = 0; k < 12; ++k)
            f.page.PreviousRecord()->click();
        QCOMPARE(f.core().CurrentRecord(), 138);
        for (int i = 1; i <= 137; ++i)
            QVERIFY(!f.page.lblDisplay(i)->currentMark());
    }

    // Each command reached with Tab and done with the space bar or a key.
    void everyCommandFromTheKeyboard() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.page.Check1(1)->setFocus();
        // tick
        QVERIFY(TabTo(f.page.Check1(2)));
        QTest::keyClick(f.page.Check1(2), Qt::Key_Space);
        QCOMPARE(f.record(2).GotIt, qint16(1));
        // show a record, edit it, and next
        QVERIFY(TabTo(f.page.Check1(3)));
        QTest::keyClick(f.page.Check1(3), Qt::Key_Return);
        QVERIFY(TabTo(f.box(field::Animal)));
        QTest::keyClick(f.box(field::Animal), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.box(field::Animal), QStringLiteral("Fruit bat"));
        QVERIFY(TabTo(f.page.NextRecord()));
        QTest::keyClick(f.page.NextRecord(), Qt::Key_Space);
        QCOMPARE(f.record(3).Animal.trimmed(), QStringLiteral("Fruit bat"));
        QCOMPARE(f.core().CurrentRecord(), 4);
        // previous
        QVERIFY(TabTo(f.page.PreviousRecord()));
        QTest::keyClick(f.page.PreviousRecord(), Qt::Key_Space);
        QCOMPARE(f.core().CurrentRecord(), 3);
        // colours
        QVERIFY(TabTo(f.page.CustomColor()));
        QTest::keyClick(f.page.CustomColor(), Qt::Key_Space);
        QVERIFY(f.page.ColorWindow()->isVisible());
        f.page.ColorWindow()->close();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // print: both questions answered, and the preview reached
        f.prompt.next(Answer::Ok);
        f.page.Print()->setFocus();
        QTest::keyClick(f.page.Print(), Qt::Key_Space);
        QCOMPARE(f.prompt.previews, 1);
        // help
        QTest::keyClick(f.form.get(), Qt::Key_F1);
        QVERIFY(f.page.HelpWindowShown() && f.page.HelpWindowShown()->isVisible());
        f.page.HelpWindowShown()->close();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // exit
        QVERIFY(TabTo(f.page.ExitButton()));
        QTest::keyClick(f.page.ExitButton(), Qt::Key_Space);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.prompt.unexpected, 0);
    }

    // Alt and a caption's underlined letter take the keyboard to its box or switch; no two
    // controls of the window share a letter.
    void theCaptionsLetters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::newRow("Beanie Name") << "B"
                                     << "FieldBoxes(0)";
        QTest::newRow("Animal") << "A"
                                << "FieldBoxes(1)";
        QTest::newRow("Style #") << "Y"
                                 << "FieldBoxes(2)";
        QTest::newRow("Birthday") << "D"
                                  << "FieldBoxes(3)";
        QTest::newRow("Paid $") << "I"
                                << "FieldBoxes(4)";
        QTest::newRow("Market $") << "M"
                                  << "FieldBoxes(5)";
        QTest::newRow("Poem") << "O"
                              << "FieldBoxes(6)";
        QTest::newRow("Got It!") << "G"
                                 << "Check2";
        QTest::newRow("Retired") << "T"
                                 << "Retired";
        QTest::newRow("Show Retired") << "W"
                                      << "ShowRetired";
    }
    void theCaptionsLetters() {
        QFETCH(QString, key);
        QFETCH(QString, control);
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.page.Check1(3)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key.at(0).toLatin1(), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), f.page.Named<QWidget>(control));
        // "Total #" has none; every letter of the window is used once.
        QVERIFY(!f.page.Label(6)->text().contains(u'&'));
        QStringList letters;
        auto mark = [&](QString text) {
            const qsizetype at = text.indexOf(u'&');
            if (at >= 0 && at + 1 < text.size()) letters << text.at(at + 1).toUpper();
        };
        for (QLabel* l : f.page.Client()->findChildren<QLabel*>())
            mark(l->text());
        for (QAbstractButton* b : f.page.Client()->findChildren<QAbstractButton*>())
            mark(b->text());
        for (QAction* a : f.page.MenuBar()->actions())
            mark(a->text());
        QStringList unique = letters;
        unique.removeDuplicates();
        QCOMPARE(letters.size(), unique.size());
    }

    // The find from the keyboard: Enter in the box goes to the toy found, its tick box taking
    // the keyboard; F3 anywhere goes on to the next; Escape anywhere ends the find.
    void findingFromTheKeyboard() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.form.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), f.page.FindBox());
        QTest::keyClicks(f.page.FindBox(), QStringLiteral("bear"));
        QTest::keyClick(f.page.FindBox(), Qt::Key_Return);
        const int first = f.session().CurrentRecord();
        QCOMPARE(
            f.page.FieldText(field::Animal).contains(QStringLiteral("Bear"), Qt::CaseInsensitive),
            true);
        QCOMPARE(QApplication::focusWidget(), f.page.Check1(first));
        // F3 from a box of the pane.
        f.page.FieldBoxes(field::Poem)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        const int second = f.session().CurrentRecord();
        QVERIFY(second > first);
        QCOMPARE(QApplication::focusWidget(), f.page.Check1(second));
        // Escape from a tick box ends the find, the keyboard left where it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.page.FindBox()->text(), QString());
        QVERIFY(f.page.FindCount()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.page.Check1(second));
        QCOMPARE(f.prompt.unexpected, 0);
    }

    // A click on a name leaves the keyboard on that toy's tick box.
    void aClickOnANameLeavesTheKeyboardOnItsBox() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.page.FieldBoxes(field::Animal)->setFocus();
        f.clickName(9);
        QCOMPARE(f.session().CurrentRecord(), 9);
        QCOMPARE(QApplication::focusWidget(), f.page.Check1(9));
    }

    void printingFromThePreviewByKeyboard() {
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        window::print::PrepareForKeyboard(preview);
        QAction* print = nullptr;
        for (QAction* a : preview.findChildren<QAction*>())
            if (a->text().remove(u'&') == QStringLiteral("Print")) print = a;
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        for (QToolButton* b : preview.findChildren<QToolButton*>())
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
    }

    void helpShowsTheUserGuideAndWritesNothing() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QByteArray before = f.file();
        f.page.Help()->click();
        auto* help = qobject_cast<window::HelpWindow*>(f.page.HelpWindowShown());
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->isModal());
        const QString text = help->Text->toPlainText();
        for (const char* part : {"Where your collection lives", "The checklist", "The record pane",
                                 "Colours", "Printing", "Keyboard", "saved"})
            QVERIFY2(text.contains(QLatin1String(part)), part);
        QVERIFY(!text.contains(QStringLiteral("For developers")));
        QVERIFY(!window::UserGuideMarkdown().contains(QStringLiteral("![")));
        // The main window goes on working beside it.
        QTest::mouseClick(f.page.lblDisplay(4), Qt::LeftButton);
        QCOMPARE(f.core().CurrentRecord(), 4);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!f.page.HelpWindowShown());
        QCOMPARE(f.file(), before);
    }

    void theGuideIsTheReadmes() {
        QFile readme(QStringLiteral(PLUSHKEEP_SOURCE "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const QString guide = window::UserGuideMarkdown();
        QVERIFY(guide.size() > 2000);
        // Line for line, bar the pictures and the links into the source tree.
        static const QRegularExpression local(
            QStringLiteral(R"(\[([^\]]+)\]\((?![a-z]+:)[^)]*\))"));
        QString plain = text;
        plain.replace(local, QStringLiteral("\\1"));
        for (const QString& line : guide.split(u'\n'))
            QVERIFY2(plain.contains(line), qPrintable(line));
        // It opens on using the program; where the collection lives comes after.
        QVERIFY(guide.startsWith(QStringLiteral("## Using it")));
        QVERIFY(guide.indexOf(QStringLiteral("## Where your collection lives")) >
                guide.indexOf(QStringLiteral("Undo and redo")));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
