// The menu bar: every command of the window in a place a user can find, with its keys; and the
// window's place, kept between runs.
#include "Form1.h"

#include "ChecklistReport.h"
#include "Exports.h"
#include "Layout.h"
#include "Widgets.h"
#include "Words.h"
#include "window/print/Placement.h"

#include "colours/ColourScheme.h"
#include "details/CopiesReport.h"
#include "details/DetailsJobs.h"
#include "store/Messages.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace window {

// Makes a command and registers it twice, in the menu and on the form. The form is the action's
// parent and the context of its connection, so both end with the form. An empty list of keys gives
// a command reached through its menu alone. The name is an identifier and stays untranslated,
// while the caption comes in already translated.
QAction* Form1::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                           const QList<QKeySequence>& keys, const std::function<void()>& run) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcuts(keys);
    // The keys fire while the window holding the action is the active one.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, run);
    menu->addAction(a);
    addAction(a); // its keys work while the menu is closed
    return a;
}

// Must run after the undo and redo actions and the client area with its ShowRetired box have been
// made: the first two are put into the Edit menu as they are, and the box is read at once for the
// state of its item. Members used inside a command's function, such as the find box, are needed
// only when the command runs.
void Form1::BuildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    menuBar_->setAccessibleName(Words::tr("Menu bar"));

    QMenu* file = menuBar_->addMenu(Words::tr("&File"));
    // The key is the platform's own for printing, not one fixed here.
    AddCommand(file, QStringLiteral("Print"), Words::tr("&Print\u2026"), {QKeySequence::Print},
               [this] { Print_Click(); });
    AddCommand(file, QStringLiteral("SaveAsPdf"), Words::tr("Save as P&DF\u2026"), {},
               [this] { SavePdf_Click(); });
    AddCommand(file, QStringLiteral("ExportCsv"), Words::tr("&Export CSV\u2026"), {},
               [this] { ExportCsv_Click(); });
    AddCommand(file, QStringLiteral("PrintWantList"), Words::tr("Print &Want List\u2026"), {},
               [this] { PrintWantList_Click(); });
    AddCommand(file, QStringLiteral("ExportWantList"), Words::tr("Export Want &List\u2026"), {},
               [this] { ExportWantList_Click(); });
    AddCommand(file, QStringLiteral("ExportCopies"), Words::tr("Export C&opies\u2026"), {},
               [this] { ExportCopies_Click(); });
    AddCommand(file, QStringLiteral("InsuranceInventory"), Words::tr("Insurance In&ventory\u2026"),
               {}, [this] { Inventory_Click(); });
    AddCommand(file, QStringLiteral("SaleList"), Words::tr("&Sale and Trade List\u2026"), {},
               [this] { SaleList_Click(); });
    AddCommand(file, QStringLiteral("ImportSpreadsheet"), Words::tr("&Import Spreadsheet\u2026"),
               {}, [this] { ImportSheet_Click(); });
    AddCommand(file, QStringLiteral("UpdateMarketPrices"), Words::tr("&Update Market Prices\u2026"),
               {}, [this] { UpdatePrices_Click(); });
    // Goes through the window's ordinary close, so it meets the same close event as the frame's
    // button.
    AddCommand(file, QStringLiteral("Exit"), Words::tr("E&xit"),
               {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });

    QMenu* edit = menuBar_->addMenu(Words::tr("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Undo and Redo are not made by AddCommand: they are shared with other windows, so the menu
    // shows the same two actions and follows their text and state.
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
    AddCommand(edit, QStringLiteral("Find"), Words::tr("&Find\u2026"),
               {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { find_->focus(); });
    AddCommand(edit, QStringLiteral("FindNext"), Words::tr("Find &Next"),
               {QKeySequence(Qt::Key_F3)}, [this] { FindNext(); });

    QMenu* view = menuBar_->addMenu(Words::tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    auto* showRetired = Control<TickBox>(client_, QStringLiteral("ShowRetired"));
    // The item passes its click to the box instead of changing anything itself. Chosen while the
    // box is clear, the item ticks itself first, then its function clicks the box; the box's
    // stateChanged sets the item to ticked, which it already is. Setting the tick by code does not
    // emit triggered, so the two do not call each other in a circle.
    showRetiredAction_ = AddCommand(view, QStringLiteral("ShowRetired"), Words::tr("Show &Retired"),
                                    {}, [showRetired] { showRetired->click(); });
    showRetiredAction_->setCheckable(true);
    showRetiredAction_->setChecked(showRetired->value() != 0);
    // The item is the box: a click of either is a click of the box, and the item shows its state.
    connect(showRetired, &QCheckBox::stateChanged, this,
            [this, showRetired] { showRetiredAction_->setChecked(showRetired->value() != 0); });
    // As shortcuts, Page Down here and Page Up below are offered to these commands before the
    // focused control gets them as ordinary key presses.
    AddCommand(view, QStringLiteral("NextRecord"), Words::tr("&Next Record"),
               {QKeySequence(Qt::Key_PageDown)}, [this] { NextRecord_Click(); });
    AddCommand(view, QStringLiteral("PreviousRecord"), Words::tr("&Previous Record"),
               {QKeySequence(Qt::Key_PageUp)}, [this] { PreviousRecord_Click(); });
    AddCommand(view, QStringLiteral("Summary"), Words::tr("&Summary"),
               {QKeySequence(Qt::CTRL | Qt::Key_I)}, [this] { Summary_Click(); });
    AddCommand(view, QStringLiteral("ValueHistory"), Words::tr("Value &History"), {},
               [this] { History_Click(); });
    AddCommand(view, QStringLiteral("CopiesAndPhotos"), Words::tr("C&opies and Photos"),
               {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { Copies_Click(); });
    AddCommand(view, QStringLiteral("ChangesSinceBackup"), Words::tr("&Changes Since Backup\u2026"),
               {}, [this] { Changes_Click(); });

    QMenu* settings = menuBar_->addMenu(Words::tr("&Settings"));
    AddCommand(settings, QStringLiteral("CustomizeColors"), Words::tr("Customize &Colors\u2026"),
               {}, [this] { CustomColor_Click(); });
    AddCommand(settings, QStringLiteral("ResetColors"), Words::tr("&Reset Colors"), {},
               [this] { ResetColors_Click(); });

    QMenu* help = menuBar_->addMenu(Words::tr("&Help"));
    AddCommand(help, QStringLiteral("PlushkeepHelp"), Words::tr("Plushkeep &Help"),
               {QKeySequence(Qt::Key_F1)}, [this] { Help_Click(); });
    AddCommand(help, QStringLiteral("AboutPlushkeep"), Words::tr("&About Plushkeep"), {},
               [this] { About_Click(); });

    // A screen reader names each menu by its title.
    for (QMenu* m : {file, edit, view, settings, help})
        m->setAccessibleName(m->title().remove(u'&'));

    // What Undo and Redo take back is said in their items; they are live while there is.
    RefreshUndo();
}

// Adds the window's interaction and the keeper's day to what the caller gives. The namespace must
// be written out in the call: without it the name would find this method itself, not the free
// function.
void Form1::SaveExportAs(const QString& title, const QString& suggestedName, const QString& filter,
                         const exchange::Export& job) {
    window::SaveExportAs(interaction_, title, suggestedName, keeper_.Today(), filter, job);
}

// The pane is saved first because the export is built from the stored records, not from the boxes:
// typing not yet saved would be missing from the PDF.
void Form1::SavePdf_Click() {
    SaveIfChanged();
    SaveExportAs(Words::tr("Save as PDF"), QStringLiteral("plushkeep-checklist.pdf"),
                 Words::tr("PDF files (*.pdf)"),
                 ChecklistExport(session_.Records().ReadSlotRecords(), ShowsRetired(), false, false,
                                 keeper_.DataFilePath(), keeper_.Today()));
}

void Form1::ExportCsv_Click() {
    SaveIfChanged();
    SaveExportAs(Words::tr("Export CSV"), QStringLiteral("plushkeep.csv"),
                 Words::tr("CSV files (*.csv)"),
                 exchange::ExportCsv(session_.Records().ReadSlotRecords(), keeper_.DataFilePath(),
                                     false, true));
}

// OpenCopies must come before copies_ is used. Whether the details can be read is asked before any
// file name is, so a refusal costs the user no choice of a file.
void Form1::ExportCopies_Click() {
    SaveIfChanged();
    OpenCopies();
    const details::Details& store = copies_->Details();
    if (const QString refusal = details::Unreadable(store, details::Listing::CopiesCsv);
        !refusal.isEmpty()) {
        TellPlain(refusal);
        return;
    }
    // One row a copy, sold ones too; with a byte-order mark, as the toys' CSV.
    SaveExportAs(Words::tr("Export Copies"), QStringLiteral("plushkeep-copies.csv"),
                 Words::tr("CSV files (*.csv)"),
                 details::CopiesExport(store, session_.Records().ReadSlotRecords(),
                                       keeper_.DataFilePath(), true));
}

// The order matters: the running series of colour changes is ended, the file is written, the
// display follows the file, and the history gets its step last. When the file cannot be written,
// the colours shown stay as they were.
void Form1::ResetColors_Click() {
    // Back to the scheme a new collection has, in one step that can be taken back.
    const colours::Scheme defaults = colours::DefaultScheme();
    const store::ColourTexts texts{
        colours::SchemeText(defaults.background), colours::SchemeText(defaults.foreground),
        colours::SchemeText(defaults.gotIt), colours::SchemeText(defaults.retired)};
    session_.EndColourRun();
    const store::SaveResult result = session_.Records().StoreScheme(texts);
    if (result.kind == store::SaveResult::Failed) {
        Tell(store::Describe(result.failure));
        return;
    }
    // Takes the texts back from the file, so the window shows what is stored; the defaults stand
    // in when no scheme can be read back. This also runs when the store wrote nothing.
    registers_.RestoreTexts(session_.Records().StoredScheme().value_or(texts));
    ApplyStartupColours();
    RefreshChecklist();
    // A store that wrote nothing adds no step, so Undo is not left with a step that changes
    // nothing.
    if (result.kind == store::SaveResult::Written && result.change)
        session_.SchemeStored(*result.change, 0, session_.ColourRun());
}

// A box with one button, so the answer is not looked at.
void Form1::About_Click() {
    interaction_.Ask(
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

// Needs the window's designed size to be set already, as that size is the least it restores to. A
// missing entry reads as an empty rectangle, which is not valid, and leaves the window as it is.
void Form1::RestorePlace() {
    const QSettings place(PlaceFile(), QSettings::IniFormat);
    const QRect saved = place.value(QStringLiteral("window/geometry")).toRect();
    if (!saved.isValid()) return; // the first run: the designed place
    // A place on no screen (a screen taken away since) is not used.
    bool onScreen = false;
    // Any overlap is enough. With one screen of 1920 by 1080 at 0,0, a window saved at 1900,100
    // and 800 wide still shows 20 columns and is used; one saved at 2500,100 on a second screen,
    // now gone, is not.
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(saved);
    if (!onScreen) return;
    // The larger of the two is taken for width and height separately: 800 by 900 saved and 1000 by
    // 700 now gives 1000 by 900.
    resize(saved.size().expandedTo(size()));
    // Some desktops (Wayland) place a program's windows themselves.
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) move(saved.topLeft());
}

// Stores pos() with size() because RestorePlace gives them back to move() and resize(): position
// counts the frame and size leaves it out on both sides. The corner of geometry() lies inside the
// frame, and saving it would shift the window by the frame's width at each run.
void Form1::SavePlace() const {
    QSettings place(PlaceFile(), QSettings::IniFormat);
    place.setValue(QStringLiteral("window/geometry"), QRect(pos(), size()));
}

} // namespace window
