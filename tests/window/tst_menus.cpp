// The menu bar and the window's commands: every menu item, its keys and what it does; the
// mnemonics of the buttons; the window's place between runs; the colour window's keys; the
// help's links; and where boxes and the print preview open.
#include "FormFixture.h"
#include "colours/ColorControl.h"
#include "window/Exports.h"
#include "window/HelpWindow.h"
#include "window/Interaction.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace store;

namespace {

// The menu that holds an item, and its caption there.
QString MenuOf(const WindowPage& form, QAction* item) {
    // Looks at the top level of the menu bar alone, so an item inside a submenu is not found. An
    // entry of the bar without a menu returns null from menu() and is passed over before its
    // actions are asked for.
    for (QAction* m : form.MenuBar()->actions())
        if (m->menu() && m->menu()->actions().contains(item)) return m->text();
    // An item in no menu gives an empty caption, which matches no row of the table, so the
    // comparison in theMenus fails for it.
    return {};
}

} // namespace

// Qt Test calls the private slots one by one: a slot ending in _data fills a table, and the slot
// of the same name runs once for each row of it. The tests that need the main window each build
// their own FormFixture, drive it by commands, clicks and keys, and look at the page, the files
// and the boxes recorded in f.prompt. Answers have to be scripted before the step that asks,
// because the asking happens inside that step.
class MenusTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // The name is what theMenus looks the item up by. The menu and the caption are the raw texts
    // with their & marks, so a moved mnemonic fails a row too. Empty keys mean that the item has
    // no shortcut at all, not that it goes unchecked.
    void theMenus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::newRow("print") << "Print"
                               << "&File"
                               << "&Print\u2026"
                               << "Ctrl+P";
        QTest::newRow("save as pdf") << "SaveAsPdf"
                                     << "&File"
                                     << "Save as P&DF\u2026"
                                     << "";
        QTest::newRow("export csv") << "ExportCsv"
                                    << "&File"
                                    << "&Export CSV\u2026"
                                    << "";
        QTest::newRow("print want list") << "PrintWantList"
                                         << "&File"
                                         << "Print &Want List\u2026"
                                         << "";
        QTest::newRow("export want list") << "ExportWantList"
                                          << "&File"
                                          << "Export Want &List\u2026"
                                          << "";
        QTest::newRow("exit") << "Exit"
                              << "&File"
                              << "E&xit"
                              << "Ctrl+Q";
        QTest::newRow("find") << "Find"
                              << "&Edit"
                              << "&Find\u2026"
                              << "Ctrl+F";
        QTest::newRow("find next") << "FindNext"
                                   << "&Edit"
                                   << "Find &Next"
                                   << "F3";
        QTest::newRow("undo") << "Undo"
                              << "&Edit"
                              << "&Undo"
                              << "Ctrl+Z";
        // An item with two shortcuts lists both, joined by a comma and a space. The order counts,
        // since the test joins them in the order the action holds them.
        QTest::newRow("redo") << "Redo"
                              << "&Edit"
                              << "&Redo"
                              << "Ctrl+Shift+Z, Ctrl+Y";
        QTest::newRow("show retired") << "ShowRetired"
                                      << "&View"
                                      << "Show &Retired"
                                      << "";
        QTest::newRow("next record") << "NextRecord"
                                     << "&View"
                                     << "&Next Record"
                                     << "PgDown";
        QTest::newRow("previous record") << "PreviousRecord"
                                         << "&View"
                                         << "&Previous Record"
                                         << "PgUp";
        QTest::newRow("summary") << "Summary"
                                 << "&View"
                                 << "&Summary"
                                 << "Ctrl+I";
        QTest::newRow("value history") << "ValueHistory"
                                       << "&View"
                                       << "Value &History"
                                       << "";
        QTest::newRow("changes since backup") << "ChangesSinceBackup"
                                              << "&View"
                                              << "&Changes Since Backup\u2026"
                                              << "";
        QTest::newRow("customize colors") << "CustomizeColors"
                                          << "&Settings"
                                          << "Customize &Colors\u2026"
                                          << "";
        QTest::newRow("reset colors") << "ResetColors"
                                      << "&Settings"
                                      << "&Reset Colors"
                                      << "";
        QTest::newRow("help") << "PlushkeepHelp"
                              << "&Help"
                              << "Plushkeep &Help"
                              << "F1";
        QTest::newRow("about") << "AboutPlushkeep"
                               << "&Help"
                               << "&About Plushkeep"
                               << "";
    }
    void theMenus() {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        FormFixture f;
        // Undo and Redo are reached through accessors of their own; the other names of the table
        // go through Command().
        QAction* item = name == u"Undo"   ? f.page.UndoAction()
                        : name == u"Redo" ? f.page.RedoAction()
                                          : f.page.Command(name);
        // QVERIFY returns from the test when it fails, so an unknown name ends the row here,
        // before the pointer is used.
        QVERIFY(item);
        QCOMPARE(MenuOf(f.page, item), menu);
        QCOMPARE(item->text(), caption);
        QStringList shortcuts;
        // toString() gives the portable form by default, such as "Ctrl+P", so the table does not
        // depend on the platform or the language. An item without shortcuts leaves the list empty,
        // and joining an empty list gives the empty string of its row.
        for (const QKeySequence& k : item->shortcuts())
            shortcuts << k.toString();
        QCOMPARE(shortcuts.join(QStringLiteral(", ")), keys);
    }

    // What each item does, as its button or the keyboard does it.
    void whatTheItemsDo() {
        // The steps build on one another: record 6 is left current by the View steps, record 10 by
        // the poem, and the last edit goes into record 10. A step put in between has to leave the
        // current record as the next one expects it.
        FormFixture f;
        f.form->show();
        // Keys and focus work as they do for a user only in an active window, so the test waits
        // for that before it sends any.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        // View: the record after the one shown, and back; Show Retired is the box.
        f.clickName(5);
        f.page.Command(QStringLiteral("NextRecord"))->trigger();
        QCOMPARE(f.core().CurrentRecord(), 6);
        // The key goes to a tick box and not to the record pane, which shows that the shortcut
        // works wherever such a box has the focus: 6 becomes 7, and Page Up makes it 6 again.
        QTest::keyClick(f.page.Check1(1), Qt::Key_PageDown);
        QCOMPARE(f.core().CurrentRecord(), 7);
        QTest::keyClick(f.page.Check1(1), Qt::Key_PageUp);
        QCOMPARE(f.core().CurrentRecord(), 6);
        QAction* retired = f.page.Command(QStringLiteral("ShowRetired"));
        QVERIFY(retired->isCheckable() && retired->isChecked());
        // Triggering a checkable action flips it, so the item goes off and the box on the page has
        // to follow. The click on the box further down tests the other direction.
        retired->trigger();
        QCOMPARE(f.page.ShowRetired()->value(), 0);
        QVERIFY(f.page.lblDisplay(1)->text().isEmpty()); // Ally, retired, not got
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        QVERIFY(retired->isChecked());
        // In the poem the page keys scroll the poem.
        f.clickName(10);
        f.page.Poem()->setFocus();
        QTest::keyClick(f.page.Poem(), Qt::Key_PageDown);
        // Had the shortcut taken the key, the current record would now be 11.
        QCOMPARE(f.core().CurrentRecord(), 10);
        // Settings: the colour window, and back to the default scheme in one step.
        f.page.Command(QStringLiteral("CustomizeColors"))->trigger();
        QVERIFY(f.page.ColorWindow() && f.page.ColorWindow()->isVisible());
        // Read before the slider moves, so the difference shows that a colour is written as it
        // changes, with the colour window still open.
        const QByteArray before = f.file();
        f.page.ColorWindow()->hsbRed->setValue(200);
        QVERIFY(f.file() != before);
        f.page.Command(QStringLiteral("ResetColors"))->trigger();
        QCOMPARE(f.page.PaintedBackground(), QColor(0, 0, 110));
        // The colour is stored as decimal text with blue in the highest of three bytes: blue 110
        // alone is 110 * 65536 = 7208960. A leading space and two trailing ones bring the seven
        // digits to ten characters.
        QCOMPARE(f.record(1).BackColorText.text(), QStringLiteral(" 7208960  "));
        QCOMPARE(f.page.UndoAction()->text(), QStringLiteral("&Undo Reset Colors"));
        // A single undo brings back the background as the slider left it, with red at 200, so the
        // whole reset counts as one step.
        f.page.UndoAction()->trigger();
        QCOMPARE(f.page.PaintedBackground(), QColor(200, 0, 0));
        // Help.
        f.page.Command(QStringLiteral("PlushkeepHelp"))->trigger();
        QVERIFY(f.page.HelpWindowShown());
        // The answer is queued first, because the About box is asked for inside trigger().
        f.prompt.next(Answer::Ok);
        f.page.Command(QStringLiteral("AboutPlushkeep"))->trigger();
        QCOMPARE(f.prompt.shown.last().title, QStringLiteral("About Plushkeep"));
        for (const char* part : {"Plushkeep 1.0.0", "MIT licence", "Tarnwick"})
            QVERIFY2(f.prompt.shown.last().text.contains(QLatin1String(part)), part);
        // File: Exit is the exit.
        f.type(field::Animal, QStringLiteral("Exit typed"));
        f.page.Command(QStringLiteral("Exit"))->trigger();
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.record(10).Animal.trimmed(), QStringLiteral("Exit typed"));
    }

    void theFileMenusExports() {
        FormFixture f;
        // A tick is made before the export, so the row looked for below comes from the collection
        // as this run has changed it.
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        {
            // saveTo is the path that the scripted save dialog answers with. It has to be set
            // before the command, which asks for it at once.
            f.prompt.saveTo = f.dir.file(QStringLiteral("mine.csv"));
            f.page.Command(QStringLiteral("ExportCsv"))->trigger();
        }
        const QByteArray csv = ScratchDir::read(QStringLiteral("mine.csv"));
        QVERIFY(csv.contains("2,Beanie Collection,Baldy,Eagle,4074,1996-02-17,no,yes"));
        {
            f.prompt.saveTo = f.dir.file(QStringLiteral("mine.pdf"));
            f.page.Command(QStringLiteral("SaveAsPdf"))->trigger();
        }
        // A PDF file begins with the bytes %PDF, so this tells a real PDF from an empty or a
        // wrongly chosen format.
        QVERIFY(ScratchDir::read(QStringLiteral("mine.pdf")).startsWith("%PDF"));
        {
            // Never over the collection.
            f.prompt.saveTo = f.dir.file(QStringLiteral("beanie.ty"));
            // Scripts the one message that the refusal shows. Without it the box would count as
            // unscripted and cleanup() would fail the test.
            f.prompt.told();
            const QByteArray before = f.file();
            f.page.Command(QStringLiteral("ExportCsv"))->trigger();
            QCOMPARE(f.file(), before);
            QCOMPARE(f.prompt.shown.size(), 1);
            QCOMPARE(f.prompt.shown[0].title, QStringLiteral("Plushkeep"));
        }
        // Nor by a name typed into the dialog that the system would not lead to it, nor over
        // the collection's other files.
        ScratchDir::write(QStringLiteral("beanie-history.csv"), "history");
        // For the first two names a plain lookup by the system fails: the folder "nosuch" does not
        // exist, and "beanie.ty" is a file and not a folder. Reduced as text, both still name the
        // collection, so a check that relied on the system finding the file would miss them. The
        // third is a file that belongs to the collection.
        const QList<std::pair<QString, QString>> refused{
            {QStringLiteral("nosuch/../beanie.ty"),
             QStringLiteral("Plushkeep will not write the export over the collection \"%1\".")
                 .arg(f.dir.file(QStringLiteral("beanie.ty")))},
            {QStringLiteral("beanie.ty/."),
             QStringLiteral("Plushkeep will not write the export over the collection \"%1\".")
                 .arg(f.dir.file(QStringLiteral("beanie.ty")))},
            {QStringLiteral("beanie-history.csv"),
             QStringLiteral("Plushkeep will not write the export over the collection's own file "
                            "\"%1\".")
                 .arg(f.dir.file(QStringLiteral("beanie-history.csv")))}};
        for (const auto& [name, said] : refused) {
            f.prompt.shown.clear();
            // The path is put together as text, so the ".." and the "." are still in it when the
            // dialog hands it over.
            f.prompt.saveTo = f.dir.path() + u'/' + name;
            // Two messages, one for each of the two commands that try this name.
            f.prompt.told(2);
            const QByteArray before = f.file();
            for (const char* command : {"ExportCsv", "SaveAsPdf"}) {
                f.page.Command(QString::fromLatin1(command))->trigger();
                QCOMPARE(f.file(), before);
            }
            QCOMPARE(f.prompt.shown.size(), 2);
            QCOMPARE(f.prompt.shown[0].text, said);
        }
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-history.csv")), QByteArray("history"));
        // A named pipe that nobody reads is told at once; the window does not wait for a reader.
        const QString fifo = f.dir.file(QStringLiteral("out.fifo"));
        // Opening a named pipe for writing normally blocks until some program opens it for
        // reading. Here none does, so an export that opened it the plain way would hang the test
        // instead of failing it.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        f.prompt.shown.clear();
        {
            f.prompt.saveTo = fifo;
            f.prompt.told();
            f.page.Command(QStringLiteral("ExportCsv"))->trigger();
        }
        QCOMPARE(f.prompt.shown.size(), 1);
        QCOMPARE(f.prompt.shown[0].text,
                 QStringLiteral("No program is reading from \"%1\".").arg(fifo));
    }

    // A save dialog offers a name with the day in it, in the folder a file of its kind was
    // last saved to (kept for the next run), else the user's documents folder.
    void saveDialogsOfferTheDayInTheFolderLastUsed() {
        FormFixture f;
        const QString documents = f.dir.file(QStringLiteral("My Documents"));
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("config"))));
        // On Linux Qt takes the documents folder from user-dirs.dirs in the configuration folder,
        // so the expected paths lie in the scratch folder and not in the home of whoever runs the
        // test. The value is quoted as the format wants it, and the space in the folder's name
        // tests that it is read whole.
        ScratchDir::write(QStringLiteral("config/user-dirs.dirs"),
                          "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
        // Runs a command and returns the path its save dialog proposed. The list is emptied first,
        // so an earlier proposal cannot be taken for this one; if no dialog came, value(0) gives
        // an empty string and the comparison fails.
        auto offered = [&](const char* command) {
            f.prompt.suggestedSaves.clear();
            f.page.Command(QString::fromLatin1(command))->trigger();
            return f.prompt.suggestedSaves.value(0);
        };
        f.prompt.saveTo.clear(); // each dialog cancelled, but for the one save below
        QCOMPARE(offered("ExportWantList"),
                 documents + QStringLiteral("/plushkeep-want-list-2026-12-20.csv"));
        QCOMPARE(offered("SaveAsPdf"),
                 documents + QStringLiteral("/plushkeep-checklist-2026-12-20.pdf"));
        // A CSV saved elsewhere: the CSVs are offered there now, the PDFs where they were.
        const QString elsewhere = f.dir.file(QStringLiteral("spreadsheets"));
        QVERIFY(QDir().mkpath(elsewhere));
        f.prompt.saveTo = elsewhere + QStringLiteral("/all.csv");
        // Called for the save and not for its result: with saveTo set the dialog is accepted, and
        // that is what makes the folder the last one used.
        offered("ExportCsv");
        f.prompt.saveTo.clear();
        // The folder is kept by kind of file and not by command: saving with Export CSV moves what
        // Export Want List offers, while the PDF stays with the documents folder.
        QCOMPARE(offered("ExportWantList"),
                 elsewhere + QStringLiteral("/plushkeep-want-list-2026-12-20.csv"));
        QCOMPARE(offered("SaveAsPdf"),
                 documents + QStringLiteral("/plushkeep-checklist-2026-12-20.pdf"));
        // And at the next start.
        f.exitProgram();
        // A second run with the same files, so the folder can only have come from what the first
        // run stored.
        QVERIFY(f.start());
        QCOMPARE(offered("ExportCsv"), elsewhere + QStringLiteral("/plushkeep-2026-12-20.csv"));
        // A folder gone since is not offered.
        QVERIFY(QDir(elsewhere).removeRecursively());
        QCOMPARE(offered("ExportCsv"), documents + QStringLiteral("/plushkeep-2026-12-20.csv"));
    }

    // The button column holds object names for findChild(). The keys travel as int, a type the
    // table knows without further registration, and are turned back into Qt::Key in the test.
    void theButtonsHaveMnemonics_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("Next") << "NextRecord" << int(Qt::Key_N);
        QTest::newRow("Previous") << "PreviousRecord" << int(Qt::Key_R);
        QTest::newRow("Customize Colors") << "CustomColor" << int(Qt::Key_C);
        QTest::newRow("Exit Program") << "ExitButton" << int(Qt::Key_X);
    }
    void theButtonsHaveMnemonics() {
        QFETCH(QString, button);
        QFETCH(int, key);
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        auto* b = f.form->findChild<QPushButton*>(button);
        QSignalSpy clicked(b, &QPushButton::clicked);
        // Alt and the letter are sent to a tick box, so the button has to be reached by its
        // mnemonic and not by having the focus.
        QTest::keyClick(f.page.Check1(1), Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1); // a mnemonic presses the button as a click does, briefly
        // No menu takes the same letter.
        for (QAction* m : f.page.MenuBar()->actions())
            QVERIFY(QKeySequence::mnemonic(m->text()) != QKeySequence(Qt::ALT | Qt::Key(key)));
    }

    // The window opens where the last run left it, unless that place is on no screen.
    void theWindowsPlaceIsKept() {
        FormFixture f;
        QCOMPARE(f.form->pos(), QPoint(12, 33)); // the first run's
        f.form->move(40, 50);
        f.form->resize(f.form->width() + 30, f.form->height() + 20);
        // The size is read back after the resize instead of being computed, so a limit that the
        // window puts on its size is part of what the next run has to match.
        const QSize size = f.form->size();
        f.exitProgram();
        QVERIFY(f.start());
        QCOMPARE(f.form->pos(), QPoint(40, 50));
        QCOMPARE(f.form->size(), size);
        // The place is kept outside the collection, whose file must not gain anything but the
        // collection.
        QVERIFY(!ScratchDir::read(QStringLiteral("beanie.ty")).contains("geometry"));
        // A place off every screen is not used.
        f.form->move(-20000, -20000);
        f.exitProgram();
        QVERIFY(f.start());
        QCOMPARE(f.form->pos(), QPoint(12, 33));
    }

    void theColourWindowsKeys() {
        FormFixture f;
        f.page.CustomColor()->click();
        // The QPointer turns null by itself when the window is deleted, which the end of the test
        // waits for. A plain pointer would dangle there.
        QPointer<colours::ColorControl> c = f.page.ColorWindow();
        c->show();
        QVERIFY(QTest::qWaitForWindowActive(c));
        // The slider with the focus shows it.
        auto* mark = c->findChild<QWidget*>(QStringLiteral("SliderFocus"));
        QVERIFY(mark);
        c->hsbGreen->setFocus();
        QVERIFY(mark->isVisible());
        // geometry() is measured from the parent widget, so the two rectangles can be compared as
        // long as the mark and the slider share one parent. The mark has to enclose the slider,
        // not just touch it.
        QVERIFY(mark->geometry().contains(c->hsbGreen->geometry()));
        c->Option[1]->setFocus();
        QVERIFY(!mark->isVisible());
        // Escape closes it, as Exit does.
        QTest::keyClick(c, Qt::Key_Escape);
        // Escape has to delete the window, not merely hide it. The check is repeated for a while
        // because the deletion may come after the key event has returned.
        QTRY_VERIFY(c.isNull());
    }

    void theColourWindowReadsUnderADarkPalette() {
        // The palette belongs to the whole application, so the old one is kept and put back at the
        // end for the tests that follow.
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(230, 230, 230));
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(30, 30, 30));
        QApplication::setPalette(dark);
        {
            // Made after the dark palette is set, so it starts out with the dark colours, and
            // destroyed at the end of this block, before the light palette returns.
            colours::ColorControl c;
            // The options are numbered from 1 to 4. Three text roles are compared because it
            // depends on the widget and the style which of them the caption is drawn with.
            for (int k = 1; k <= 4; ++k)
                for (QPalette::ColorRole role :
                     {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                    QCOMPARE(c.Option[k]->palette().color(role), QColor(0xC0, 0, 0));
            QCOMPARE(c.Frame1->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QApplication::setPalette(light);
    }

    void helpLinksNeverLoseThePage() {
        FormFixture f;
        f.page.Help()->click();
        auto* help = qobject_cast<window::HelpWindow*>(f.page.HelpWindowShown());
        QVERIFY(help);
        const QString page = help->Text->toPlainText();
        // The signal is emitted directly, as a click on a link would do it. The first link is
        // relative and must neither be opened nor replace the page; the second is a web address
        // and is handed on to be opened outside. The list compared below therefore holds exactly
        // one entry.
        emit help->Text->anchorClicked(QUrl(QStringLiteral("LICENSE")));
        emit help->Text->anchorClicked(QUrl(QStringLiteral("https://example.org/plush")));
        QCOMPARE(f.prompt.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/plush"))});
        QCOMPARE(help->Text->toPlainText(), page);
    }

    // Boxes and the preview open over the main window, also the second question of Print,
    // which comes when no window is active.
    void questionsAndThePreviewOpenOverTheMainWindow() {
        FormFixture f;
        f.form->move(100, 80);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QList<QRect> placed;
        // Stands in for the print preview: it gets the parent that the program passes, places a
        // dialog over it as a real box is placed, and notes the rectangle. The dialog is a local
        // and gone on return, so the rectangle is copied out. It is never run, so nothing waits
        // for it to be closed.
        f.prompt.preview = [&](const window::RenderPages&, QWidget* parent) {
            QDialog preview;
            preview.resize(300, 200);
            window::PlaceOver(&preview, parent);
            placed << QRect(preview.pos(), preview.size());
        };
        f.prompt.next(Answer::Ok);
        f.page.Print()->click();
        QCOMPARE(placed.size(), 1);
        // One pixel is allowed because centres are whole numbers: a QRect 300 wide that starts at
        // 0 has its centre at 149, not at 150.
        QVERIFY(qAbs(placed[0].center().x() - f.form->frameGeometry().center().x()) <= 1);
        QVERIFY(qAbs(placed[0].center().y() - f.form->frameGeometry().center().y()) <= 1);
        // The desktop's boxes open over the window that is active, else over the main window
        // (between two questions, when none is).
        window::DesktopInteraction desktop;
        desktop.SetMainWindow(f.form.get());
        QApplication::setActiveWindow(nullptr);
        QWidget* over = nullptr;
        // Ask() does not return until its box is closed, so the closing has to be arranged
        // beforehand. The timer fires in the event loop that the box runs, notes the box's parent
        // and closes it. If no modal box is up by then, over stays null and the last comparison
        // fails.
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                over = box->parentWidget();
                box->close();
            }
        });
        desktop.Ask({QStringLiteral("Over whom?"), store::ProgramTitle, Buttons::Ok, Icon::None});
        QCOMPARE(over, f.form.get());
    }

    void aRecoveryCopyHasTheCollectionsPermissions() {
        FormFixture f(Toys(138));
        // Mode 0640 differs from the 0600 expected during the writing, so the two stages can be
        // told apart.
        QVERIFY(::chmod(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), 0640) == 0);
        int modeWhileWriting = -1;
        faults::Plan plan;
        // Looks on at the file operations without disturbing them. At the first write to a
        // recovery copy it notes the permissions the file has at that moment; the starting value
        // -1 is no possible mode, so it marks that nothing was noted yet and keeps later writes
        // from replacing the first.
        plan.hook = [&](faults::Op op, const QString& path) {
            struct stat st {};
            if (op == faults::Op::Write && path.contains(QStringLiteral("beanie-recovered-")) &&
                modeWhileWriting < 0 && ::stat(QFile::encodeName(path).constData(), &st) == 0)
                modeWhileWriting = int(st.st_mode & 0777);
            return 0;
        };
        faults::Scope scope(plan);
        f.prompt.told(); // where the run's collection went
        // The collection is removed under the running program, so the tick that follows finds no
        // file to go into and a recovery copy is made.
        QVERIFY(::unlink(ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        QTest::mouseClick(f.page.Check1(4), Qt::LeftButton);
        const QString recovery = f.form->Keeper().RecoveryPath();
        QVERIFY(!recovery.isEmpty());
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(recovery).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        // While it is written the copy can be read by its owner alone. The wider mode of the
        // collection is given to it afterwards, as the line above finds. The mask 0777 drops the
        // bits for the kind of file.
        QCOMPARE(modeWhileWriting, 0600);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay below
// the class, because a class with Q_OBJECT in a .cpp file gets its generated code that way.
QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
