// The main window's menu bar: every command of the window in a place a user can find, with its
// keys, each handed to the part of the window that does it; the About box; and the window's
// place, kept between runs.
#include "MainMenus.h"

#include "Words.h"
#include "window/print/Placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

namespace window {

namespace {

// Makes one menu item that is also an action of the window. An empty keys leaves it without a
// shortcut. The connection keeps its own copy of run, so the caller's may be a temporary, but it
// must hold a function: triggering an empty std::function throws.
QAction* AddCommand(QWidget* window, QMenu* menu, const QString& name, const QString& caption,
                    const QList<QKeySequence>& keys, const std::function<void()>& run) {
    // The window is the parent and deletes the action; neither addAction below takes ownership.
    auto* a = new QAction(caption, window);
    a->setObjectName(name);
    a->setShortcuts(keys);
    // The keys answer while this window is the active one, so they do not fire from another
    // top-level window.
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, window, run);
    menu->addAction(a);
    window->addAction(a); // its keys work while the menu is closed
    return a;
}

} // namespace

// Call it once for a window, as a second call would append every menu again. The items capture
// doors by value, which copies its references: the struct may be a temporary, but the doors
// themselves must outlive the window's actions. The undo and redo actions and the showRetired box
// must exist already.
void FillMenuBar(QMenuBar* menuBar, QWidget* window, MainParts& parts, const MainDoors& doors,
                 const MainCommands& own, TickBox* showRetired) {
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    menuBar->setAccessibleName(Words::tr("Menu bar"));

    // The letter after each & is the item's access key, and no two captions added here share one:
    // P, D, E, W, L, O, V, S, I, U and X. Give a new item a free letter, or pressing the shared
    // one only moves between the items that have it.
    QMenu* file = menuBar->addMenu(Words::tr("&File"));
    AddCommand(window, file, QStringLiteral("Print"), Words::tr("&Print\u2026"),
               {QKeySequence::Print}, [doors] { doors.lists.Print(); });
    AddCommand(window, file, QStringLiteral("SaveAsPdf"), Words::tr("Save as P&DF\u2026"), {},
               [doors] { doors.lists.SavePdf(); });
    AddCommand(window, file, QStringLiteral("ExportCsv"), Words::tr("&Export CSV\u2026"), {},
               [doors] { doors.lists.ExportCsv(); });
    AddCommand(window, file, QStringLiteral("PrintWantList"), Words::tr("Print &Want List\u2026"),
               {}, [doors] { doors.lists.PrintWantList(); });
    AddCommand(window, file, QStringLiteral("ExportWantList"), Words::tr("Export Want &List\u2026"),
               {}, [doors] { doors.lists.ExportWantList(); });
    AddCommand(window, file, QStringLiteral("ExportCopies"), Words::tr("Export C&opies\u2026"), {},
               [doors] { doors.lists.ExportCopies(); });
    AddCommand(window, file, QStringLiteral("InsuranceInventory"),
               Words::tr("Insurance In&ventory\u2026"), {}, [doors] { doors.lists.Inventory(); });
    AddCommand(window, file, QStringLiteral("SaleList"), Words::tr("&Sale and Trade List\u2026"),
               {}, [doors] { doors.lists.SaleList(); });
    AddCommand(window, file, QStringLiteral("ImportSpreadsheet"),
               Words::tr("&Import Spreadsheet\u2026"), {}, [doors] { doors.sheets.Import(); });
    AddCommand(window, file, QStringLiteral("UpdateMarketPrices"),
               Words::tr("&Update Market Prices\u2026"), {},
               [doors] { doors.sheets.UpdatePrices(); });
    // The keys are spelled out; the standard QKeySequence::Quit has no binding on Windows.
    AddCommand(window, file, QStringLiteral("Exit"), Words::tr("E&xit"),
               {QKeySequence(Qt::CTRL | Qt::Key_Q)}, own.exit);

    QMenu* edit = menuBar->addMenu(Words::tr("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Undo and redo are made elsewhere and only shown here, so their captions and keys are not set
    // by AddCommand and the menu does not own them.
    edit->addAction(parts.undo);
    edit->addAction(parts.redo);
    AddCommand(window, edit, QStringLiteral("Find"), Words::tr("&Find\u2026"),
               {QKeySequence(Qt::CTRL | Qt::Key_F)}, [doors] { doors.find.Focus(); });
    AddCommand(window, edit, QStringLiteral("FindNext"), Words::tr("Find &Next"),
               {QKeySequence(Qt::Key_F3)}, [doors] { doors.find.Next(); });

    QMenu* view = menuBar->addMenu(Words::tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    // Choosing the item clicks the box, so whatever listens to the box runs the same way for both.
    // With both off, the choice ticks the item, the click ticks the box, and the box's
    // stateChanged sets the item to on, which it already is. It cannot loop, because setChecked
    // does not emit triggered.
    QAction* showRetiredItem =
        AddCommand(window, view, QStringLiteral("ShowRetired"), Words::tr("Show &Retired"), {},
                   [showRetired] { showRetired->click(); });
    showRetiredItem->setCheckable(true);
    // stateChanged reports only later changes, so the starting state has to be copied by hand.
    showRetiredItem->setChecked(showRetired->value() != 0);
    // The item is the box: a click of either is a click of the box, and the item shows its state.
    QObject::connect(
        showRetired, &QCheckBox::stateChanged, showRetiredItem,
        [showRetiredItem, showRetired] { showRetiredItem->setChecked(showRetired->value() != 0); });
    // As shortcuts of the window, Page Down and Page Up step through the records wherever the
    // focus is, unless the focused control claims the key for itself.
    AddCommand(window, view, QStringLiteral("NextRecord"), Words::tr("&Next Record"),
               {QKeySequence(Qt::Key_PageDown)}, own.next);
    AddCommand(window, view, QStringLiteral("PreviousRecord"), Words::tr("&Previous Record"),
               {QKeySequence(Qt::Key_PageUp)}, own.previous);
    AddCommand(window, view, QStringLiteral("Summary"), Words::tr("&Summary"),
               {QKeySequence(Qt::CTRL | Qt::Key_I)}, [doors] { doors.collector.Summary(); });
    AddCommand(window, view, QStringLiteral("ValueHistory"), Words::tr("Value &History"), {},
               [doors] { doors.collector.History(); });
    AddCommand(window, view, QStringLiteral("CopiesAndPhotos"), Words::tr("C&opies and Photos"),
               {QKeySequence(Qt::CTRL | Qt::Key_L)}, [doors] { doors.collector.Copies(); });
    AddCommand(window, view, QStringLiteral("ChangesSinceBackup"),
               Words::tr("&Changes Since Backup\u2026"), {},
               [doors] { doors.collector.Changes(); });

    QMenu* settings = menuBar->addMenu(Words::tr("&Settings"));
    AddCommand(window, settings, QStringLiteral("CustomizeColors"),
               Words::tr("Customize &Colors\u2026"), {}, [doors] { doors.scheme.CustomColors(); });
    AddCommand(window, settings, QStringLiteral("ResetColors"), Words::tr("&Reset Colors"), {},
               [doors] { doors.scheme.ResetColors(); });

    QMenu* help = menuBar->addMenu(Words::tr("&Help"));
    AddCommand(window, help, QStringLiteral("PlushkeepHelp"), Words::tr("Plushkeep &Help"),
               {QKeySequence(Qt::Key_F1)}, [doors] { doors.collector.Help(); });
    // Captures the address of the interaction alone, not parts; the interaction must live as long
    // as the action.
    AddCommand(window, help, QStringLiteral("AboutPlushkeep"), Words::tr("&About Plushkeep"), {},
               [ask = &parts.interaction] { ShowAbout(*ask); });

    // A screen reader names each menu by its title.
    for (QMenu* m : {file, edit, view, settings, help})
        m->setAccessibleName(m->title().remove(u'&'));
}

// Shows a message with just an OK button, so the answer is dropped. PLUSHKEEP_VERSION must be
// defined by the build as a string literal, which QStringLiteral requires; it takes the place of
// %1, so the text has to keep that marker.
void ShowAbout(Interaction& interaction) {
    interaction.Ask(
        {Words::tr(
             "Plushkeep %1\n\n"
             "Keeps a plush-toy collection: a checklist of the whole catalogue, what you "
             "have, what you paid and what each toy is worth.\n\n"
             "Copyright (c) 2026 the Plushkeep authors.\n"
             "Free software under the MIT licence.\n\n"
             "Made by Tarnwick. The icon and the picture are the Plushkeep authors' own work.")
             .arg(QStringLiteral(PLUSHKEEP_VERSION)),
         Words::tr("About Plushkeep"), store::Buttons::Ok, store::Icon::None});
}

// Call it once the window has its designed size, because that size serves as the minimum below.
// Each early return leaves the window's place and size as they were.
void RestorePlace(QWidget* window) {
    const QSettings place(PlaceFile(), QSettings::IniFormat);
    // A missing or unreadable value becomes a null rectangle, which is not valid, so both cases
    // count as a first run.
    const QRect saved = place.value(QStringLiteral("window/geometry")).toRect();
    if (!saved.isValid()) return; // the first run: the designed place
    // A place on no screen (a screen taken away since) is not used.
    bool onScreen = false;
    // Touching one screen's available area is enough. With a single screen 1920 wide, a place
    // starting at x 1800 is used although it may reach past the edge, while one starting at x 2000
    // is not.
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(saved);
    // The saved size is dropped along with the position.
    if (!onScreen) return;
    // Takes the larger width and the larger height separately: a saved 600 x 700 with a window now
    // 680 x 510 gives 680 x 700. A saved size can therefore enlarge the window but never shrink
    // it.
    window->resize(saved.size().expandedTo(window->size()));
    // Some desktops (Wayland) place a program's windows themselves.
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) window->move(saved.topLeft());
}

// Stores pos(), which counts the window's frame, with size(), which does not, because move() and
// resize() in RestorePlace read them the same way. With geometry()'s corner instead, the window
// would shift by its frame at each run.
void SavePlace(const QWidget* window) {
    // The file and key must match those in RestorePlace. The value is written out at the latest
    // when this local is destroyed, and other keys in the file are kept.
    QSettings place(PlaceFile(), QSettings::IniFormat);
    place.setValue(QStringLiteral("window/geometry"), QRect(window->pos(), window->size()));
}

} // namespace window
