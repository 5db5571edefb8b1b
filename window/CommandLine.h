// The program with its window: the window on a collection, and the PDF export, which draws the
// printed checklist. What needs no display is answered by store/CommandLine.h.
#pragma once

#include <QString>

#include <functional>

namespace window {

// The whole program: the window, or what the command line asks for instead. Returns the exit
// status: 0 done, 1 failed (the reason on standard error). started runs once the window is
// shown.
int RunPlushkeep(int argc, char** argv, const std::function<void()>& started = {});
// The window on the collection in directory (a full path), until it is closed; started runs
// once it is shown.
int RunWindow(int argc, char** argv, const QString& directory,
              const std::function<void()>& started = {});

} // namespace window
