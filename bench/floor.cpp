// The floor as a program of its own, linking nothing but Qt's widgets: the window of
// FloorWindow.h, shown. With --exit-at-paint it ends once the window has been painted (for an
// instruction count); otherwise it stays until it is killed (for a timing from outside).
#include "FirstPaint.h"
#include "FloorWindow.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv) {
    const bool exitAtPaint = argc > 1 && std::strcmp(argv[argc - 1], "--exit-at-paint") == 0;
    QApplication app(argc, argv);
    FirstPaint first;
    if (exitAtPaint) app.installEventFilter(&first);
    auto w = floor_window::Build();
    w->show();
    return app.exec();
}
