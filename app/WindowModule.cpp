// The window module's table: the program with its window, as the program hands it over.
#include "app/WindowModule.h"

#include "window/Program.h"

#include <QtGlobal>

namespace {

int Run(const store::Command& command, int argc, char** argv, void (*started)()) {
    return window::RunPlushkeep(command, argc, argv,
                                started ? std::function<void()>(started) : std::function<void()>());
}

} // namespace

extern "C" Q_DECL_EXPORT const WindowModuleTable plushkeep_window_module{WindowModuleTable::Version,
                                                                         &Run};
