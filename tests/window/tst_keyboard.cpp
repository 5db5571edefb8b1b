// The program without a mouse: every command from the keyboard, the focus frame, and help.
#include "FormFixture.h"

#include "window/HelpWindow.h"
#include "window/PrintPreview.h"

#include <QAction>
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
    void returnOnASlotShowsItsRecord() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.form->Check1[7]->setFocus();
        QTest::keyClick(f.form->Check1[7], Qt::Key_Return);
        QCOMPARE(f.core().CurrentRecord(), 7);
        QCOMPARE(f.form->FieldText(field::Name), QStringLiteral("Blizzard"));
        QCOMPARE(f.record(7).GotIt, qint16(0)); // shown, not ticked
        QTest::keyClick(f.form->Check1[7], Qt::Key_Enter);
        QCOMPARE(f.form->Check1[7]->value(), 0);
    }

    void theFocusedSlotHasAClearFrame() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.form->Check1[40]->setFocus();
        auto* frame = f.form->findChild<window::FocusFrame*>(QStringLiteral("FocusFrame"));
        QVERIFY(frame && frame->isVisible());
        QVERIFY(frame->geometry().contains(f.form->Check1[40]->geometry()));
        QVERIFY(frame->geometry().contains(f.form->lblDisplay[40]->geometry()));
        // Drawn, it shows white and black round the slot whatever the background.
        const QImage shot = f.form->grab().toImage();
        const QRect g = frame->geometry();
        QCOMPARE(shot.pixelColor(g.topLeft()), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(g.topLeft() + QPoint(2, 2)), QColor(Qt::white));
        f.form->NextRecord->setFocus();
        QVERIFY(!frame->isVisible());
    }

    // Each command reached with Tab and done with the space bar or a key.
    void everyCommandFromTheKeyboard() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.form->Check1[1]->setFocus();
        // tick
        QVERIFY(TabTo(f.form->Check1[2]));
        QTest::keyClick(f.form->Check1[2], Qt::Key_Space);
        QCOMPARE(f.record(2).GotIt, qint16(1));
        // show a record, edit it, and next
        QVERIFY(TabTo(f.form->Check1[3]));
        QTest::keyClick(f.form->Check1[3], Qt::Key_Return);
        QVERIFY(TabTo(f.box(field::Animal)));
        QTest::keyClick(f.box(field::Animal), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.box(field::Animal), QStringLiteral("Fruit bat"));
        QVERIFY(TabTo(f.form->NextRecord));
        QTest::keyClick(f.form->NextRecord, Qt::Key_Space);
        QCOMPARE(f.record(3).Animal.trimmed(), QStringLiteral("Fruit bat"));
        QCOMPARE(f.core().CurrentRecord(), 4);
        // previous
        QVERIFY(TabTo(f.form->PreviousRecord));
        QTest::keyClick(f.form->PreviousRecord, Qt::Key_Space);
        QCOMPARE(f.core().CurrentRecord(), 3);
        // colours
        QVERIFY(TabTo(f.form->CustomColor));
        QTest::keyClick(f.form->CustomColor, Qt::Key_Space);
        QVERIFY(f.form->ColorWindow()->isVisible());
        f.form->ColorWindow()->close();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // print: both questions answered, and the preview reached
        int previews = 0;
        const window::PreviewHandler old =
            window::SetPreviewHandler([&](QPrinter&, const window::RenderPages&, QWidget*) { ++previews; });
        f.prompt.next(Answer::Ok);
        f.form->Print->setFocus();
        QTest::keyClick(f.form->Print, Qt::Key_Space);
        window::SetPreviewHandler(old);
        QCOMPARE(previews, 1);
        // help
        QTest::keyClick(f.form.get(), Qt::Key_F1);
        QVERIFY(f.form->HelpWindowShown() && f.form->HelpWindowShown()->isVisible());
        f.form->HelpWindowShown()->close();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // exit
        QVERIFY(TabTo(f.form->ExitButton));
        QTest::keyClick(f.form->ExitButton, Qt::Key_Space);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.prompt.unexpected, 0);
    }

    void printingFromThePreviewByKeyboard() {
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        window::PrepareForKeyboard(preview);
        QAction* print = window::PrintActionOf(preview);
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        for (QToolButton* b : preview.findChildren<QToolButton*>())
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
    }

    void helpShowsTheUserGuideAndWritesNothing() {
        Shown f;
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QByteArray before = f.file();
        f.form->Help->click();
        auto* help = qobject_cast<window::HelpWindow*>(f.form->HelpWindowShown());
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->isModal());
        const QString text = help->Text->toPlainText();
        for (const char* part : {"Where your collection lives", "The checklist", "The record pane", "Colours",
                                 "Printing", "Keyboard", "saved"})
            QVERIFY2(text.contains(QLatin1String(part)), part);
        QVERIFY(!text.contains(QStringLiteral("For developers")));
        QVERIFY(!window::UserGuideMarkdown().contains(QStringLiteral("![")));
        // The main window goes on working beside it.
        QTest::mouseClick(f.form->lblDisplay[4], Qt::LeftButton);
        QCOMPARE(f.core().CurrentRecord(), 4);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!f.form->HelpWindowShown());
        QCOMPARE(f.file(), before);
    }

    void theGuideIsTheReadmes() {
        QFile readme(QStringLiteral(PLUSHKEEP_SOURCE "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const QString guide = window::UserGuideMarkdown();
        QVERIFY(guide.size() > 2000);
        // Line for line, bar the pictures.
        for (const QString& line : guide.split(u'\n'))
            QVERIFY2(text.contains(line), qPrintable(line));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
