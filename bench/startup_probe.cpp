// The program's startup to its first paint, for an instruction count: the program as it starts
// (its window module loaded, the main window of the collection in DIR shown), ended once
// anything of the window has been painted.
//   startup_probe DIR
#include "FirstPaint.h"

#include "store/Modules.h"

#include <cstdio>

namespace {
FirstPaint* First = nullptr;
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QString error;
    using Run = int (*)(int, char**, void (*)());
    const auto run =
        reinterpret_cast<Run>(store::ModuleEntry("libplushkeep-window.so", "plushkeep_run", error));
    if (!run) {
        std::fprintf(stderr, "startup_probe: %s\n", qPrintable(error));
        return 1;
    }
    FirstPaint first;
    First = &first;
    return run(argc, argv, [] { qApp->installEventFilter(First); });
}
