#include "PrintModule.h"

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

// Over the middle of the window it belongs to, on its screen: not wherever the desktop puts a
// large dialog.
void PlaceOver(QWidget* dialog, const QWidget* over) {
    if (!over || !over->isVisible()) return;
    QRect placed(QPoint(), dialog->sizeHint().expandedTo(dialog->size()));
    placed.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    dialog->move(placed.topLeft());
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

extern "C" window::print::Printing* plushkeep_printing() {
    static window::print::PrinterSupport printing;
    return &printing;
}
