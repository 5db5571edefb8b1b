// The program's modules: the window (with the toolkit's GUI) and printing, loaded when they are
// needed rather than when the program starts, so that what needs neither starts with the core
// alone.
#pragma once

#include <QString>

namespace store {

// The entry point symbol of the module file (a name such as "libplushkeep-window.so"): looked
// for in the program's own module folder (lib/<arch>/plushkeep beside its bin), and, for a
// program run from the build tree it was built in, in that tree's module folder. Nothing when
// the module cannot be had: error then names the files tried and why each failed. A module
// stays loaded for the rest of the run.
using ModuleFunction = void (*)();
ModuleFunction ModuleEntry(const char* file, const char* symbol, QString& error);

} // namespace store
