// The main window's menu bar and its About box, and the window's place between runs.
#pragma once

#include "CollectorDoor.h"
#include "FindDoor.h"
#include "ListsDoor.h"
#include "MainParts.h"
#include "SchemeDoor.h"
#include "SheetDoor.h"
#include "Widgets.h"

#include <functional>

class QMenuBar;

namespace window {

// The parts of the main window its menus reach.
struct MainDoors {
    ListsDoor& lists;
    SheetDoor& sheets;
    CollectorDoor& collector;
    FindDoor& find;
    SchemeDoor& scheme;
};
// What the main window runs itself.
struct MainCommands {
    std::function<void()> next, previous, exit;
};

// The menus of window in its menuBar, each item an action of the window (its keys work while
// the menu is closed); View > Show Retired is the showRetired box.
void FillMenuBar(QMenuBar* menuBar, QWidget* window, MainParts& parts, const MainDoors& doors,
                 const MainCommands& own, TickBox* showRetired);

void ShowAbout(Interaction& interaction);

// The window's place and size, as the last run left them (where the platform lets a program
// place its windows).
void RestorePlace(QWidget* window);
void SavePlace(const QWidget* window);

} // namespace window
