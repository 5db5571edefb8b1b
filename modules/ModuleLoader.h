// The program's modules: the window (with the toolkit's GUI) and printing, loaded when they are
// needed rather than when the program starts, so that what needs neither starts with the core
// alone. Each module exports one table, a version and its functions, whose type a header of
// the module declares; a module of another version is refused.
#pragma once

#include <QString>

namespace modules {

// The table a module file (a name such as "libplushkeep-window.so") exports as symbol, when
// its first member, the version, is version. A module is looked for only in the folder the
// program was built to be installed in, and, for a program of the build tree it was built
// in, in that tree's module folder: never beside a copy of the program elsewhere. It is loaded
// only when nobody but root and the user can change it (ModuleUnsafeReason). Nothing when the
// module cannot be had: error then says why, as a clause about "its module" ("its module could
// not be loaded (...)", "its module in "PATH" is not safe to load (REASON)", "its module in
// "PATH" is of version N, not M"). A module stays loaded for the rest of the run.
const void* ModuleTable(const char* file, const char* symbol, int version, QString& error);

template <typename Table>
const Table* LoadModule(const char* file, const char* symbol, QString& error) {
    return static_cast<const Table*>(ModuleTable(file, symbol, Table::Version, error));
}

// Why the code in path may not be loaded: the file, or a folder on the way to it, is owned by
// someone other than root and the user, or can be written by others (group or world). A folder
// owned by root with the sticky bit (the system's temporary folder) passes, as nobody but its
// owner may replace what is in it; each folder below it is judged on its own. Empty when it
// may be loaded.
QString ModuleUnsafeReason(const QString& path);

} // namespace modules
