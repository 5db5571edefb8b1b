// The program. What needs no display (help, the CSV exports, the figures) is answered with the
// core alone; the window and the PDF export are in the window module, loaded only for them, so
// that a command-line export does not load the toolkit's GUI at all.
#include "Words.h"
#include "app/CommandLine.h"
#include "app/WindowModule.h"

#include "modules/ModuleLoader.h"
#include "store/Interaction.h"

#include <QDir>

int main(int argc, char** argv) {
    const store::Command command = cli::ParseCommandLine(cli::Arguments(argc, argv));
    if (!store::NeedsDisplay(command)) return cli::RunWithoutDisplay(command, QDir::currentPath());
    QString error;
    if (const auto* window = modules::LoadModule<WindowModuleTable>(
            "libplushkeep-window.so", "plushkeep_window_module", error))
        return window->run(command, argc, argv, nullptr);
    store::PrintTo(stderr,
                   cli::Words::tr("plushkeep: the window cannot be shown: %1.\n").arg(error));
    return 1;
}
