// The main window as it is created: places, captions, colours, limits and the focus order.
#include "FormFixture.h"
#include "window/Form1.h"
#include "window/Widgets.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

using window::Form1;
namespace field = window::field;

namespace {
// Places in these tests are written in twips, 15 to a pixel. Each edge is divided separately by
// whole-number division, which loses nothing because the values passed are multiples of 15:
// Twips(120, 240, 255, 255) is the rectangle at 8,16 that is 17 pixels wide and tall. A value that
// is no multiple of 15 would be cut down silently.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}
// Visibility is asked relative to the top window, so a control counts even while that window has
// not been shown; isVisible() would be false for every control then, and focusOrder would find
// nothing to walk through. A disabled control is passed over by Tab, so it does not count either.
bool TakesTabFocus(QWidget* w, QWidget* top) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(top);
}
} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table for the slot
// named before that ending, which then runs once for each row. Where a test builds Form1 itself,
// the places can be read straight after construction; only theTabKeyFollowsTheOrder shows that
// window, because real key presses need an active one.
class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void theWindow() {
        // Declared before the window so that it is destroyed after it; the other tests that build
        // Form1 themselves keep the same order.
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        // The client area is the designed one, below the menu bar.
        QCOMPARE(form.Client()->size(), QSize(678, 511));
        // The menu bar's height depends on the style and the font, so it is measured instead of
        // written as a number; the window must be taller than the client area by exactly that
        // much.
        QCOMPARE(form.Client()->pos(), QPoint(0, form.MenuBar()->height()));
        QCOMPARE(form.MenuBar()->geometry(), QRect(0, 0, 678, form.MenuBar()->height()));
        QCOMPARE(form.form()->size(), QSize(678, 511 + form.MenuBar()->height()));
        QCOMPARE(form.form()->pos(), QPoint(12, 33));
        QCOMPARE(form.form()->windowTitle(), QStringLiteral("Plushkeep"));
        const QIcon icon = form.form()->windowIcon();
        QVERIFY(!icon.isNull());
        // value(0) gives an invalid size when the icon has none, so the comparison fails instead
        // of reading past the end of an empty list.
        QCOMPARE(icon.availableSizes().value(0), QSize(32, 32));
        QFile ico(QStringLiteral(":/plushkeep/plushkeep.ico"));
        QVERIFY(ico.open(QIODevice::ReadOnly));
        QCOMPARE(ico.size(), 766);
        // Read without a plugin, it is the picture the image plugin reads from the file.
        const QImage plugin = QImage(QStringLiteral(":/plushkeep/plushkeep.ico"))
                                  .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!plugin.isNull());
        // QImage's comparison takes the format into account as well as the pixels, so both
        // pictures are brought to ARGB32 first.
        QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), plugin);
        // Every control lies inside the client area; nothing but the menu bar and the client
        // area is the window's own.
        for (QWidget* w : form.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w == form.MenuBar() || w == form.Client() || w->isWindow(),
                     qPrintable(w->objectName()));
        // Direct children only: a widget's geometry is in its parent's coordinates, so that of a
        // deeper child could not be compared with the client area's rectangle.
        for (QWidget* w : form.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form.Client()->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }

    void checklistPlaces_data() {
        // A column holds 28 slots, 240 twips apart, and the next column starts 1200 twips to the
        // right. Slot 28 is therefore at 240 + 27 * 240 = 6720 and slot 29 is back at 240, with
        // its left edge at 1320. Slot 127 is the fifteenth of its column, at 240 + 14 * 240 =
        // 3600. The small series has its own origin, 5160 by 4560, and its tenth slot, 137, is at
        // 4560 + 9 * 240 = 6720.
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("first") << 1 << 120 << 240;
        QTest::newRow("foot of the first column") << 28 << 120 << 6720;
        QTest::newRow("head of the second") << 29 << 1320 << 240;
        QTest::newRow("third column") << 57 << 2520 << 240;
        QTest::newRow("fourth column") << 112 << 3720 << 6720;
        QTest::newRow("fifth column") << 113 << 4920 << 240;
        QTest::newRow("end of the regular series") << 127 << 4920 << 3600;
        QTest::newRow("small series") << 128 << 5160 << 4560;
        QTest::newRow("last") << 137 << 5160 << 6720;
    }
    void checklistPlaces() {
        QFETCH(int, slot);
        QFETCH(int, left);
        QFETCH(int, top);
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        QCOMPARE(form.Check1(slot)->geometry(), Twips(left, top, 255, 255));
        // Only the corner of the name is compared, as its width is limited by the column and
        // tested in longNamesStopBeforeTheNextColumn. For slot 29 the corner is at (1320 + 240) /
        // 15 = 104 pixels across.
        QCOMPARE(form.lblDisplay(slot)->pos(), Twips(left + 240, top, 0, 0).topLeft());
    }

    void everyNameStartsBesideItsBox() {
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        for (int i = 1; i <= Form1::Slots; ++i) {
            // 16 pixels are the 240 twips of checklistPlaces. The box is 17 pixels wide, so the
            // name begins on the box's last pixel column.
            QCOMPARE(form.lblDisplay(i)->x(), form.Check1(i)->x() + 16);
            QCOMPARE(form.lblDisplay(i)->y(), form.Check1(i)->y());
            // Both in the client area, below the menu bar, as every control is.
            QCOMPARE(form.Check1(i)->parentWidget(), form.Client());
            QCOMPARE(form.lblDisplay(i)->parentWidget(), form.Client());
            QCOMPARE(form.Check1(i)->text(), QStringLiteral("Check1"));
        }
    }

    // A long name is cut off before the next column's boxes (and, in the last column of each
    // series, before the title), with the whole name in its tooltip.
    void longNamesStopBeforeTheNextColumn_data() {
        // The limit is the left edge of whatever stands to the right of the slot: the second
        // column at 1320, the fifth at 4920, or the title at 6360, where otherControls places
        // Label5.
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("limit"); // in twips
        QTest::newRow("first column") << 1 << 1320;
        QTest::newRow("fourth column") << 100 << 4920;
        QTest::newRow("fifth column") << 113 << 6360;
        QTest::newRow("small series") << 137 << 6360;
    }
    void longNamesStopBeforeTheNextColumn() {
        QFETCH(int, slot);
        QFETCH(int, limit);
        QList<store::CollectionRecord> toys = Toys(138);
        // Slots count from 1 and the list from 0. The name has to be set before the fixture is
        // built from the list.
        toys[slot - 1].ItemName.set(QStringLiteral("Teddy Cranberry"));
        FormFixture f(toys);
        window::NameLabel* name = f.page.lblDisplay(slot);
        // QRect::right() is the last pixel inside the rectangle, so "less than" lets the name
        // touch the limit without covering it: for 1320 twips the limit is pixel 88 and the name
        // may reach 87.
        QVERIFY(name->geometry().right() < Twips(limit, 0, 0, 0).left());
        QCOMPARE(name->toolTip(), QStringLiteral("Teddy Cranberry"));
        // A short name is not cut.
        QVERIFY(name->clipped());
        // Slot 2 is in none of the rows, so it still has the name that Toys gave it.
        QVERIFY(!f.page.lblDisplay(2)->clipped());
    }

    void otherControls_data() {
        // The captions include their "&", since the text property returns the mark as it was set;
        // moving a mark to another letter fails the row even though the words are the same.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Label12") << "Label12"
                                 << "Beanie Collection" << Twips(120, 0, 1335, 255);
        QTest::newRow("Label11") << "Label11"
                                 << "Teenie Collection" << Twips(5160, 4320, 1335, 255);
        QTest::newRow("Label5") << "Label5"
                                << "Plushkeep" << Twips(6360, 0, 3735, 495);
        QTest::newRow("Label10") << "Label10"
                                 << "Tarnwick" << Twips(8640, 600, 1455, 255);
        QTest::newRow("Label1") << "Label1"
                                << "&Beanie Name" << Twips(6720, 2280, 1245, 255);
        QTest::newRow("FieldBoxes(6)") << "FieldBoxes(6)"
                                       << "" << Twips(6600, 3960, 3555, 1095);
        QTest::newRow("FieldBoxes(8)") << "FieldBoxes(8)"
                                       << "" << Twips(8520, 6240, 495, 375);
        QTest::newRow("Check2") << "Check2"
                                << "&Got It!" << Twips(9120, 5280, 855, 375);
        QTest::newRow("Retired") << "Retired"
                                 << "Re&tired" << Twips(9120, 5640, 975, 375);
        QTest::newRow("ShowRetired") << "ShowRetired"
                                     << "Sho&w Retired" << Twips(6720, 6120, 1335, 255);
        QTest::newRow("NextRecord") << "NextRecord"
                                    << "&Next" << Twips(6120, 6720, 735, 375);
        QTest::newRow("CustomColor") << "CustomColor"
                                     << "Customize &Colors" << Twips(6960, 6720, 1455, 375);
        QTest::newRow("Help") << "Help"
                              << "Help" << Twips(9360, 6720, 735, 375);
        QTest::newRow("PreviousRecord") << "PreviousRecord"
                                        << "P&revious" << Twips(6120, 7200, 855, 375);
        QTest::newRow("Print") << "Print"
                               << "&Print" << Twips(8160, 7200, 735, 375);
        QTest::newRow("ExitButton") << "ExitButton"
                                    << "E&xit Program" << Twips(9000, 7200, 1095, 375);
    }
    void otherControls() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        QWidget* w = form.form()->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), place);
        // A widget without a text property gives an invalid QVariant; only its place is checked
        // then, and the row's caption is left empty.
        const QVariant text = w->property("text");
        if (text.isValid()) QCOMPARE(text.toString(), caption);
    }

    void designSettings() {
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        QCOMPARE(form.ShowRetired()->value(), 1);
        QCOMPARE(form.Check2()->value(), 0);
        for (int i : {field::Name, field::Animal, field::Birthday, field::Total})
            QCOMPARE(form.LineBox(i)->maxLength(), 15);
        // The alignment is a set of flags that may hold a vertical part too, so the one flag is
        // tested, not the whole value.
        QVERIFY(form.LineBox(field::Total)->alignment() & Qt::AlignRight);
        QCOMPARE(form.Label(1)->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QCOMPARE(form.LineBox(field::Name)->palette().color(QPalette::Text), QColor(0, 192, 0));
        QCOMPARE(form.lblDisplay(5)->colour(),
                 QGuiApplication::palette().color(QPalette::WindowText));
        QVERIFY(!form.Label(1)->autoFillBackground()); // transparent
        QVERIFY(form.lblDisplay(0)->bordered());
        const QFont title = form.Label(5)->font();
        QCOMPARE(title.pointSize(), 18);
        QVERIFY(!title.bold() && !title.italic() && !title.underline() && !title.strikeOut());
        // QFontInfo describes the font the system really matched, while QFont only tells which one
        // was asked for.
        QVERIFY(QFontInfo(title).family().contains(QStringLiteral("Sans"), Qt::CaseInsensitive));
    }

    // The text is measured in each control's own font and must fit its width and height. Two kinds
    // are left out by name: the slots' tick boxes, which all carry the text "Check1" in 17 pixels,
    // and the checklist's names, which may be cut off.
    void everyCaptionShowsWhole() {
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        QStyle* style = form.form()->style();
        for (QWidget* w : form.form()->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            const QFontMetrics fm(w->font());
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
                // remove() changes the string it is called on, so it works on a copy; the "&"
                // takes no room on the button and must not be counted.
                QVERIFY2(fm.horizontalAdvance(QString(b->text()).remove(u'&')) + margin <=
                             b->width(),
                         qPrintable(name));
                QVERIFY2(fm.height() <= b->height(), qPrintable(name));
            } else if (auto* c = qobject_cast<QCheckBox*>(w); c && !name.startsWith(u"Check1(")) {
                QStyleOptionButton opt;
                opt.initFrom(c);
                // The style says where the caption starts, to the right of the tick mark; the
                // width left for the text is counted from there, not from the box's edge.
                const QRect text = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
                QVERIFY2(text.left() + fm.horizontalAdvance(QString(c->text()).remove(u'&')) <=
                             c->width(),
                         qPrintable(name));
                QVERIFY2(fm.height() <= c->height(), qPrintable(name));
            } else if (auto* l = qobject_cast<QLabel*>(w); l && name.startsWith(u"Label")) {
                // A caption's mark (its "&") is drawn as a line under a letter, not a sign.
                QVERIFY2(fm.horizontalAdvance(QString(l->text()).remove(u'&')) <= l->width(),
                         qPrintable(name));
                QVERIFY2(fm.height() <= l->height(), qPrintable(name));
            }
        }
    }

    void focusOrder() {
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        QList<QWidget*> expected;
        for (int i = 1; i <= 127; ++i)
            expected << form.Check1(i);
        // Box 3 comes before box 2: the order follows the design, not the index.
        for (int i : {0, 1, 3, 2, 4, 5, 6})
            expected << form.FieldBoxes(i);
        expected << form.ShowRetired() << form.Print() << form.PreviousRecord() << form.NextRecord()
                 << form.FieldBoxes(field::Total) << form.ExitButton() << form.CustomColor()
                 << form.Check2() << form.Retired();
        for (int i = 128; i <= 137; ++i)
            expected << form.Check1(i);
        // The first box again at the end proves that the order closes into a ring. An extra
        // control anywhere would push it out of the last place, and the comparison would fail.
        expected << form.Help() << form.Check1(1);

        QList<QWidget*> chain{form.Check1(1)};
        QWidget* w = form.Check1(1);
        while (chain.size() < expected.size()) {
            // Qt's focus chain also holds widgets that Tab passes over, so these are skipped.
            // Stopping at the first box in any case keeps the loop from going round for ever.
            do
                w = w->nextInFocusChain();
            while (!TakesTabFocus(w, &mainWindow) && w != form.Check1(1));
            chain << w;
        }
        QCOMPARE(chain, expected);
        // Without this setting, Tab in the poem's box would type a tab character and the keyboard
        // could not leave it that way.
        QVERIFY(form.Poem()->tabChangesFocus());
        for (QWidget* x : form.form()->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(x) || !x->isVisibleTo(&mainWindow))
                QVERIFY2(!TakesTabFocus(x, &mainWindow), qPrintable(x->objectName()));
    }

    void theTabKeyFollowsTheOrder() {
        ScriptedWindow prompt;
        Form1 mainWindow(QDir::tempPath(), prompt, store::Clock::OnDay(FixtureDay));
        const WindowPage form(&mainWindow);
        form.form()->show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        // Starting from the last box of the regular series tests the step from the checklist into
        // the pane, and then the place where 3 comes before 2.
        form.Check1(127)->setFocus();
        for (int i : {0, 1, 3, 2}) {
            // Each press goes to the widget that has the focus at that moment, as it would from a
            // real keyboard, so one wrong step fails at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form.FieldBoxes(i));
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
