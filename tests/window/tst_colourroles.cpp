// What each colour role colours in the main window, and the colour window working on it.
#include "FormFixture.h"
#include "colours/ColorControl.h"
#include "colours/ColourScheme.h"
#include "window/ControlColours.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

using namespace store;
using colours::ColorControl;

namespace {
QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}
// The form is asked through its page for the background it paints, other widgets through
// ControlBackColour, so a test can name either with the same call.
QColor Back(QWidget* w) {
    if (auto* form = qobject_cast<window::Form1*>(w)) return WindowPage(form).PaintedBackground();
    return window::ControlBackColour(w);
}
// What a tick box of the checklist shows around its square, as drawn.
QColor ShownAroundTickBox(const WindowPage& form, int slot) {
    // The whole client area is drawn first and one pixel is picked from it. A widget's geometry is
    // given in its parent's coordinates, so the lookup holds while the tick box sits directly in
    // Client() and one image pixel stands for one widget pixel.
    const QImage image = form.Client()->grab().toImage();
    return image.pixelColor(form.Check1(slot)->geometry().topRight());
}
QColor Fore(QWidget* w) {
    return window::ControlForeColour(w);
}

// Works through the button as a user would. A call while the window is open gives back the same
// window. After a close the old pointer is dead, so a test must take the one returned by the next
// call.
ColorControl* OpenColours(FormFixture& f) {
    f.page.CustomColor()->click();
    return f.page.ColorWindow();
}
} // namespace

// Each test builds its own FormFixture, so no colour or target carries over from one to the next.
// Colours are compared as RGB and as stored numbers, where the number is red + green * 256 + blue
// * 65536.
class ColoursTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void startupColours() {
        FormFixture f;
        // As a stored number this is 110 * 65536 = 7208960.
        const QColor back = Rgb(0, 0, 110);
        QCOMPARE(Back(f.form.get()), back);
        QCOMPARE(ShownAroundTickBox(f.page, 1), back);
        QCOMPARE(ShownAroundTickBox(f.page, 137), back);
        QCOMPARE(Back(f.page.FieldBoxes(field::Name)), back);
        QCOMPARE(Back(f.page.FieldBoxes(field::Poem)), back);
        QCOMPARE(Back(f.page.FieldBoxes(field::Total)), back);
        QCOMPARE(Back(f.page.ShowRetired()), back);
        QCOMPARE(Fore(f.page.lblDisplay(2)), Rgb(0, 160, 255)); // Baldy, not retired
    }

    // Every stored role is put where a slider move of that role puts it, and nothing is
    // written; the version label is readable on the background.
    void startupAppliesEveryRole() {
        // The scheme is read from the first record, so toys[0] is the one changed; the tests below
        // see it as record(1).
        QList<CollectionRecord> toys = Toys(137);
        // Red is the lowest byte: 255 is red, 255 * 256 = 65280 is green and 255 * 65536 =
        // 16711680 is blue, the reverse of the usual RRGGBB order.
        toys[0].BackColorText.set(QStringLiteral(" 255"));         // red
        toys[0].ForeColorText.set(QStringLiteral(" 65280"));       // green
        toys[0].GotItColorText.set(QStringLiteral(" 16711680"));   // blue
        toys[0].RetiredColorText.set(QStringLiteral(" 16777215")); // white
        FormFixture f(toys);
        const QByteArray before = f.file();
        QCOMPARE(Back(f.form.get()), Rgb(255, 0, 0));
        QCOMPARE(Back(f.page.FieldBoxes(field::Birthday)), Rgb(255, 0, 0));
        // Labels 5 and 10 are left out of the foreground list because they take other roles: 10
        // the got-it colour and 5 the retired colour, checked below.
        for (int l : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12})
            QCOMPARE(Fore(f.page.Label(l)), Rgb(0, 255, 0));
        QCOMPARE(Fore(f.page.ShowRetired()), Rgb(0, 255, 0));
        QCOMPARE(Fore(f.page.Label(10)), Rgb(0, 0, 255));
        QCOMPARE(Fore(f.page.Label(5)), Rgb(255, 255, 255));
        QCOMPARE(Fore(f.page.FieldBoxes(field::Poem)), Rgb(255, 255, 255));
        QCOMPARE(Fore(f.page.lblDisplay(0)), Rgb(255, 255, 255));
        QCOMPARE(f.file(), before);
    }

    void theColourWindowAsItOpens() {
        FormFixture f;
        // Nothing of it shows before it is asked for, so it is made then.
        QVERIFY(!f.page.ColorWindow());
        ColorControl* c = OpenColours(f);
        QVERIFY(c->isVisible());
        QVERIFY(c->Option[1]->isChecked());
        // The target is the role that slider moves write to. It is kept in the registers, not in
        // the window, so it can differ from the option shown as checked.
        QCOMPARE(f.registers().target(), colours::Background);
        QCOMPARE(c->font(), f.form->font()); // both windows share one control font
        QVERIFY(f.form->isEnabled());        // modeless: both windows take input
        QVERIFY(!c->isModal());
    }

    void everyCaptionShowsWhole() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        for (int k = 1; k <= 4; ++k) {
            QRadioButton* o = c->Option[k];
            QStyleOptionButton opt;
            opt.initFrom(o);
            const QRect text = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o);
            // The contents rectangle starts where the caption is drawn, right of the round mark,
            // so its left edge plus the caption's width must not pass the widget's right edge.
            QVERIFY2(text.left() + o->fontMetrics().horizontalAdvance(o->text()) <= o->width(),
                     qPrintable(o->text()));
        }
        const int margin = c->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, c->Command1);
        QVERIFY(c->Command1->fontMetrics().horizontalAdvance(c->Command1->text()) + margin <=
                c->Command1->width());
    }

    void oneArrowStepStoresTheBackgroundAtOnce() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        // The sliders open at 0, not at the current background of (0, 0, 110). One step of 5 on
        // red therefore stores the whole mix 5 + 0 * 256 + 0 * 65536 = 5, and the old blue is
        // gone.
        c->hsbRed->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.registers().text(colours::Background), QStringLiteral("5"));
        // The register holds the bare number, while the record's field holds it with a leading
        // space and blanks up to ten characters.
        QCOMPARE(f.record(1).BackColorText.text(), QStringLiteral(" 5        "));
        QCOMPARE(Back(f.form.get()), Rgb(5, 0, 0));
        QCOMPARE(ShownAroundTickBox(f.page, 64), Rgb(5, 0, 0));
        QCOMPARE(Back(f.page.FieldBoxes(field::Birthday)), Rgb(5, 0, 0));
        QCOMPARE(Back(f.page.Retired()), Rgb(5, 0, 0));
        // The other colours ride along in the stored form.
        QCOMPARE(f.record(1).ForeColorText.text(), QStringLiteral(" 16752640 "));
        // Only record 1 changes.
        QCOMPARE(f.record(2).BackColorText.text(), QStringLiteral("7208960   "));
    }

    void aDragRecoloursAsItGoes() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        // The slider must be down before its position is set: QAbstractSlider emits sliderMoved
        // only while it is pressed, and that is the signal a drag gives before the value changes.
        c->hsbBlue->setSliderDown(true);
        c->hsbBlue->setSliderPosition(100);
        QCOMPARE(c->hsbBlue->value(), 0); // the value changes only when the thumb is let go
        QCOMPARE(Back(f.form.get()), Rgb(0, 0, 100));
        // The record is already written in the middle of the drag, before the thumb is let go: 100
        // * 65536 = 6553600.
        QCOMPARE(colours::ReadColourNumber(f.record(1).BackColorText.text()), 100 * 65536);
        c->hsbBlue->setSliderPosition(120);
        QCOMPARE(Back(f.form.get()), Rgb(0, 0, 120));
        // Letting go makes the value catch up with the position, 120, and the colour must come out
        // the same as during the drag.
        c->hsbBlue->setSliderDown(false);
        QCOMPARE(c->hsbBlue->value(), 120);
        QCOMPARE(Back(f.form.get()), Rgb(0, 0, 120));
    }

    void choosingARoleStoresTheSchemeUnchanged() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        // With red and blue at 0 this makes the background (0, 35, 0), stored as 35 * 256 = 8960.
        c->hsbGreen->setValue(35);
        const QColor back = Back(f.form.get());
        const QColor maker = Fore(f.page.Label(10));
        // Choosing a role moves the target and writes the scheme as it stands. The sliders keep
        // their positions, and the newly chosen role must not take their mix yet.
        QTest::mouseClick(c->Option[3], Qt::LeftButton);
        QVERIFY(c->Option[3]->isChecked() && !c->Option[1]->isChecked());
        QCOMPARE(f.registers().target(), colours::GotItRole);
        QCOMPARE(c->hsbGreen->value(), 35);
        QCOMPARE(Back(f.form.get()), back);
        QCOMPARE(Fore(f.page.Label(10)), maker);
        const CollectionRecord first = f.record(1);
        QCOMPARE(first.BackColorText.text(), QStringLiteral(" 8960     "));
        // The default got-it colour is yellow, 255 + 255 * 256 = 65535; the retired one below is
        // magenta, 255 + 255 * 65536 = 16711935.
        QCOMPARE(first.GotItColorText.text(), QStringLiteral(" 65535    "));
        QCOMPARE(first.RetiredColorText.text(), QStringLiteral(" 16711935 "));
        // The next step gives the got-it role the whole mix.
        c->hsbRed->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Green still stands at 35 from the background, so one step on red gives 5 + 8960 = 8965
        // and not 5 alone.
        QCOMPARE(f.registers().text(colours::GotItRole), QString::number(5 + 35 * 256));
        QCOMPARE(Fore(f.page.Label(10)), Rgb(5, 35, 0));
        QCOMPARE(colours::ReadColourNumber(f.record(1).GotItColorText.text()), 5 + 35 * 256);
        QCOMPARE(Back(f.form.get()), back);
    }

    void foregroundAndGotItColoursRebuildTheChecklist() {
        FormFixture f;
        // Baldy is ticked first so that its name shows the got-it colour; unticked, it would
        // follow the foreground like Batty and the two roles could not be told apart.
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton); // Baldy got
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[2], Qt::LeftButton);
        c->hsbRed->setValue(200);
        QCOMPARE(Fore(f.page.lblDisplay(3)), Rgb(200, 0, 0)); // Batty, not got
        // Still the default yellow: moving the foreground must leave the names already got alone.
        QCOMPARE(Fore(f.page.lblDisplay(2)), Rgb(255, 255, 0));
        QCOMPARE(Fore(f.page.Label(1)), Rgb(200, 0, 0));
        QCOMPARE(Fore(f.page.ShowRetired()), Rgb(200, 0, 0));
        QTest::mouseClick(c->Option[3], Qt::LeftButton);
        c->hsbGreen->setValue(70);
        // Red stays at 200 from the foreground step, so the got-it colour becomes (200, 70, 0).
        QCOMPARE(Fore(f.page.lblDisplay(2)), Rgb(200, 70, 0));
        QCOMPARE(Fore(f.page.lblDisplay(3)), Rgb(200, 0, 0));
    }

    void theRetiredRoleColoursThePaneText() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[4], Qt::LeftButton);
        c->hsbGreen->setValue(255);
        const QColor green = Rgb(0, 255, 0);
        QCOMPARE(Fore(f.page.FieldBoxes(field::Name)), green);
        QCOMPARE(Fore(f.page.FieldBoxes(field::Poem)), green);
        QCOMPARE(Fore(f.page.FieldBoxes(field::Total)), green);
        QCOMPARE(Fore(f.page.Label(5)), green);
        QCOMPARE(Fore(f.page.lblDisplay(0)), green);
        QCOMPARE(Fore(f.page.lblDisplay(1)), green); // Ally is retired
        QCOMPARE(f.registers().text(colours::RetiredRole), QString::number(255 * 256));
    }

    void colourSurvivesARestart() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        c->hsbRed->setValue(255);
        QTest::mouseClick(c->Option[2], Qt::LeftButton);
        // Red still stands at 255 from the background. Without this reset the foreground would end
        // as (255, 255, 0) instead of green; the stored background is no longer the target and
        // keeps its red.
        c->hsbRed->setValue(0);
        c->hsbGreen->setValue(255);
        f.exitProgram();
        QVERIFY(f.start());
        const QColor red = Rgb(255, 0, 0);
        QCOMPARE(Back(f.form.get()), red);
        QCOMPARE(ShownAroundTickBox(f.page, 20), red);
        QCOMPARE(Back(f.page.FieldBoxes(field::PaidPrice)), red);
        QCOMPARE(Back(f.page.Check2()), red);
        QCOMPARE(Fore(f.page.lblDisplay(3)), Rgb(0, 255, 0));
        QCOMPARE(Fore(f.page.Label(1)), Rgb(0, 255, 0)); // the pane labels as before the exit
        // After a restart the register holds the field's text as read from the record, padding
        // included, where a slider move would leave the bare "255".
        QCOMPARE(f.registers().text(colours::Background), QStringLiteral(" 255      "));
        // The target is not kept across a restart: the foreground was chosen last, yet the program
        // starts on the background again.
        QCOMPARE(f.registers().target(), colours::Background);
    }

    // After a reopen "BackGround" shows while another role is edited: a click on it chooses it.
    void aClickOnTheOptionShownAsChosenChoosesIt() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[4], Qt::LeftButton);
        QPointer<ColorControl> closed = c;
        c->Command1->click();
        // The window is deleted some time after the click, so the test lets events run until the
        // QPointer clears before it opens a new one.
        QTRY_VERIFY(closed.isNull());
        c = OpenColours(f);
        QVERIFY(c->Option[1]->isChecked());
        QCOMPARE(f.registers().target(), colours::RetiredRole);
        // Option 1 is already checked, so this click toggles nothing; the target has to follow the
        // click itself and not a change of the checked state.
        QTest::mouseClick(c->Option[1], Qt::LeftButton);
        QCOMPARE(f.registers().target(), colours::Background);
        c->hsbRed->setValue(40);
        QCOMPARE(Back(f.form.get()), Rgb(40, 0, 0));
    }

    void theColourWindowOpensBesideTheMainWindow() {
        FormFixture f;
        f.form->move(0, 0);
        f.form->show();
        // The frame's size is known to the window system only once the window is shown, and the
        // rectangles below include the frame.
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QRect screen = f.form->screen()->availableGeometry();
        const QRect main = f.form->frameGeometry();
        ColorControl* c = OpenColours(f);
        const QSize own = c->frameGeometry().size();
        // The expected place comes from PlaceBeside itself, so this checks that the window is put
        // there for these rectangles, not the placing rule.
        QCOMPARE(c->frameGeometry().topLeft(),
                 colours::PlaceBeside(main, own, screen, f.page.ChecklistOnScreen()));
        // Opened again while it shows, it stays where the user put it.
        c->move(5, 5);
        OpenColours(f);
        QCOMPARE(c->pos(), QPoint(5, 5));
    }

    void theSlidersSayWhatTheyMix() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        QCOMPARE(c->hsbRed->toolTip(), QStringLiteral("Red"));
        QCOMPARE(c->hsbGreen->toolTip(), QStringLiteral("Green"));
        QCOMPARE(c->hsbBlue->toolTip(), QStringLiteral("Blue"));
        // The frame's pale yellow stays in the frame and the options.
        const QColor desktop = QGuiApplication::palette().color(QPalette::Button);
        // Child widgets inherit a parent's palette unless given their own, so the button and the
        // slider are compared with the application's colours to show that the yellow does not
        // reach them.
        QCOMPARE(c->Command1->palette().color(QPalette::Button), desktop);
        QCOMPARE(c->hsbRed->palette().color(QPalette::Window),
                 QGuiApplication::palette().color(QPalette::Window));
        QCOMPARE(c->Frame1->palette().color(QPalette::Window), Rgb(255, 255, 192));
    }

    void exitDiscardsTheWindowButNotTheTarget() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[4], Qt::LeftButton);
        c->hsbBlue->setValue(50);
        QPointer<ColorControl> closed = c;
        c->Command1->click();
        QTRY_VERIFY(closed.isNull());
        c = OpenColours(f);
        QVERIFY(c->Option[1]->isChecked());
        QCOMPARE(c->hsbBlue->value(), 0);
        QCOMPARE(f.registers().target(), colours::RetiredRole);
        const QString background = f.registers().text(colours::Background);
        c->hsbRed->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The blue of 50 went with the closed window, so the retired role gets 5 and not 5 + 50 *
        // 65536. The step goes to the kept target although Option 1 shows as checked.
        QCOMPARE(f.registers().text(colours::RetiredRole), QStringLiteral("5"));
        QCOMPARE(f.registers().text(colours::Background), background);
    }

    void closingFromTheTitleBarIsExitToo() {
        FormFixture f;
        QPointer<ColorControl> c = OpenColours(f);
        c->hsbRed->setValue(60);
        c->close();
        QTRY_VERIFY(c.isNull());
        QCOMPARE(OpenColours(f)->hsbRed->value(), 0);
    }

    void customizeColorsAgainChangesNothing() {
        FormFixture f;
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[2], Qt::LeftButton);
        c->hsbGreen->setValue(90);
        // The same pointer means that the click brought back the open window; a new one would show
        // Option 1 and a green of 0.
        QCOMPARE(OpenColours(f), c);
        QVERIFY(c->Option[2]->isChecked());
        QCOMPARE(c->hsbGreen->value(), 90);
    }

    void blankColourFieldsUseTheDefaultScheme() {
        QList<CollectionRecord> toys = Toys(137);
        // Two kinds of unusable text are covered, an empty field and a word that is no number, and
        // both must fall back to the default colour.
        for (auto& t : toys) {
            t.BackColorText.set({});
            t.ForeColorText.set(QStringLiteral("blue"));
        }
        FormFixture f(toys);
        const QByteArray before = f.file();
        QCOMPARE(Back(f.form.get()), Rgb(0, 0, 110));
        QCOMPARE(Fore(f.page.lblDisplay(4)), Rgb(0, 160, 255));
        QCOMPARE(f.file(), before); // nothing stored until a colour changes
        ColorControl* c = OpenColours(f);
        QTest::mouseClick(c->Option[3], Qt::LeftButton);
        // Choosing a role is enough to write the scheme, with no slider moved, and the defaults
        // then replace the unusable texts: 110 * 65536 = 7208960 and 160 * 256 + 255 * 65536 =
        // 16752640.
        QCOMPARE(f.record(1).BackColorText.text(), QStringLiteral(" 7208960  "));
        QCOMPARE(f.record(1).ForeColorText.text(), QStringLiteral(" 16752640 "));
    }
};

QTEST_MAIN(ColoursTest)
#include "tst_colourroles.moc"
