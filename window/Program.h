// The program with its window: the window on a collection, and the PDF export, which draws the
// printed checklist. What needs no display is answered by the command line (app/).
#pragma once

#include "store/Command.h"

#include <QString>

#include <functional>

namespace window {

// What the command line asked for that needs the window's toolkit: the window, or the PDF.
// Returns the exit status: 0 done, 1 failed (the reason on standard error). started runs once
// the window is shown.
int RunPlushkeep(const store::Command& command, int argc, char** argv,
                 const std::function<void()>& started = {});
// The window on the collection in directory (a full path), until it is closed; started runs
// once it is shown.
int RunWindow(int argc, char** argv, const QString& directory,
              const std::function<void()>& started = {});

} // namespace window
