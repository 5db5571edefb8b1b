// The floor the program's startup is measured against: a window with the same controls as the
// main window (the menu bar and its items, the find box, 137 tick boxes and 138 names of the
// catalogue, the pane's captions, boxes, switches and buttons, the title in its font) built from
// Qt's own widgets, with no collection, no colours and no logic at all. Everything the program
// does beyond it is the program's own work.
#pragma once

#include "store/Catalogue.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace floor_window {

// Builds the window once per call and hands it back hidden, for the caller to show and time. Build
// places the children by hand, with no layout outside the menu bar's corner: the menu bar comes
// first, because its height decides where the client area begins and how tall the window must be.
// Positions inside the client are given in twips from its top left corner, and Px turns them into
// pixels at 15 to the pixel. It rounds to the nearest for values from zero up: 7 gives 0, 8 gives
// 1 and 10170 gives 678.
inline int Px(int twips) {
    return (twips + 7) / 15;
}

// The caller owns the window and, through Qt's parent links, everything made here with a bare new;
// destroying the window frees it all.
inline std::unique_ptr<QWidget> Build() {
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(QStringLiteral("Plushkeep"));
    QFont control(QStringLiteral("DejaVu Sans"));
    control.setStyleHint(QFont::SansSerif);
    control.setPixelSize(10);
    // Set before the children are made: they inherit this font, and the menu bar's height measured
    // below depends on it.
    w->setFont(control);

    auto* bar = new QMenuBar(w.get());
    struct Item {
        const char* menu; // a new menu begins where this is set
        const char* text;
        const char* keys;
    };
    static const Item items[] = {{"&File", "&Print\u2026", "Ctrl+P"},
                                 {nullptr, "Save as P&DF\u2026", ""},
                                 {nullptr, "&Export CSV\u2026", ""},
                                 {nullptr, "Print &Want List\u2026", ""},
                                 {nullptr, "Export Want &List\u2026", ""},
                                 {nullptr, "E&xit", "Ctrl+Q"},
                                 {"&Edit", "&Undo", "Ctrl+Z"},
                                 {nullptr, "&Redo", "Ctrl+Shift+Z"},
                                 {nullptr, "&Find\u2026", "Ctrl+F"},
                                 {nullptr, "Find &Next", "F3"},
                                 {"&View", "Show &Retired", ""},
                                 {nullptr, "&Next Record", "PgDown"},
                                 {nullptr, "&Previous Record", "PgUp"},
                                 {nullptr, "&Summary", "Ctrl+I"},
                                 {nullptr, "Value &History", ""},
                                 {nullptr, "&Changes Since Backup\u2026", ""},
                                 {"&Settings", "Customize &Colors\u2026", ""},
                                 {nullptr, "&Reset Colors", ""},
                                 {"&Help", "Plushkeep &Help", "F1"},
                                 {nullptr, "&About Plushkeep", ""}};
    // The first item must name a menu, since m is null until one does; later items without a name
    // join the menu opened last.
    QMenu* m = nullptr;
    for (const Item& item : items) {
        // Read as UTF-8 because some texts hold an ellipsis, which Latin-1 would break into three
        // characters.
        if (item.menu) m = bar->addMenu(QString::fromUtf8(item.menu));
        QAction* a = m->addAction(QString::fromUtf8(item.text));
        a->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
        // The menu keeps ownership; this only lists the action among the window's own as well.
        w->addAction(a);
    }
    auto* corner = new QWidget(bar);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 4, 0);
    cornerLayout->addWidget(new QLabel(corner));
    auto* find = new QLineEdit(corner);
    find->setPlaceholderText(QStringLiteral("Find a toy"));
    find->setFixedWidth(140);
    cornerLayout->addWidget(find);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    // Asked for after the corner widget is in, so that the height has room for the find box too.
    const int top = bar->sizeHint().height();
    bar->setGeometry(0, 0, Px(10170), top);

    auto* client = new QWidget(w.get());
    client->setGeometry(0, top, Px(10170), Px(7665));
    // One round more than there are slots: round 0 makes only the version label, the others a name
    // and its tick box.
    for (int i = 0; i <= store::ChecklistSlots; ++i) {
        // Round 0 borrows slot 1 to keep the sums below in range; its label doesn't use their
        // results.
        const int slot = i == 0 ? 1 : i;
        // Slots up to 127 fill columns of 28, 1200 twips apart; the rest form a column of their
        // own at 5160. Slot 29 starts the second column: left is 1320 and row 240, so its box is
        // at 88, 16 and its name at 104, 16.
        const int left = slot <= 127 ? 120 + 1200 * ((slot - 1) / 28) : 5160;
        const int row = slot <= 127 ? 240 + 240 * ((slot - 1) % 28) : 4560 + 240 * (slot - 128);
        // Slots count from 1 and the catalogue from 0, hence i - 1.
        auto* name = new QLabel(i == 0 ? QStringLiteral("Version 1.0")
                                       : QString::fromLatin1(store::Catalogue[size_t(i - 1)].name),
                                client);
        name->move(i == 0 ? Px(8640) : Px(left + 240), i == 0 ? Px(1080) : Px(row));
        if (i > 0)
            (new QCheckBox(QStringLiteral("Check1"), client))
                ->setGeometry(Px(left), Px(row), Px(255), Px(255));
    }
    auto* title = new QLabel(QStringLiteral("Plushkeep"), client);
    QFont big(QStringLiteral("MS Sans Serif"), 18);
    // Replaces the constructor's single family with a list, so that DejaVu Sans is used where the
    // first is not installed; the size of 18 points stays.
    big.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    title->setFont(big);
    title->setGeometry(Px(6360), 0, Px(3735), Px(495));
    const char* captions[] = {"Beanie Collection",
                              "Teenie Collection",
                              "Tarnwick",
                              "Beanie Name",
                              "Birthday",
                              "Animal",
                              "Style #",
                              "Poem",
                              "Paid $",
                              "Market $",
                              "Total #"};
    // Counts the captions down the pane, 16 pixels apart from 152: the third is at 184.
    int y = 0;
    for (const char* c : captions)
        (new QLabel(QString::fromLatin1(c), client))->move(Px(6720), Px(2280) + 16 * y++);
    (new QLabel(client))->setGeometry(Px(7080), Px(600), Px(1335), Px(1455)); // the picture's place
    for (int k = 0; k < 7; ++k)
        (new QLineEdit(client))->setGeometry(Px(6720) + 40 * k, Px(2520), Px(975), Px(375));
    (new QPlainTextEdit(client))->setGeometry(Px(6600), Px(3960), Px(3555), Px(1095));
    for (const char* c : {"Got It!", "Retired", "Show Retired"})
        (new QCheckBox(QString::fromLatin1(c), client))->move(Px(9120), Px(5280) + 24 * y++);
    for (const char* c :
         {"&Next", "Customize &Colors", "Help", "P&revious", "&Print", "E&xit Program"})
        (new QPushButton(QString::fromLatin1(c), client))
            ->move(Px(6120) + 60 * y++ % 300, Px(6720));
    // The bar's height is added to the client's 511 pixels, so the bar takes nothing from the
    // client area.
    w->resize(Px(10170), Px(7665) + top);
    return w;
}

} // namespace floor_window
