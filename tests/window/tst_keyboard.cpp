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
        window::NameLabel* name = f.form->lblDisplay[40];
        f.form->Check1[40]->setFocus();
        QVERIFY(name->focusMark());
        QVERIFY(!f.form->lblDisplay[39]->focusMark());
        // Drawn: a block that stands out from the ground (dark on light, light on dark), with
        // the letters in its opposite.
        const QImage shot = f.form->Client()->grab().toImage();
        const QRect g = name->geometry();
        const bool lightGround = qGray(f.form->PaintedBackground().rgb()) > 140;
        const QColor block = lightGround ? Qt::black : Qt::white,
                     letters = lightGround ? Qt::white : Qt::black;
        QCOMPARE(shot.pixelColor(g.topLeft()), block);
        bool lettered = false;
        for (int x = g.left(); x <= g.right() && !lettered; ++x)
            for (int y = g.top(); y <= g.bottom() && !lettered; ++y)
                lettered = shot.pixelColor(x, y) == letters;
        QVERIFY2(lettered, qPrintable(scheme));
        // Away from the name, the ground is as it was.
        QCOMPARE(shot.pixelColor(g.right() + 3, g.center().y()), f.form->PaintedBackground());
        // Nothing beyond the name's place is touched: its neighbours above and below are apart.
        QVERIFY(!g.intersects(f.form->lblDisplay[39]->geometry()));
        QVERIFY(!g.intersects(f.form->lblDisplay[41]->geometry()));
        QVERIFY(!g.intersects(f.form->Check1[41]->geometry()));
        QVERIFY(g.right() < f.form->Check1[40 + 28]->x());
        f.form->NextRecord->setFocus();
        QVERIFY(!name->focusMark());
    }

    void theRecordShownIsMarkedInTheChecklist() {
        Shown f;
        emit f.form->lblDisplay[12]->clicked();
        QVERIFY(f.form->lblDisplay[12]->currentMark());
        f.form->Check1[30]->setFocus(); // the focus and the record shown may differ
        QVERIFY(f.form->lblDisplay[12]->currentMark());
        f.form->NextRecord->click();
        QVERIFY(!f.form->lblDisplay[12]->currentMark());
        QVERIFY(f.form->lblDisplay[13]->currentMark());
        // The credits entry has no slot: no name is marked.
        f.form->PreviousRecord->click();
        for (int k = 0; k < 12; ++k)
            f.form->PreviousRecord->click();
        QCOMPARE(f.core().CurrentRecord(), 138);
        for (int i = 1; i <= 137; ++i)
            QVERIFY(!f.form->lblDisplay[i]->currentMark());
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
            window::SetPreviewHandler([&](const window::RenderPages&, QWidget*) { ++previews; });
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
        f.form->Help->click();
        auto* help = qobject_cast<window::HelpWindow*>(f.form->HelpWindowShown());
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->isModal());
        const QString text = help->Text->toPlainText();
        for (const char* part : {"Where your collection lives", "The checklist", "The record pane",
                                 "Colours", "Printing", "Keyboard", "saved"})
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
