// The program. What needs no display (help, the CSV exports, the figures) is answered with the
// core alone; the window and the PDF export are in the window module, loaded only for them, so
// that a command-line export does not load the toolkit's GUI at all.
#include "store/CommandLine.h"
#include "store/Modules.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    const store::Command command = store::ParseCommandLine(store::Arguments(argc, argv));
    if (!store::NeedsDisplay(command))
        return store::RunWithoutDisplay(command, QDir::currentPath());
    QString error;
    using Run = int (*)(int, char**, void (*)());
    if (const auto run = reinterpret_cast<Run>(
            store::ModuleEntry("libplushkeep-window.so", "plushkeep_run", error)))
        return run(argc, argv, nullptr);
    store::PrintTo(stderr,
                   QStringLiteral("plushkeep: the window cannot be shown: %1.\n").arg(error));
    return 1;
}
