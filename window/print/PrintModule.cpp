#include "PrintModule.h"
#include "Placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace window::print {

namespace {

QAction* PrintActionOf(QPrintPreviewDialog& preview) {
    // The preview's own print action, which opens the printer dialog; its text is Qt's.
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text().remove(u'&') == QStringLiteral("Print")) return a;
    return nullptr;
}

void SetUp(QPrinter& printer, const QString& documentName) {
    printer.setDocName(documentName);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

class PrinterSupport : public Printing {
  public:
    void Preview(const QString& title, const QString& documentName, const Render& render,
                 const QList<ExtraAction>& actions, QWidget* parent) override {
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer, documentName);
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(title);
        PlaceOver(&preview, parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* p) { render(p); });
        PrepareForKeyboard(preview);
        AddActions(preview, actions);
        preview.exec();
    }

    void Print(const QString& documentName, const Render& render, QWidget* parent) override {
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer, documentName);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() == QDialog::Accepted) render(&printer);
    }
};

} // namespace

void PrepareForKeyboard(QPrintPreviewDialog& preview) {
    // Ctrl+P prints from the preview, and Tab reaches every button of its tool bar.
    if (QAction* print = PrintActionOf(preview)) {
        print->setShortcut(QKeySequence::Print);
        print->setShortcutContext(Qt::WindowShortcut);
    }
    for (QToolButton* b : preview.findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::TabFocus);
}

void AddActions(QPrintPreviewDialog& preview, const QList<ExtraAction>& actions) {
    QToolBar* bar = preview.findChild<QToolBar*>();
    if (bar && !actions.isEmpty()) bar->addSeparator();
    for (const ExtraAction& extra : actions) {
        auto* a = new QAction(extra.text, &preview);
        a->setObjectName(extra.name);
        QObject::connect(a, &QAction::triggered, &preview,
                         [&preview, run = extra.run] { run(&preview); });
        if (bar)
            bar->addAction(a);
        else
            preview.addAction(a);
    }
}

} // namespace window::print

namespace {
window::print::Printing* ThePrinting() {
    static window::print::PrinterSupport printing;
    return &printing;
}
} // namespace

extern "C" const window::print::PrintModuleTable plushkeep_print_module{
    window::print::PrintModuleTable::Version, &ThePrinting};
