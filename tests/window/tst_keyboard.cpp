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
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>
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

    // The focused slot's row is framed: the mark lies within the row (from the box's left edge
    // to the next column's boxes, or to the title beside the last column), clear of the name's
    // letters, which keep their colour and the shown record's underline; it stands out on a
    // dark scheme and a light one, and leaves when the focus does.
    void theFocusedSlotIsMarkedAroundItsName_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("slot"); // 0: the first slot whose name is cut off
        // the default scheme
        QTest::newRow("dark, a toy got") << " 7208960" << 40;
        QTest::newRow("dark, a name cut off") << " 7208960" << 0;
        QTest::newRow("dark, a column's last") << " 7208960" << 28;
        // a light scheme
        QTest::newRow("light, a toy got") << " 16777215" << 40;
        QTest::newRow("light, the small series' last") << " 16777215" << 137;
    }
    void theFocusedSlotIsMarkedAroundItsName() {
        QFETCH(QString, background);
        QFETCH(int, slot);
        QList<CollectionRecord> toys = Toys(138);
        for (auto& t : toys)
            t.BackColorText.set(background);
        toys[39].GotIt = 1;
        toys[60].ItemName.set(QStringLiteral("Wallace the Tall")); // cut off in its column
        FormFixture f(toys, FormFixture::NotStarted);
        QVERIFY(f.start());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        for (int i = 1; i <= 137 && !slot; ++i)
            if (f.page.lblDisplay(i)->clipped()) slot = i;
        QVERIFY(slot);
        window::NameLabel* name = f.page.lblDisplay(slot);
        window::TickBox* box = f.page.Check1(slot);
        // The record shown, the focus elsewhere; then the focus on its box.
        emit name->clicked();
        QVERIFY(name->currentMark());
        f.page.NextRecord()->setFocus();
        QVERIFY(!name->focusMark());
        const QImage before = f.page.Client()->grab().toImage();
        const QRect label = name->geometry();
        box->setFocus();
        QVERIFY(name->focusMark());
        QVERIFY(!f.page.lblDisplay(slot - 1)->focusMark());
        const QImage marked = f.page.Client()->grab().toImage();

        // The row: 16 pixels tall from the box's top, as wide as the column (the last ones up
        // to the title), or up to a control in its way.
        const bool lastColumn = slot > 112;
        int end = lastColumn ? 6360 / 15 : f.page.Check1(slot + 28)->x();
        if (slot == 137) end = f.page.NextRecord()->x();
        const QRect row(box->x(), box->y(), end - box->x(), 16);
        QRect changed;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(row.contains(changed), qPrintable(QStringLiteral("marked %1,%2 %3x%4")
                                                       .arg(changed.x())
                                                       .arg(changed.y())
                                                       .arg(changed.width())
                                                       .arg(changed.height())));
        // No other control shows in the marked part of the row: the box above reaches into it
        // by its lowest pixels, which this slot's own box covers.
        for (QWidget* w : f.page.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == box || w == name || qobject_cast<window::SlotMark*>(w) || w->isHidden() ||
                !w->geometry().intersects(changed))
                continue;
            QVERIFY2(w == f.page.Check1(slot - 1) &&
                         box->geometry().contains(w->geometry().intersected(changed)),
                     qPrintable(w->objectName()));
        }
        // A frame: each of the row's edges marked in black with white inside, which stands out
        // on either ground.
        const QPoint mid = row.center();
        const QList<std::pair<QPoint, QPoint>> edges{
            {{mid.x(), row.top()}, {mid.x(), row.top() + 1}},
            {{mid.x(), row.bottom()}, {mid.x(), row.bottom() - 1}},
            {{row.left(), mid.y()}, {row.left() + 1, mid.y()}},
            {{row.right(), mid.y()}, {row.right() - 1, mid.y()}}};
        for (const auto& [outer, inner] : edges) {
            QCOMPARE(marked.pixelColor(outer), QColor(Qt::black));
            QCOMPARE(marked.pixelColor(inner), QColor(Qt::white));
        }
        // The name's letters and underline as they were, in the name's own colour (a name cut
        // off ends short of the frame's lines at the row's end).
        const QRgb ground = f.page.PaintedBackground().rgb();
        bool coloured = false;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= std::min(label.right(), row.right() - 3); ++x) {
                if (before.pixel(x, y) == ground) continue;
                QVERIFY2(marked.pixel(x, y) == before.pixel(x, y),
                         qPrintable(QStringLiteral("letter at %1,%2").arg(x).arg(y)));
                coloured = coloured || marked.pixelColor(x, y) == name->colour();
            }
        QVERIFY(coloured);
        if (slot == 40) QVERIFY(name->colour() != f.page.lblDisplay(41)->colour()); // got it

        f.page.NextRecord()->setFocus();
        QVERIFY(!name->focusMark());
        QCOMPARE(f.page.Client()->grab().toImage(), before);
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
        QVERIFY(help->Text->toPlainText().contains(QStringLiteral("Ticking the toys you have")));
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

    // Help is a tour for a collector, in the order one meets the program, each part with its
    // picture from the program's own resources, shown whole; how the file is kept safe last.
    void theGuideIsACollectorsTour() {
        Shown f;
        f.page.Help()->click();
        auto* help = qobject_cast<window::HelpWindow*>(f.page.HelpWindowShown());
        QVERIFY(help && QTest::qWaitForWindowExposed(help));
        QTextDocument* doc = help->Text->document();
        QStringList headings;
        QMap<QString, int> pictures; // under each heading
        QString under;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() == 2) headings << (under = b.text());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat()) continue;
                const QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
                QVERIFY2(picture.name().startsWith(QStringLiteral("qrc:/")),
                         qPrintable(picture.name()));
                const QImage image =
                    doc->resource(QTextDocument::ImageResource, QUrl(picture.name()))
                        .value<QImage>();
                QVERIFY2(!image.isNull(), qPrintable(picture.name()));
                // Whole, within the page: shrunk to its width where it is wider.
                QVERIFY2(picture.width() <= help->Text->viewport()->width(),
                         qPrintable(QStringLiteral("%1 %2 > %3")
                                        .arg(picture.name())
                                        .arg(picture.width())
                                        .arg(help->Text->viewport()->width())));
                pictures[under] += 1;
            }
        }
        const QStringList tour{"Your first start",
                               "Ticking the toys you have",
                               "Editing a record",
                               "Taking a step back",
                               "Finding a toy",
                               "The summary",
                               "Your copies of a toy",
                               "Photos of your copies",
                               "The insurance inventory and the sale list",
                               "The want list",
                               "How the value moved",
                               "What changed since a backup",
                               "Printing",
                               "Saving for a spreadsheet, or as a PDF",
                               "Bringing in your spreadsheet",
                               "Backups",
                               "One collection on two computers",
                               "Keys",
                               "How your collection is kept safe"};
        QCOMPARE(headings, tour);
        for (const QString& part : tour.mid(0, 17))
            QVERIFY2(pictures.value(part) == 1, qPrintable(part));
        // Markdown is rendered, never shown as its marks; nothing is wider than the window.
        const QString text = help->Text->toPlainText();
        for (const char* mark : {"![", "](", "|---", "**"})
            QVERIFY2(!text.contains(QLatin1String(mark)), mark);
        QCOMPARE(help->Text->horizontalScrollBar()->maximum(), 0);
        help->resize(help->width() * 2 / 3, help->height());
        QTRY_COMPARE(help->Text->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
