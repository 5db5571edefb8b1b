// The program's startup to its first paint, for an instruction count: the main window of the
// collection in DIR, started as the program starts it, and ended once anything of it has been
// painted.
//   startup_probe DIR
#include "window/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>

namespace {
struct FirstPaint : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    FirstPaint first;
    return window::RunWindow(argc, argv, QDir(QString::fromLocal8Bit(argv[1])).absolutePath(),
                             [&] { qApp->installEventFilter(&first); });
}
