// The program's startup to its first paint, for an instruction count: the program as it starts
// (its window module loaded, the main window of the collection in DIR shown), ended once
// anything of the window has been painted.
//   startup_probe DIR
#include "FirstPaint.h"

#include "app/CommandLine.h"
#include "app/WindowModule.h"
#include "modules/ModuleLoader.h"

#include <cstdio>

namespace {
FirstPaint* First = nullptr;
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QString error;
    const auto* window = modules::LoadModule<WindowModuleTable>("libplushkeep-window.so",
                                                                "plushkeep_window_module", error);
    if (!window) {
        std::fprintf(stderr, "startup_probe: %s\n", qPrintable(error));
        return 1;
    }
    FirstPaint first;
    First = &first;
    return window->run(cli::ParseCommandLine(cli::Arguments(argc, argv)), argc, argv,
                       [] { qApp->installEventFilter(First); });
}
