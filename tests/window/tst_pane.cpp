// The record pane: showing, packing and saving a record, and browsing.
#include "FormFixture.h"
#include "store/Conversions.h"

#include <QClipboard>
#include <QtTest>

#include <cerrno>

#include <cmath>

#include <limits>
#include <sys/stat.h>

using namespace store;

// Drives the record pane through the window's own controls and compares the boxes, the message
// boxes and the collection file with what is expected. Each test builds its own PaneFixture on a
// record suited to the case, changes the pane by typing, clicking or pasting, and then usually
// leaves the record, since leaving is the moment at which edits are packed and written. An answer
// to a message box is queued before the step that raises it. Tests with a _data partner run once
// per row, and this declaration lets a whole record be a column of such a table.
Q_DECLARE_METATYPE(store::CollectionRecord)

namespace {

// Starts from the plain toy Ally and lets the caller alter it, so a row differs from the plain one
// only in what its lambda sets. The same lambda gives the same record again, which the price test
// uses to build the bytes it expects.
CollectionRecord With(std::function<void(CollectionRecord&)> change) {
    CollectionRecord r = Toy(QStringLiteral("Ally"));
    change(r);
    return r;
}

// Record 1 under test between two ordinary ones; the pane is put on record 1.
struct PaneFixture : FormFixture {
    // The base class opens the three records first; only then can the body click a name. Two
    // neighbours mean that Next and Previous from record 1 lead to different records, 2 and 3.
    explicit PaneFixture(const CollectionRecord& first)
        : FormFixture({first, Toy(QStringLiteral("Baldy")), Toy(QStringLiteral("Batty"))}) {
        clickName(1);
    }
};

} // namespace

class PaneTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // The rows cover values the pane shows faithfully and, further down, values it cannot. The
    // second kind matters more: rebuilding the record from its boxes on leaving it would alter
    // those bytes though nobody had typed.
    void browsingWritesNothing_data() {
        QTest::addColumn<store::CollectionRecord>("record");
        // texts
        QTest::newRow("plain") << Toy(QStringLiteral("Ally"));
        // Exactly 15 characters, the full width of the field, so no padding follows the name.
        QTest::newRow("15-character name") << Toy(QStringLiteral("Teddy Cranberry"));
        QTest::newRow("name with trailing spaces") << Toy(QStringLiteral("Ally   "));
        QTest::newRow("Windows-1252 letters") << With([](auto& r) {
            r.ItemName.set(QStringLiteral("Caf\u00e9 \u20ac\u00a0\u201cx\u201d"));
            r.Animal.set(QStringLiteral("\u0160\u0178\u00ff\u0081"));
            // The poem begins with a no-break space, which QString::trimmed() counts as white
            // space; a round trip through a trimmed text would lose it.
            r.Poem.set(QStringLiteral("\u00a0no-break\u00a0spaces \u2014 and dashes"));
        });
        // Bytes 4 to 14, all that follows the four letters of Ally, become zero. The box can show
        // the same name either way, so only a comparison of bytes notices when this padding is
        // replaced.
        QTest::newRow("zero bytes as padding")
            << With([](auto& r) { std::memset(r.ItemName.bytes.data() + 4, 0, 11); });
        QTest::newRow("poem with line breaks")
            << With([](auto& r) { r.Poem.set(QStringLiteral("one\r\ntwo\r\n\r\nfour")); });
        QTest::newRow("poem ending in a line break")
            << With([](auto& r) { r.Poem.set(QStringLiteral("one\r\n")); });
        // 496 letters, a line break of two characters and two more letters make 500, the whole of
        // the poem's field.
        QTest::newRow("full poem")
            << With([](auto& r) { r.Poem.set(QString(496, u'p') + QStringLiteral("\r\nqq")); });
        QTest::newRow("empty texts") << With([](auto& r) {
            r.ItemName.set({});
            r.Animal.set({});
        });
        // ticks
        QTest::newRow("grey ticks") << Toy(QStringLiteral("Ally"), 2, 2);
        QTest::newRow("got and retired") << Toy(QStringLiteral("Ally"), 1, 1);
        QTest::newRow("reserved set") << With([](auto& r) { r.Reserved = 7; });
        // numbers
        QTest::newRow("no style number") << With([](auto& r) { r.StyleNumber = 0; });
        QTest::newRow("negative style") << With([](auto& r) { r.StyleNumber = -12; });
        // 2147483647, the upper end of the 32-bit field; adding one or passing through a narrower
        // type would change it.
        QTest::newRow("largest style")
            << With([](auto& r) { r.StyleNumber = std::numeric_limits<qint32>::max(); });
        QTest::newRow("prices") << With([](auto& r) {
            r.PaidPrice = 1234.5;
            r.MarketPrice = 1234567.25;
        });
        QTest::newRow("cents") << With([](auto& r) {
            r.PaidPrice = 0.01;
            r.MarketPrice = 9;
        });
        // birthdays
        QTest::newRow("no birthday") << With([](auto& r) { r.Birthday = MissingBirthday; });
        // A typed 7/4/25 is read as 2025 (see the birthday row of anEditIsSavedWhenMovingOn), so a
        // date of 1925 taken back from a two-digit year would move by a century.
        QTest::newRow("1925 keeps its century")
            << With([](auto& r) { r.Birthday = *DayOfDate(QDate(1925, 7, 4)); });
        QTest::newRow("2031") << With([](auto& r) { r.Birthday = *DayOfDate(QDate(2031, 1, 1)); });
        // 2000 is divisible by 400 and so has a February 29, although most years that end a
        // century have none.
        QTest::newRow("leap day 2000")
            << With([](auto& r) { r.Birthday = *DayOfDate(QDate(2000, 2, 29)); });
        // what the pane cannot show as stored
        QTest::newRow("half a cent") << With([](auto& r) {
            // 0.125 lies exactly halfway between two cents, while 2.675 has no exact double and is
            // held slightly below its half. Either would change if the amount shown in cents were
            // stored back.
            r.PaidPrice = 0.125;
            r.MarketPrice = 2.675;
        });
        QTest::newRow("more than four decimals") << With([](auto& r) { r.PaidPrice = 0.123456; });
        // NaN is unequal even to itself, so a row like this can be checked by the file's bytes but
        // not by comparing prices.
        QTest::newRow("nan") << With([](auto& r) { r.PaidPrice = NAN; });
        QTest::newRow("infinite") << With([](auto& r) { r.MarketPrice = -INFINITY; });
        QTest::newRow("huge") << With([](auto& r) { r.PaidPrice = 1e300; });
        QTest::newRow("negative") << With([](auto& r) { r.MarketPrice = -5; });
        // QDate takes the year as given: this is the year 50, not 1950, and two digits of it could
        // not be told from a later century's.
        QTest::newRow("year 50") << With([](auto& r) { r.Birthday = *DayOfDate(QDate(50, 6, 1)); });
        QTest::newRow("day far beyond") << With([](auto& r) { r.Birthday = 9999999; });
        // Qt::CheckState has three values, so neither 5 nor -1 has a state of its own; packing the
        // box's state would replace the stored number.
        QTest::newRow("ticks outside 0 to 2") << With([](auto& r) {
            r.GotIt = 5;
            r.RetiredFlag = -1;
        });
        // A line break typed in the pane is stored as a carriage return and a line feed. Packed
        // again from the box, this poem would grow from 7 characters to 8.
        QTest::newRow("lone line feed")
            << With([](auto& r) { r.Poem.set(QStringLiteral("one\ntwo")); });
        QTest::newRow("lone carriage return")
            << With([](auto& r) { r.Poem.set(QStringLiteral("one\rtwo")); });
        QTest::newRow("500 letters") << With([](auto& r) { r.Poem.set(QString(500, u'p')); });
        // 350 characters as stored, but 200 + 2 * 150 = 500 once each line feed counts as two,
        // which just reaches the poem's limit.
        QTest::newRow("500 with line breaks")
            << With([](auto& r) { r.Poem.set(QString(200, u'p') + QString(150, u'\n')); });
        QTest::newRow("leading spaces")
            << With([](auto& r) { r.ItemName.set(QStringLiteral("   Ally")); });
        // Animal is zero throughout, the poem from its fourth byte to its end (3 + 497 = 500), and
        // the colour text over 10 bytes.
        QTest::newRow("zero bytes everywhere") << With([](auto& r) {
            std::memset(r.Animal.bytes.data(), 0, 15);
            std::memset(r.Poem.bytes.data() + 3, 0, 497);
            std::memset(r.RetiredColorText.bytes.data(), 0, 10);
        });
    }
    // The four clicks go from 1 to 2, back to 1, round the start to 3 and on to 1. Record 1 is
    // thus left once by each button and loaded again from both sides before the file is compared.
    void browsingWritesNothing() {
        QFETCH(store::CollectionRecord, record);
        PaneFixture f(record);
        const QByteArray before = f.file();
        f.page.NextRecord()->click();
        f.page.PreviousRecord()->click();
        f.page.PreviousRecord()->click();
        f.page.NextRecord()->click();
        QCOMPARE(f.core().CurrentRecord(), 1);
        QCOMPARE(f.file(), before);
        // The exit copies every record byte for byte.
        f.exitProgram();
        // Compared a second time because closing the collection writes by a path of its own, which
        // must keep the odd bytes as well.
        QCOMPARE(f.file(), before);
    }

    // The texts themselves are the collection's (tst_collection); here, which box shows what.
    void whatThePaneShows() {
        PaneFixture f(ShownToy());
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Ally"));
        QCOMPARE(f.page.FieldText(field::StyleNumber), QStringLiteral("4032"));
        QCOMPARE(f.page.FieldText(field::Birthday), QStringLiteral("12/19/95"));
        QCOMPARE(f.page.FieldText(field::PaidPrice), QStringLiteral("$1,234.50"));
        QCOMPARE(f.page.FieldText(field::MarketPrice), QString()); // not above 0
        QCOMPARE(f.page.Poem()->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(f.page.Check2()->checkState(), Qt::PartiallyChecked);
        QCOMPARE(f.page.Retired()->checkState(), Qt::Checked);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("beanie.ty:  Ally"));
    }

    // The ends are joined: Previous on the first of the three records leads to the third, and Next
    // from there to the first.
    void browsingWraps() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.page.PreviousRecord()->click();
        QCOMPARE(f.core().CurrentRecord(), 3);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Batty"));
        f.page.NextRecord()->click();
        QCOMPARE(f.core().CurrentRecord(), 1);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Ally"));
    }

    // Which box is packed into which field; what the texts become is tested on the collection.
    void anEditIsSavedWhenMovingOn_data() {
        // The box typed into and the field read back are named separately, so a text packed into
        // the wrong field fails its row.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        using namespace window::field;
        QTest::newRow("poem alone") << int(Poem) << "new poem\nline"
                                    << "poem"
                                    << "new poem\r\nline";
        QTest::newRow("name") << int(Name) << "Allie"
                              << "name"
                              << "Allie";
        // The style number is a whole number: the fraction is dropped, and 4100.5 becomes 4100.
        QTest::newRow("style") << int(StyleNumber) << "4100.5"
                               << "style"
                               << "4100";
        // The dollar sign and the separating comma that the pane itself displays must be readable
        // when typed, or editing a shown price would fail.
        QTest::newRow("paid as shown") << int(PaidPrice) << "$1,234.50"
                                       << "paid"
                                       << "1234.5";
        QTest::newRow("market emptied") << int(MarketPrice) << ""
                                        << "market"
                                        << "0";
        // The two-digit year 25 is taken as 2025. The expected text is the day number, the form in
        // which a birthday is stored.
        QTest::newRow("birthday") << int(Birthday) << "7/4/25"
                                  << "birthday" << QString::number(*DayOfDate(QDate(2025, 7, 4)));
    }
    void anEditIsSavedWhenMovingOn() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        // The market price starts at 5 so that the row which empties its box has something to
        // change; from 0 it would pass even if nothing were saved.
        PaneFixture f(With([](auto& r) { r.MarketPrice = 5; }));
        if (box == window::field::Poem)
            f.page.Poem()->setPlainText(typed);
        else
            f.type(box, typed);
        f.page.NextRecord()->click();
        // FieldAsText turns the stored field into text, so one comparison serves texts, numbers
        // and dates alike.
        QCOMPARE(FieldAsText(f.record(1), field), stored);
        QCOMPARE(f.record(2).ItemName.trimmed(),
                 QStringLiteral("Baldy")); // only record 1 was written
    }

    // Typing a box cannot read (a price, a date) marks the box as it is typed. Leaving the
    // record saves the other edits, says once which field was not saved, and stays on the
    // record with the typing in its box, the focus on it, to be mended.
    void unreadableTypingIsMarkedAndKept_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hint");
        // 1996 was a leap year, yet its February ended on the 29th, so the text has the form of a
        // date without being one.
        QTest::newRow("a date that does not exist") << int(field::Birthday) << "2/30/96"
                                                    << "Type a date like 12/19/95";
        // $1,234.50 is accepted because its comma sets off three digits; here two digits and then
        // one follow the commas, so the text is refused instead of being read as 1250.
        QTest::newRow("a comma that is no separator") << int(field::PaidPrice) << "1,25,0"
                                                      << "Type a price like 12.50";
        QTest::newRow("words") << int(field::MarketPrice) << "ten dollars"
                               << "Type a price like 12.50";
    }
    // Types something unreadable and something readable, tries to leave, then empties the bad box
    // and leaves. The prices start at 3 and 4, so a field wrongly cleared by the first attempt
    // would show.
    void unreadableTypingIsMarkedAndKept() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, hint);
        PaneFixture f(With([](auto& r) {
            r.PaidPrice = 3;
            r.MarketPrice = 4;
        }));
        f.form->show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check further down depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const CollectionRecord before = f.record(1);
        QVERIFY(!f.page.BoxMarked(box));
        f.type(box, typed);
        QVERIFY(f.page.BoxMarked(box));
        QCOMPARE(f.page.FieldBoxes(size_t(box))->toolTip(), hint);
        f.type(field::Animal, QStringLiteral("Croc"));
        // Queued ahead of the click, because the message box is raised and answered while the
        // click is still being handled.
        f.prompt.told(); // that the box's typing was not saved
        f.page.NextRecord()->click();
        // The refusal is per field: Animal reaches the file although the pane stays on the record,
        // and the three fields after it keep their earlier values.
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Croc"));
        QCOMPARE(f.record(1).Birthday, before.Birthday);
        QCOMPARE(f.record(1).PaidPrice, before.PaidPrice);
        QCOMPARE(f.record(1).MarketPrice, before.MarketPrice);
        QCOMPARE(f.prompt.shown.size(), 1);
        QCOMPARE(f.prompt.shown[0].title, QStringLiteral("Plushkeep"));
        QVERIFY2(f.prompt.shown[0].text.contains(hint), qPrintable(f.prompt.shown[0].text));
        // The record stays, its typing in the box, marked, with the focus.
        QCOMPARE(f.session().CurrentRecord(), 1);
        QCOMPARE(f.page.FieldText(box), typed);
        QVERIFY(f.page.BoxMarked(box));
        QCOMPARE(QApplication::focusWidget(), f.page.FieldBoxes(box));
        // Mended, it is saved and the record is left; an emptied box clears its field.
        f.type(box, QString());
        // An empty box is readable, so the mark goes at once, without waiting for a save.
        QVERIFY(!f.page.BoxMarked(box));
        f.page.NextRecord()->click();
        QCOMPARE(f.session().CurrentRecord(), 2);
        // What emptying means depends on the field: a birthday becomes MissingBirthday and a price
        // becomes 0, while fields not emptied keep what they had.
        QCOMPARE(f.record(1).Birthday, box == field::Birthday ? MissingBirthday : before.Birthday);
        QCOMPARE(f.record(1).PaidPrice, box == field::PaidPrice ? 0.0 : before.PaidPrice);
        // Still the one message from the first attempt; the second leaving raised none.
        QCOMPARE(f.prompt.shown.size(), 1);
    }

    // Every way of leaving a record stays on it while it holds typing that cannot be read: the
    // user is told, and the step is not taken (a tick is taken back, nothing written).
    void everyWayOfLeavingStaysForUnreadableTyping_data() {
        // The names are matched by the chain of comparisons in the test. A name without a branch
        // there would take no step, and the count of one message would fail.
        QTest::addColumn<QString>("way");
        QTest::newRow("Next") << "next";
        QTest::newRow("Previous") << "previous";
        QTest::newRow("Page Down") << "page down";
        QTest::newRow("a name") << "name";
        QTest::newRow("a tick") << "tick";
        QTest::newRow("a find") << "find";
        QTest::newRow("Undo") << "undo";
    }
    void everyWayOfLeavingStaysForUnreadableTyping() {
        QFETCH(QString, way);
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // A step to undo, and a find that matches Batty.
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        // Batty is record 3, so a find that was let through would visibly leave record 1.
        f.page.FindBox()->setText(QStringLiteral("Batty"));
        // Puts the pane back on record 1 after the preparations, before anything unreadable is
        // typed.
        f.clickName(1);
        // Taken after the tick on record 2, which is therefore part of the expected bytes: an undo
        // that went through would differ just as a new tick would.
        const QByteArray file = f.file();
        f.type(field::PaidPrice, QStringLiteral("ten dollars"));
        f.prompt.told();
        if (way == u"next")
            f.next();
        else if (way == u"previous")
            f.previous();
        else if (way == u"page down")
            QTest::keyClick(f.page.FieldBoxes(field::PaidPrice), Qt::Key_PageDown);
        else if (way == u"name")
            f.clickName(3);
        else if (way == u"tick")
            QTest::mouseClick(f.page.Check1(3), Qt::LeftButton);
        else if (way == u"find")
            f.page.Command(QStringLiteral("FindNext"))->trigger();
        else if (way == u"undo")
            f.page.UndoAction()->trigger();
        QCOMPARE(f.prompt.shown.size(), 1);
        QCOMPARE(f.session().CurrentRecord(), 1);
        QCOMPARE(f.page.FieldText(field::PaidPrice), QStringLiteral("ten dollars"));
        QCOMPARE(f.file(), file); // nothing written, the tick not taken back or made
        // Slot 3 is the one clicked by the tick row and slot 2 the one the undo row would take
        // back, so the boxes on screen must agree with the unchanged file.
        QVERIFY(!f.page.Check1(3)->isChecked());
        QVERIFY(f.page.Check1(2)->isChecked());
        // Several of these ways click or act elsewhere in the window, so the focus has to be
        // brought back to the box that needs mending.
        QCOMPARE(QApplication::focusWidget(), f.page.FieldBoxes(field::PaidPrice));
    }

    // The exit asks before it leaves typing that cannot be read: No stays, with the typing;
    // Yes leaves, the readable edits saved.
    void theExitAsksBeforeLeavingUnreadableTyping() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.type(field::PaidPrice, QStringLiteral("ten dollars"));
        f.type(field::Birthday, QStringLiteral("2/30/96"));
        f.type(field::Animal, QStringLiteral("Croc"));
        f.prompt.next(Answer::No);
        f.exitProgram();
        QCOMPARE(f.prompt.shown.size(), 1);
        // The boxes are named in the pane's order, Birthday before Paid $, although the price was
        // typed first.
        QCOMPARE(f.prompt.shown[0].text,
                 QStringLiteral("Leave without saving \"Birthday\" and \"Paid $\"?"));
        QCOMPARE(f.prompt.shown[0].title, QStringLiteral("Plushkeep"));
        QCOMPARE(f.prompt.shown[0].buttons, Buttons::YesNo);
        // Saved even though the answer was No: the question concerns only the unreadable boxes,
        // and the readable edit is written either way.
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Croc"));
        QCOMPARE(f.page.FieldText(field::PaidPrice), QStringLiteral("ten dollars"));
        QVERIFY(f.core().IsOpen()); // still running
        f.prompt.next(Answer::Yes);
        f.exitProgram();
        QCOMPARE(f.prompt.shown.size(), 2);
        QVERIFY(!f.core().IsOpen());
        // The words typed for the price leave no trace; the field keeps the 0 it had.
        QCOMPARE(f.record(1).PaidPrice, 0.0);
    }

    // The desktop ending the run (a logout) asks nothing: the readable typing is saved, the
    // rest left behind, and the collection closed as Exit Program closes it.
    void theDesktopEndingTheRunAsksNothing() {
        // No answer is queued here, unlike in the exit test, since a logout cannot wait for
        // somebody to reply.
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.type(field::PaidPrice, QStringLiteral("ten dollars"));
        f.type(field::Animal, QStringLiteral("Croc"));
        f.form->EndWithoutQuestions();
        QVERIFY(f.prompt.shown.isEmpty());
        QVERIFY(!f.core().IsOpen());
        QCOMPARE(f.record(1).Animal.trimmed(), QStringLiteral("Croc"));
        QCOMPARE(f.record(1).PaidPrice, 0.0);
    }

    // A price the pane cannot show is kept by browsing, and by a save of another field.
    void pricesThePaneCannotShowAreKeptByAnEditOfAnotherField_data() {
        QTest::addColumn<double>("price");
        QTest::newRow("negative") << -5.0;
        // NAN is a float, and a row's value must have exactly the column's type, hence the cast to
        // double; the same goes for INFINITY.
        QTest::newRow("nan") << double(NAN);
        QTest::newRow("infinity") << double(INFINITY);
        QTest::newRow("beyond the currency range") << 1e300;
    }
    void pricesThePaneCannotShowAreKeptByAnEditOfAnotherField() {
        QFETCH(double, price);
        PaneFixture f(With([&](auto& r) { r.MarketPrice = price; }));
        // The box looks the same as one the user has emptied, which would be saved as 0. An empty
        // box alone therefore cannot decide what to store; it matters whether that box was edited.
        QCOMPARE(f.page.FieldText(field::MarketPrice), QString());
        f.page.NextRecord()->click();
        f.page.PreviousRecord()->click();
        // The record is compared as bytes because the NaN row would fail any comparison of the
        // price itself.
        QVERIFY(f.record(1).sameBytes(With([&](auto& r) { r.MarketPrice = price; })));
        f.type(field::Animal, QStringLiteral("Alligator"));
        f.page.NextRecord()->click();
        // The expected record is built afresh with the same price and the new animal, so any other
        // byte touched by the save fails the test.
        QVERIFY(f.record(1).sameBytes(With([&](auto& r) {
            r.MarketPrice = price;
            r.Animal.set(QStringLiteral("Alligator"));
        })));
    }

    // Every way the user changes the pane is an edit that the next move saves.
    void editsOfTheUser_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("typing") << 0;
        QTest::newRow("pasting") << 1;
        QTest::newRow("typing in the poem") << 2;
        QTest::newRow("clicking Got It!") << 3;
        QTest::newRow("the space bar on Retired") << 4;
    }
    void editsOfTheUser() {
        QFETCH(int, how);
        // 0.125 cannot be shown to the cent, so the price reveals a save that packs the whole pane
        // instead of the box that was edited.
        PaneFixture f(With([](auto& r) { r.PaidPrice = 0.125; }));
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        switch (how) {
        case 0:
            QTest::keyClicks(f.box(field::Animal), QStringLiteral("s"));
            break;
        case 1:
            QGuiApplication::clipboard()->setText(QStringLiteral("s"));
            // Moves the cursor to the end without selecting, so the paste adds its letter to the
            // text instead of replacing it.
            f.box(field::Animal)->end(false);
            f.box(field::Animal)->paste();
            break;
        case 2:
            QTest::keyClicks(f.page.Poem(), QStringLiteral("x"));
            break;
        case 3:
            QTest::mouseClick(f.page.Check2(), Qt::LeftButton);
            break;
        case 4:
            f.page.Retired()->setFocus();
            QTest::keyClick(f.page.Retired(), Qt::Key_Space);
            break;
        }
        // Read after the edit and before the move, so the difference found below comes from
        // leaving the record, not from the edit.
        const QByteArray before = f.file();
        f.page.NextRecord()->click();
        QVERIFY(f.file() != before);
        // Only what was edited: the price of more decimals than the pane shows stays.
        QCOMPARE(f.record(1).PaidPrice, 0.125);
    }

    void pendingEditsAreSavedAtExit_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Exit Program") << false;
        QTest::newRow("title bar close") << true;
    }
    void pendingEditsAreSavedAtExit() {
        QFETCH(bool, titleBar);
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.type(field::Name, QStringLiteral("Changed"));
        // Closing the window and the exit command are separate ways in, and both must save what is
        // pending before the collection is closed.
        if (titleBar)
            f.form->close();
        else
            f.exitProgram();
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Changed"));
    }

    void theCaptionFollowsTheNameBox() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.page.NextRecord()->click();
        QCOMPARE(f.form->windowTitle(), QStringLiteral("beanie.ty:  Baldy"));
    }

    // Help leaves the pane as it is, pending edits and all, and writes nothing.
    void helpLeavesThePaneAlone() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.type(field::Name, QStringLiteral("Pending"));
        // Taken with the new name still pending: opening help does not count as leaving the
        // record, so the file must not change yet.
        const QByteArray before = f.file();
        f.page.Help()->click();
        QVERIFY(f.page.HelpWindowShown());
        QCOMPARE(f.file(), before);
        QCOMPARE(f.core().CurrentRecord(), 1);
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Pending"));
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    void thePictureIsShownWhenThere() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        // The scratch folder starts without the picture, so there is nothing to show until the
        // copy below is made.
        QVERIFY(f.page.Image1()->pixmap().isNull());
        QVERIFY(QFile::copy(QStringLiteral(PLUSHKEEP_ASSETS "/tyheart.bmp"),
                            f.dir.file(QStringLiteral("tyheart.bmp"))));
        f.page.NextRecord()->click();
        QCOMPARE(f.page.Image1()->pixmap().size(), QSize(89, 97));
        QCOMPARE(f.page.Image1()->size(), QSize(89, 97));
        // Another picture put in its place is shown at the next record.
        QImage other(20, 30, QImage::Format_RGB32);
        // A QImage made from a size alone has undefined pixels, so it is filled before being
        // saved.
        other.fill(Qt::red);
        QVERIFY(other.save(f.dir.file(QStringLiteral("tyheart.bmp")), "BMP"));
        f.page.NextRecord()->click();
        // The new size, 20 by 30 instead of 89 by 97, shows that the file was read again under the
        // same name and not kept from the record before.
        QCOMPARE(f.page.Image1()->pixmap().size(), QSize(20, 30));
        QVERIFY(QFile::remove(f.dir.file(QStringLiteral("tyheart.bmp"))));
        f.page.NextRecord()->click(); // a missing picture leaves the last one and fills the pane
        QCOMPARE(f.page.Image1()->pixmap().size(), QSize(20, 30));
        // The third Next wraps from record 3 to record 1, so Ally is expected again.
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Ally"));
    }

    void aPictureThatIsNoOrdinaryFileIsNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("larger than 16 MiB") << "large";
    }
    void aPictureThatIsNoOrdinaryFileIsNotRead() {
        QFETCH(QString, kind);
        PaneFixture f(Toy(QStringLiteral("Ally")));
        if (kind == "fifo") {
            QVERIFY(::mkfifo(ScratchDir::native(QStringLiteral("tyheart.bmp")).constData(), 0644) ==
                    0); // no writer: a plain open would wait for ever
        } else {
            QFile big(f.dir.file(QStringLiteral("tyheart.bmp")));
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Sets the length to 17 MiB, just past the limit named in the row, without having to
            // write that much data.
            QVERIFY(big.resize(17 * 1024 * 1024));
        }
        f.page.NextRecord()->click();
        QVERIFY(f.page.Image1()->pixmap().isNull());
        // The pane must still be filled for the new record; refusing the picture does not stop the
        // move.
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Baldy"));
    }

    void typingIsLimited() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        // These boxes hold short texts: 17 letters are typed and 15 stay. Box 3 is the birthday,
        // which takes any letters here and is judged as a date only afterwards.
        for (int i : {0, 1, 3, 8}) {
            f.box(i)->clear();
            QTest::keyClicks(f.box(i), QStringLiteral("abcdefghijklmnopq"));
            QCOMPARE(f.box(i)->text().size(), 15);
        }
        // The number boxes do not share the limit of 15, so all 40 digits stay.
        for (int i : {2, 4, 5}) {
            f.box(i)->clear();
            QTest::keyClicks(f.box(i), QString(40, u'9'));
            QCOMPARE(f.box(i)->text().size(), 40);
        }
        // The poem takes 500 characters as stored, a line break counting two.
        window::PoemBox* poem = f.page.Poem();
        // 498 letters and b make 499. Return would need two more and is refused, c brings the
        // total to 500, and d is refused.
        poem->setPlainText(QString(498, u'a'));
        poem->moveCursor(QTextCursor::End);
        QTest::keyClick(poem, Qt::Key_B);
        QTest::keyClick(poem, Qt::Key_Return); // needs two, one is left
        QTest::keyClick(poem, Qt::Key_C);
        QTest::keyClick(poem, Qt::Key_D);
        QCOMPARE(poem->toPlainText(), QString(498, u'a') + QStringLiteral("bc"));
        poem->setPlainText(QString(497, u'a'));
        poem->moveCursor(QTextCursor::End);
        QTest::keyClick(poem, Qt::Key_Return);
        // 497 letters and one line break, counted as two characters, give 499.
        QCOMPARE(f.page.FieldText(field::Poem).size(), 499);
        f.prompt.told(); // the birthday box holds no date
        f.page.NextRecord()->click();
        // The poem is written although the birthday keeps the pane on the record. Its 499
        // characters are followed by one space that fills the field to 500.
        QCOMPARE(f.record(1).Poem.text(), QString(497, u'a') + QStringLiteral("\r\n "));
    }

    void pastingIntoAFullPoemKeepsWhatFits() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        window::PoemBox* poem = f.page.Poem();
        // Five places are left: 12 takes two, the line break two and 3 the last one, so 4567 is
        // dropped. The paste is cut where the room ends, not refused as a whole.
        poem->setPlainText(QString(495, u'a'));
        poem->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("12\n34567"));
        poem->paste();
        QCOMPARE(window::PoemBox::storedLength(poem->toPlainText()), 500);
        QCOMPARE(poem->toPlainText(), QString(495, u'a') + QStringLiteral("12\n3"));
    }

    void aFailedSaveIsReported() {
        PaneFixture f(Toy(QStringLiteral("Ally")));
        f.type(field::Name, QStringLiteral("Allie"));
        faults::Plan plan;
        // With a budget of 0 no byte can be written, which stands for a full disk; the message
        // must give the system's reason for ENOSPC.
        plan.writeBudget = 0;
        // Set up only after the fixture has opened its file and the name has been typed, so the
        // save is what meets the fault. Being declared last, it is also destroyed before the
        // fixture.
        faults::Scope scope(plan);
        f.prompt.told();
        f.page.NextRecord()->click();
        // The failed write must leave the old name whole in the file, not a part of the new one.
        QCOMPARE(f.record(1).ItemName.trimmed(), QStringLiteral("Ally"));
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.prompt.shown[0].text.contains(SystemReason(ENOSPC)));
    }
};

// Supplies main() with a QApplication, which widgets need. The class has Q_OBJECT in a source
// file, so its generated code is included after it.
QTEST_MAIN(PaneTest)
#include "tst_pane.moc"
