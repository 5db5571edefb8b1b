// The window module's one table, found by name when the program loads the module: the version
// of this table first, which the loader checks, then its functions. The program hands the
// module the command it has read.
#pragma once

#include "store/Command.h"

struct WindowModuleTable {
    static constexpr int Version = 1;
    int version;
    // The window, or the PDF export; started, when given, runs once the window is shown.
    int (*run)(const store::Command& command, int argc, char** argv, void (*started)());
};
