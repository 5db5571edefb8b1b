// The window module's entry point: the program with its window, as the program hands it over.
#include "window/CommandLine.h"

#include <QtGlobal>

// started, when given, runs once the window is shown.
extern "C" Q_DECL_EXPORT int plushkeep_run(int argc, char** argv, void (*started)()) {
    return window::RunPlushkeep(argc, argv,
                                started ? std::function<void()>(started) : std::function<void()>());
}
