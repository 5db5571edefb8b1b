#include "window/Form1.h"
#include "window/MessageBoxPrompt.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plushkeep"));
    window::InstallMessageBoxPrompt();
    window::Form1 form;
    if (!form.Form_Load())
        return 1;
    form.show();
    return app.exec();
}
