// What a screen reader hears of the windows' controls.
#include "FormFixture.h"
#include "colours/ColorControl.h"

#include <QAccessible>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace {
// Reads the accessibility tree that Qt builds for the main window and for the windows it opens,
// and checks the names, roles, states and descriptions a screen reader would get. Each test builds
// its own FormFixture, reaches widgets through its WindowPage and queries their interfaces live,
// so a change made by a click is seen on the next query. Name and Role answer for one widget,
// while Unnamed walks a whole window. Two tests do their own walk because they also look at nodes
// that Unnamed skips.
QString Name(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
}
QAccessible::Role Role(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->role();
}

// The nodes of a window's tree that a screen reader would read out without a name.
QStringList Unnamed(QWidget* window) {
    // A stack instead of recursion: the last node added is taken first, so the result is not in
    // reading order. Callers only ask whether it is empty and print it.
    QList<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(window)};
    QStringList unnamed;
    while (!todo.isEmpty()) {
        QAccessibleInterface* a = todo.takeLast();
        // A screen reader passes over what is hidden, and over the corner of a table's two
        // headers, which the toolkit gives no name.
        const bool corner = !a->object() && a->role() == QAccessible::Pane && a->parent() &&
                            a->parent()->tableInterface();
        // Skipping a node skips its children too, as they are added only below. If the window
        // itself is invisible the list comes back empty, so show a window before relying on the
        // result.
        if (a->state().invisible || corner) continue;
        // A name of blanks alone counts as no name. Nodes without a QObject behind them are listed
        // as "?" with the number of their role.
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2")
                           .arg(QString::fromLatin1(
                               a->object() ? a->object()->metaObject()->className() : "?"))
                           .arg(int(a->role()));
        for (int k = 0; k < a->childCount(); ++k)
            todo << a->child(k);
    }
    return unnamed;
}
} // namespace

// QtTest runs each private slot as a test, except cleanup, which runs after every test, and those
// ending in _data, which supply the rows for the test they are named after.
class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void tickBoxesSayTheToyAndItsState() {
        FormFixture f;
        // Ally is retired and Baldy is not, so the two cover both forms of the name: ", retired"
        // is added at the end only where it applies.
        QCOMPARE(Name(f.page.Check1(1)),
                 QStringLiteral("Ally, Beanie Collection, not got, retired"));
        QCOMPARE(Name(f.page.Check1(2)), QStringLiteral("Baldy, Beanie Collection, not got"));
        QCOMPARE(Role(f.page.Check1(2)), QAccessible::CheckBox);
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        QCOMPARE(Name(f.page.Check1(2)), QStringLiteral("Baldy, Beanie Collection, got"));
        // The checked state is reported apart from the name, so both have to follow the click.
        QVERIFY(QAccessible::queryAccessibleInterface(f.page.Check1(2))->state().checked);
        // A hidden name still leaves its box named.
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        // Bessie is retired and not got, so her label is emptied when "Show Retired" goes off, yet
        // her tick box must still say who she is.
        QCOMPARE(Name(f.page.Check1(5)),
                 QStringLiteral("Bessie, Beanie Collection, not got, retired"));
        QCOMPARE(Name(f.page.lblDisplay(5)), QString());
        // A name changed in the pane is heard as soon as it is saved.
        emit f.page.lblDisplay(3)->clicked();
        f.type(field::Name, QStringLiteral("Batsy"));
        // Leaving the record is what saves the typed name; the tick box is asked only after that.
        f.page.NextRecord()->click();
        QCOMPARE(Name(f.page.Check1(3)), QStringLiteral("Batsy, Beanie Collection, not got"));
    }

    // The small series repeats names of the regular one: the series tells them apart.
    void theSeriesTellsTheSameNamesApart() {
        FormFixture f;
        for (const char* name : {"Speedy", "Seamore", "Chops"}) {
            // Slots are visited in rising order, so the regular series, which comes first in the
            // checklist, gives heard[0] and the small one heard[1].
            QStringList heard;
            for (int i = 1; i <= store::ChecklistSlots; ++i)
                if (f.page.lblDisplay(i)->text().trimmed() == QLatin1String(name))
                    heard << Name(f.page.Check1(i));
            // QCOMPARE leaves the test when it fails, so the indexing below is reached only with
            // two entries.
            QCOMPARE(heard.size(), 2);
            QVERIFY2(heard[0].contains(QStringLiteral("Beanie Collection")), qPrintable(heard[0]));
            QVERIFY2(heard[1].contains(QStringLiteral("Teenie Collection")), qPrintable(heard[1]));
        }
    }

    void thePanesTicksSayWhoseTheyAre() {
        FormFixture f;
        emit f.page.lblDisplay(7)->clicked();
        // The captions of these two ticks stay the same for every toy, so the toy is looked for in
        // the description, which has to change from Blizzard (7) to Bones (8) with the record.
        auto description = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
        };
        QVERIFY2(description(f.page.Check2()).contains(QStringLiteral("Blizzard")),
                 qPrintable(description(f.page.Check2())));
        QVERIFY(description(f.page.Retired()).contains(QStringLiteral("Blizzard")));
        f.page.NextRecord()->click();
        QVERIFY(description(f.page.Check2()).contains(QStringLiteral("Bones")));
    }

    // The colour registers are no controls, so nothing hidden is heard.
    void nothingHiddenIsInTheTree() {
        FormFixture f;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(f.form.get());
        QList<QAccessibleInterface*> todo{root};
        int seen = 0;
        while (!todo.isEmpty()) {
            QAccessibleInterface* a = todo.takeLast();
            ++seen;
            // Nodes such as table cells may have no QObject; the widget check is what makes the
            // cast below valid.
            if (a->object() && a->object()->isWidgetType()) {
                auto* w = static_cast<QWidget*>(a->object());
                // Hidden nodes are visited here, unlike in Unnamed. isVisibleTo tells whether a
                // box would show once the form does, so the form need not be on the screen.
                if (qobject_cast<QLineEdit*>(w))
                    QVERIFY2(w->isVisibleTo(f.form.get()), qPrintable(w->objectName()));
            }
            for (int k = 0; k < a->childCount(); ++k)
                todo << a->child(k);
        }
        // Without this the test would pass on a tree that was hardly walked: there must be more
        // nodes than slots.
        QVERIFY(seen > store::ChecklistSlots);
    }

    // The main window is a window; each toy is heard once, as its tick box; no node of the
    // tree goes unnamed where a name can be given.
    void theTreeAsAScreenReaderWalksIt() {
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(f.form.get());
        QCOMPARE(root->role(), QAccessible::Window);
        QList<QAccessibleInterface*> todo{root};
        QStringList unnamed;
        int toys = 0, names = 0;
        while (!todo.isEmpty()) {
            QAccessibleInterface* a = todo.takeLast();
            const QString name = a->text(QAccessible::Name);
            // The pane's own ticks, such as "Got It!", have no " Collection, " in their names, so
            // only toys are counted.
            if (a->role() == QAccessible::CheckBox &&
                name.contains(QStringLiteral(" Collection, ")))
                ++toys;
            // A name label reached from the root would make its toy heard twice. Label 0 shows the
            // version and is no toy, so it may be there.
            if (qobject_cast<window::NameLabel*>(a->object()) &&
                a->object() != f.page.lblDisplay(0))
                ++names;
            // Stricter than Unnamed: no node is excused, not even an invisible one.
            if (name.trimmed().isEmpty())
                unnamed << QStringLiteral("%1 %2")
                               .arg(a->object() ? a->object()->metaObject()->className() : "?")
                               .arg(int(a->role()));
            for (int k = 0; k < a->childCount(); ++k)
                todo << a->child(k);
        }
        QCOMPARE(toys, store::ChecklistSlots);
        QCOMPARE(names, 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        // The help and the colour window too.
        f.page.Help()->click();
        QVERIFY2(Unnamed(f.page.HelpWindowShown()).isEmpty(),
                 qPrintable(Unnamed(f.page.HelpWindowShown()).join(u", ")));
        f.page.CustomColor()->click();
        QVERIFY2(Unnamed(f.page.ColorWindow()).isEmpty(),
                 qPrintable(Unnamed(f.page.ColorWindow()).join(u", ")));
        // The copies window, on a toy's record, and its buttons by their captions.
        f.clickName(5);
        f.page.Command(QStringLiteral("CopiesAndPhotos"))->trigger();
        QWidget* copies = f.page.Shown("CopiesWindow");
        QVERIFY(copies);
        // With a photo of the toy in its strip.
        f.prompt.openFrom = f.dir.file(QStringLiteral("photo.png"));
        // QImage leaves new pixels uninitialised, hence the fill. The file must exist before
        // AddPhoto is clicked, because the scripted prompt answers the question for a file with
        // openFrom.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QVERIFY(photo.save(f.prompt.openFrom, "PNG"));
        copies->findChild<QPushButton*>(QStringLiteral("AddPhoto"))->click();
        // Makes sure the strip has an item, so that the walk below covers a photo as well.
        QCOMPARE(copies->findChild<QListWidget*>(QStringLiteral("PhotoStrip"))->count(), 1);
        QVERIFY2(Unnamed(copies).isEmpty(), qPrintable(Unnamed(copies).join(u", ")));
        for (const char* button :
             {"AddCopy", "DeleteCopy", "AddEntry", "RemoveEntry", "AddPhoto", "RemovePhoto"}) {
            auto* b = copies->findChild<QPushButton*>(QString::fromLatin1(button));
            // The caption may hold the & that marks its shortcut letter, which is not spoken:
            // "A&bc" would be heard as "Abc". text() returns a copy, so the button keeps its own.
            QCOMPARE(Name(b), b->text().remove(u'&'));
        }
        // The import's preview.
        f.prompt.openFrom = f.dir.file(QStringLiteral("sheet.csv"));
        // One heading line and one toy that the checklist knows, so the preview has a row to name.
        // openFrom now points here instead of at the photo.
        ScratchDir::write(f.prompt.openFrom, "Name,Paid\nAlly,5\n");
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        QWidget* preview = f.page.Shown("ImportWindow");
        QVERIFY(preview);
        QVERIFY2(Unnamed(preview).isEmpty(), qPrintable(Unnamed(preview).join(u", ")));
    }

    void namesAreText() {
        FormFixture f;
        // Asked directly, a label does have an interface with a name and a role; it is only the
        // walk from the window that must not come upon it.
        QCOMPARE(Name(f.page.lblDisplay(7)), QStringLiteral("Blizzard"));
        QCOMPARE(Role(f.page.lblDisplay(7)), QAccessible::StaticText);
        QCOMPARE(Name(f.page.lblDisplay(0)), window::Form1::VersionText);
    }

    void paneBoxesAreNamedByTheirLabels_data() {
        // The first column is the index given to FieldBoxes, the second the words of the label
        // beside that box. Index 7 has no row.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Beanie Name";
        QTest::newRow("1") << 1 << "Animal";
        QTest::newRow("2") << 2 << "Style #";
        QTest::newRow("3") << 3 << "Birthday";
        QTest::newRow("4") << 4 << "Paid $";
        QTest::newRow("5") << 5 << "Market $";
        QTest::newRow("6") << 6 << "Poem";
        QTest::newRow("8") << 8 << "Total #";
    }
    void paneBoxesAreNamedByTheirLabels() {
        // QFETCH finds a column by name and type, so both must match the addColumn calls. The test
        // runs once for each row, with a fresh fixture.
        QFETCH(int, box);
        QFETCH(QString, name);
        FormFixture f;
        QCOMPARE(Name(f.page.FieldBoxes(box)), name);
        QCOMPARE(Role(f.page.FieldBoxes(box)), QAccessible::EditableText);
    }

    void buttonsAndSwitchesSayTheirCaptions() {
        FormFixture f;
        QCOMPARE(Name(f.page.ExitButton()), QStringLiteral("Exit Program"));
        QCOMPARE(Role(f.page.ExitButton()), QAccessible::Button);
        QCOMPARE(Name(f.page.Check2()), QStringLiteral("Got It!"));
        QCOMPARE(Name(f.page.ShowRetired()), QStringLiteral("Show Retired"));
        QCOMPARE(Name(f.page.Image1()), QStringLiteral("Picture"));
    }

    void slidersAreNamedByTheirColour() {
        FormFixture f;
        f.page.CustomColor()->click();
        // ColorWindow searches the top-level windows and gives null until the window is loaded, so
        // the click has to come first.
        colours::ColorControl* c = f.page.ColorWindow();
        QCOMPARE(Name(c->hsbRed), QStringLiteral("Red"));
        QCOMPARE(Name(c->hsbGreen), QStringLiteral("Green"));
        QCOMPARE(Name(c->hsbBlue), QStringLiteral("Blue"));
        QCOMPARE(Role(c->hsbBlue), QAccessible::ScrollBar);
        QCOMPARE(Name(c->Option[1]), QStringLiteral("BackGround"));
        QCOMPARE(Role(c->Option[1]), QAccessible::RadioButton);
    }
};

// Supplies main with a QApplication. The moc file is included after it because a Q_OBJECT class
// declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
