// The colour scheme without the main window: colour texts, the registers and what is stored,
// what a slider step decides, and the colour window on its own.
#include "CollectionFixture.h"

#include "colours/ColorControl.h"
#include "colours/ColourRegisters.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

using namespace colours;
using store::CollectionRecord;

namespace {
QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// Registers that count their stores.
struct CountedRegisters : ColourRegisters {
    int stores = 0;
    // The counter is hooked up in the constructor, before a test can call Restore, so a store made
    // by Restore itself would be counted. The lambda holds this object's address and counts into
    // this object alone.
    CountedRegisters() {
        setOnChange([this] { ++stores; });
    }
};
} // namespace

// Qt Test runs the private slots in turn: a slot ending in _data builds the rows for the slot of
// the same name, which then runs once per row and reads its row with QFETCH. cleanup runs after
// every such run. The class has no data members, so no test can lean on what an earlier one left
// in it.
class ColoursTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // A stored text is ten characters: a sign column, blank unless the number is negative, then
    // the digits, then spaces. 65535 gives one blank, five digits and four spaces; -5 fills the
    // sign column and is followed by eight spaces. What is read may be padded differently, or not
    // at all.
    void schemeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number"); // -1: no number
        QTest::addColumn<QString>("stored");
        QTest::newRow("bare") << "7208960   " << 7208960 << " 7208960  ";
        QTest::newRow("leading space") << " 65535    " << 65535 << " 65535    ";
        QTest::newRow("zero") << "0" << 0 << " 0        ";
        QTest::newRow("negative") << "-5" << -5 << "-5        ";
        QTest::newRow("blank") << "          " << -1 << "";
        QTest::newRow("words") << "blue" << -1 << "";
    }
    void schemeTexts() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QString, stored);
        const auto n = ReadColourNumber(text);
        // Since -1 marks a row without a number, the number -1 itself cannot be a row here. Blank
        // text and words must give an empty optional, not zero, because zero is a colour of its
        // own.
        QCOMPARE(n.has_value(), number != -1);
        if (n) {
            QCOMPARE(*n, number);
            QCOMPARE(SchemeText(*n), stored);
        }
        // Red is the lowest byte, then green, then blue. 65535 is 255 + 255 * 256, so red and
        // green are full; 7208960 is 110 * 65536, so only blue is set.
        QCOMPARE(ColourOf(65535), Rgb(255, 255, 0));
        QCOMPARE(ColourOf(7208960), Rgb(0, 0, 110));
    }

    // Registers that were never restored. The foreground starts with no text at all, which is what
    // makes it fall back to the default scheme, while a background of "0" is a number and needs no
    // fallback.
    void theRegistersAsDesigned() {
        const ColourRegisters r;
        QCOMPARE(r.text(Background), QStringLiteral("0"));
        QCOMPARE(r.text(Foreground), QString());
        QCOMPARE(r.text(GotItRole), QStringLiteral("65535"));
        QCOMPARE(r.text(RetiredRole), QStringLiteral("65280"));
        // A register without a number shows the default scheme's colour of its role.
        QCOMPARE(r.colour(Foreground), DefaultScheme().foreground);
    }

    void onlyAChangeIsStored() {
        CountedRegisters r;
        CollectionRecord first = Toy(QStringLiteral("Ally"));
        r.Restore(first); // startup: nothing stored
        QCOMPARE(r.stores, 0);
        QCOMPARE(r.text(Background), QStringLiteral("7208960   "));
        QCOMPARE(r.target(), Background);
        // The same text, trailing spaces included, is no change and must not reach the callback.
        r.set(Background, QStringLiteral("7208960   "));
        QCOMPARE(r.stores, 0);
        r.set(Background, QStringLiteral("5"));
        QCOMPARE(r.stores, 1);
        // Background is already the target after Restore, so choosing it again stores nothing.
        r.setTarget(Background);
        QCOMPARE(r.stores, 1);
        r.setTarget(GotItRole); // choosing a role stores the scheme too
        QCOMPARE(r.stores, 2);
        // Twenty digits go in and only the first MaxLength are kept; the register cuts a long text
        // and does not refuse it.
        r.set(Foreground, QString(20, u'1'));
        QCOMPARE(r.text(Foreground), QString(ColourRegisters::MaxLength, u'1'));
    }

    // Only a background step leaves the checklist as it is; a step of any of the other three roles
    // asks for a rebuild.
    void aSliderStepGoesToTheTargetRole_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("rebuild");
        QTest::newRow("background") << int(Background) << false;
        QTest::newRow("foreground") << int(Foreground) << true;
        QTest::newRow("got it") << int(GotItRole) << true;
        QTest::newRow("retired") << int(RetiredRole) << true;
    }
    void aSliderStepGoesToTheTargetRole() {
        QFETCH(int, role);
        QFETCH(bool, rebuild);
        CountedRegisters r;
        r.Restore(Toy(QStringLiteral("Ally")));
        // The texts as they stood before the step, kept to show below that the other three
        // registers are untouched.
        const ColourRegisters restored = r;
        r.setTarget(Role(role));
        // Counted after setTarget, because choosing a role other than Background is a store of its
        // own. What is measured from here is the step alone, which must store exactly once.
        const int before = r.stores;
        const ColourStep step = ApplyColor(r, ColourNumber(5, 35, 0));
        QCOMPARE(int(step.role), role);
        QCOMPARE(step.colour, Rgb(5, 35, 0));
        QCOMPARE(step.rebuildChecklist, rebuild);
        // The register takes plain digits, here 5 + 35 * 256 = 8965, without the sign column or
        // the padding of a stored text.
        QCOMPARE(r.text(Role(role)), QString::number(5 + 35 * 256));
        QCOMPARE(r.stores, before + 1);
        for (int other = Background; other <= RetiredRole; ++other)
            if (other != role) QCOMPARE(r.text(Role(other)), restored.text(Role(other)));
    }

    // The scheme belongs to record 1 whichever record the pane shows. Record 2 is made current
    // first, so that a save into the current record would be caught.
    void theSchemeIsStoredIntoRecordOne() {
        CollectionFixture f({Toy(QStringLiteral("Ally")), Toy(QStringLiteral("Baldy"))});
        f.core->ShowRecord(2);
        ColourRegisters r;
        r.Restore(f.record(1));
        r.set(Background, QStringLiteral("5"));
        r.set(Foreground, QStringLiteral("blue")); // no number: the default scheme's
        QCOMPARE(SaveColorScheme(*f.core, r).kind, store::SaveResult::Written);
        const CollectionRecord first = f.record(1);
        QCOMPARE(first.BackColorText.text(), QStringLiteral(" 5        "));
        // The foreground register holds "blue", so the default scheme's number is written in its
        // place: 160 * 256 + 255 * 65536 = 16752640.
        QCOMPARE(first.ForeColorText.text(), QStringLiteral(" 16752640 "));
        QCOMPARE(first.GotItColorText.text(), QStringLiteral(" 65535    "));
        QCOMPARE(first.RetiredColorText.text(), QStringLiteral(" 16711935 "));
        QCOMPARE(first.ItemName.trimmed(), QStringLiteral("Ally"));
        // Only record 1 changes, and the pane's record stays current.
        QCOMPARE(f.record(2).BackColorText.text(), QStringLiteral("7208960   "));
        QCOMPARE(f.core->CurrentRecord(), 2);
        QVERIFY(f.core->Snapshot().sameBytes(f.record(2)));
    }

    // The file is whole enough for the program to start and is shortened only afterwards, so it is
    // the save that meets the short file. It must answer Unchanged and leave the 300 bytes alone,
    // not fill the record up and write it.
    void aRecordOneThatCannotBeReadIsNotWritten() {
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), QByteArray(600, 'x'));
        // Answered beforehand, since an unscripted question would fail the test in cleanup, and
        // with No, so that the start adds no toys to the file.
        f.prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        QVERIFY(f.start());
        QVERIFY(::truncate(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), 300) ==
                0); // cut short under the program
        ColourRegisters r;
        QCOMPARE(SaveColorScheme(*f.core, r).kind, store::SaveResult::Unchanged);
        QCOMPARE(f.file(), QByteArray(300, 'x'));
    }

    // The low ink colours take no registers and so cannot follow the scheme. The screen colours
    // do: the background becomes the paper and the foreground the text. Retired is (255, 0, 255)
    // after Restore, not the 65280 that fresh registers hold, which would be (0, 255, 0).
    void printColours() {
        const PrintColours low = LowInkPrintColours();
        QCOMPARE(low.paper, QColor(Qt::white));
        QCOMPARE(low.text, QColor(Qt::black));
        ColourRegisters r;
        r.Restore(Toy(QStringLiteral("Ally")));
        const PrintColours screen = ScreenPrintColours(r);
        QCOMPARE(screen.paper, Rgb(0, 0, 110));
        QCOMPARE(screen.text, Rgb(0, 160, 255));
        QCOMPARE(screen.gotIt, Rgb(255, 255, 0));
        QCOMPARE(screen.retired, Rgb(255, 0, 255));
    }

    // The window is 300 by 200 on a 1280 by 800 screen, and the sides are tried in the order
    // right, left, below, above. In the second row the main window ends at 1200 and 1200 + 300 is
    // past 1280, so the left is taken: 500 - 300 = 200. In the fourth, 790 + 200 is past 800, so
    // the place is above: 250 - 200 = 50.
    void theColourWindowOpensBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QPoint>("at");
        const QRect screen(0, 0, 1280, 800);
        QTest::newRow("room to the right") << QRect(10, 20, 700, 540) << QPoint(710, 20);
        QTest::newRow("room to the left only") << QRect(500, 20, 700, 540) << QPoint(200, 20);
        QTest::newRow("room below only") << QRect(100, 20, 1000, 540) << QPoint(100, 560);
        QTest::newRow("room above only") << QRect(100, 250, 1000, 540) << QPoint(100, 50);
        // The right side has room, but a top of 700 would put the bottom at 900, so the window is
        // raised to 800 - 200 = 600.
        QTest::newRow("kept on the screen below") << QRect(10, 700, 700, 90) << QPoint(710, 600);
        // At twice the scale the main window fills the screen: the corner away from the names.
        QTest::newRow("room on no side") << QRect(0, 0, 1280, 760) << QPoint(980, 0);
        QTest::newRow("room on no side, checklist to the right")
            << QRect(0, 0, 1280, 760) << QPoint(0, 600);
    }
    void theColourWindowOpensBesideTheMainWindow() {
        QFETCH(QRect, main);
        QFETCH(QPoint, at);
        // The checklist is the left half of the main window; in the last row, the right half.
        const bool right =
            QString::fromLatin1(QTest::currentDataTag()).contains(QStringLiteral("to the right"));
        // The row's tag is an input here, not just a label: rewording it can move the checklist to
        // the other half.
        const QRect checklist =
            right ? QRect(main.center().x(), main.top(), main.width() / 2, main.height())
                  : QRect(main.left(), main.top(), main.width() / 2, main.height());
        QCOMPARE(PlaceBeside(main, QSize(300, 200), QRect(0, 0, 1280, 800), checklist), at);
    }

    // Places and sizes are compared in exact pixels. Red's page step is 30 while green's and
    // blue's are 35; the page rows of sliderSteps count on that difference.
    void theColourWindowAsItOpens() {
        ColorControl c;
        QCOMPARE(c.windowTitle(), QStringLiteral("Color Control"));
        QCOMPARE(c.size(), QSize(290, 183));
        QCOMPARE(c.Frame1->geometry(), QRect(8, 8, 273, 169));
        QCOMPARE(c.Frame1->title(), QStringLiteral("Color Control"));
        QCOMPARE(c.hsbGreen->geometry(), QRect(104, 112, 97, 17));
        QCOMPARE(c.Command1->geometry(), QRect(216, 136, 49, 25));
        QCOMPARE(c.Option[3]->text(), QStringLiteral("Got It"));
        QVERIFY(c.Option[1]->isChecked());
        for (QScrollBar* s : {c.hsbRed, c.hsbGreen, c.hsbBlue}) {
            QCOMPARE(s->value(), 0);
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 255);
            QCOMPARE(s->singleStep(), 5);
        }
        QCOMPARE(c.hsbRed->pageStep(), 30);
        QCOMPARE(c.hsbGreen->pageStep(), 35);
        QCOMPARE(c.hsbBlue->pageStep(), 35);
    }

    void sliderSteps_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const int add = QAbstractSlider::SliderSingleStepAdd,
                  sub = QAbstractSlider::SliderSingleStepSub;
        const int pageAdd = QAbstractSlider::SliderPageStepAdd,
                  pageSub = QAbstractSlider::SliderPageStepSub;
        QTest::newRow("red arrow") << 0 << add << 0 << 5;
        QTest::newRow("green arrow back") << 1 << sub << 100 << 95;
        QTest::newRow("red page") << 0 << pageAdd << 0 << 30;
        QTest::newRow("green page") << 1 << pageAdd << 0 << 35;
        QTest::newRow("blue page") << 2 << pageAdd << 0 << 35;
        QTest::newRow("blue page back") << 2 << pageSub << 200 << 165;
        QTest::newRow("stops at 255") << 0 << pageAdd << 240 << 255;
        QTest::newRow("stays at 255") << 1 << add << 255 << 255;
        QTest::newRow("stops at 0") << 2 << pageSub << 20 << 0;
        QTest::newRow("stays at 0") << 0 << sub << 0 << 0;
    }
    void sliderSteps() {
        QFETCH(int, slider);
        QFETCH(int, action);
        QFETCH(int, from);
        QFETCH(int, to);
        ColorControl c;
        // The order red, green, blue matches the slider column and the index into rgb below.
        QScrollBar* s = std::array{c.hsbRed, c.hsbGreen, c.hsbBlue}[size_t(slider)];
        s->setValue(from);
        // The spy is attached after the starting value is set, so the report of that setting is
        // not counted.
        QSignalSpy mixed(&c, &ColorControl::colourMixed);
        // Takes the path of a click on the arrow or the trough, with the slider's own steps and
        // limits: 240 + 30 stops at 255, and 20 - 35 stops at 0.
        s->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(s->value(), to);
        int rgb[3] = {0, 0, 0};
        rgb[slider] = to;
        // A slider that did not move reports nothing.
        QCOMPARE(mixed.size(), from == to ? 0 : 1);
        if (!mixed.isEmpty())
            QCOMPARE(mixed[0][0].value<qint32>(), ColourNumber(rgb[0], rgb[1], rgb[2]));
    }

    // Each move of the held thumb reports a colour although value() still stands at 0, so the
    // reports carry the thumb's position. Letting go sets the value and reports once more: 100,
    // 120 and 120 again make three.
    void aDragReportsEachPlace() {
        ColorControl c;
        c.hsbRed->setValue(10);
        QSignalSpy mixed(&c, &ColorControl::colourMixed);
        c.hsbBlue->setSliderDown(true);
        c.hsbBlue->setSliderPosition(100);
        c.hsbBlue->setSliderPosition(120);
        QCOMPARE(c.hsbBlue->value(), 0); // the value changes only when the thumb is let go
        c.hsbBlue->setSliderDown(false);
        QCOMPARE(mixed.size(), 3);
        QCOMPARE(mixed[0][0].value<qint32>(), ColourNumber(10, 0, 100));
        QCOMPARE(mixed[2][0].value<qint32>(), ColourNumber(10, 0, 120));
    }

    void anOptionChoosesItsRole() {
        ColorControl c;
        QSignalSpy chosen(&c, &ColorControl::roleChosen);
        QSignalSpy mixed(&c, &ColorControl::colourMixed);
        c.hsbGreen->setValue(35);
        // Setting green to 35 has reported a colour; it is dropped so that the count below is the
        // click's alone.
        mixed.clear();
        QTest::mouseClick(c.Option[3], Qt::LeftButton);
        QVERIFY(c.Option[3]->isChecked() && !c.Option[1]->isChecked());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<Role>(), GotItRole);
        QCOMPARE(c.hsbGreen->value(), 35); // the sliders stay, and no colour is mixed
        QCOMPARE(mixed.size(), 0);
        // A click on the option already on chooses its role again.
        QTest::mouseClick(c.Option[3], Qt::LeftButton);
        // A radio button that is already on does not toggle when clicked, so the choice has to be
        // reported from the click and not from the change of state.
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[1][0].value<Role>(), GotItRole);
    }

    void theArrowKeysChooseARole() {
        ColorControl c;
        c.show();
        // Keyboard focus works only in an active window, so the test waits for it before setting
        // focus or sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&c));
        QSignalSpy chosen(&c, &ColorControl::roleChosen);
        c.Option[1]->setFocus();
        QTest::keyClick(c.Option[1], Qt::Key_Down);
        QVERIFY(c.Option[2]->isChecked());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<Role>(), Foreground);
    }

    void focusOrderOfTheColourWindow() {
        ColorControl c;
        c.show();
        QVERIFY(QTest::qWaitForWindowActive(&c));
        // Tab enters a group of exclusive radio buttons at the one that is on, so the second
        // option is switched on first and is the one the round comes back to.
        QTest::mouseClick(c.Option[2], Qt::LeftButton);
        c.Option[2]->setFocus();
        QList<QWidget*> order;
        for (int k = 0; k < 5; ++k) {
            // Each Tab goes to whichever widget has the focus by then. Five of them pass the three
            // sliders and the button and end where they began.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        QCOMPARE(order,
                 (QList<QWidget*>{c.hsbRed, c.hsbGreen, c.hsbBlue, c.Command1, c.Option[2]}));
        QVERIFY(!(c.Frame1->focusPolicy() & Qt::TabFocus));
    }

    void exitUnloadsTheWindow() {
        // The window deletes itself, so nothing here does; the QPointer turns null when it is
        // gone. The check runs the event loop while it waits, which a deferred deletion needs.
        QPointer<ColorControl> c = new ColorControl;
        c->show();
        c->Command1->click();
        QTRY_VERIFY(c.isNull());
    }
};

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"
