/*
 * Shows a print preview or the printer dialog and has the caller's render function draw the pages
 * on a high-resolution Letter printer. A loader reaches it through the exported table, whose
 * function hands out the one Printing object. A preview is sized, placed, given its shortcut and
 * extra actions, and only then run; its closing size goes to the settings file, where the next
 * preview reads it.
 */
#include "PrintModule.h"
#include "Placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace window::print {

namespace {

// Searches all descendants of the preview and drops the mnemonic ampersand before comparing, so
// "&Print" matches too. Null means no action has that text, and the caller then sets no shortcut.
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
        // The size must come first: PlaceOver centres the dialog by its current size, or its size
        // hint where that is larger.
        SizePreview(preview, parent);
        PlaceOver(&preview, parent);
        // Called for the first drawing and for each later update of the pages. The references it
        // captures stay good because exec() returns only once the preview is closed.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* p) { render(p); });
        PrepareForKeyboard(preview);
        AddActions(preview, actions);
        preview.exec();
        // Its size is kept for the next preview, as the main window's place is.
        QSettings(PlaceFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("preview/size"), preview.size());
    }

    void Print(const QString& documentName, const Render& render, QWidget* parent) override {
        QPrinter printer(QPrinter::HighResolution);
        SetUp(printer, documentName);
        QPrintDialog dialog(&printer, parent);
        // A cancelled dialog draws nothing.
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

// A last size never stored arrives invalid and so falls through to the computed one. For a room of
// 1920 by 1040 that is 1000 high and (1000 - 48 - 64) * 85 / 110 + 64 = 750 wide.
QSize PreviewSize(const QRect& room, const QSize& last) {
    if (last.isValid() && last.width() <= room.width() && last.height() <= room.height())
        return last;
    // A US Letter page (8.5 by 11 inches) as high as the room leaves it below the tool bar,
    // with the preview's margins and scroll bar beside it; the window's frame is allowed for.
    constexpr int toolBar = 48, margins = 64, frame = 40;
    const int height = std::max(200, room.height() - frame);
    const int width = (height - toolBar - margins) * 85 / 110 + margins;
    return {std::min(width, room.width() - frame / 2), height};
}

void SizePreview(QPrintPreviewDialog& preview, const QWidget* over) {
    const QScreen* screen =
        over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize last =
        QSettings(PlaceFile(), QSettings::IniFormat).value(QStringLiteral("preview/size")).toSize();
    preview.resize(PreviewSize(room, last));
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->fitToWidth();
}

void AddActions(QPrintPreviewDialog& preview, const QList<ExtraAction>& actions) {
    QToolBar* bar = preview.findChild<QToolBar*>();
    if (bar && !actions.isEmpty()) bar->addSeparator();
    for (const ExtraAction& extra : actions) {
        auto* a = new QAction(extra.text, &preview);
        a->setObjectName(extra.name);
        a->setCheckable(extra.checkable);
        // The action is captured by value, so it outlives the caller's list. For a checkable one,
        // updatePreview asks for the pages again, which brings render back with the choice already
        // changed by run.
        QObject::connect(a, &QAction::triggered, &preview, [&preview, extra] {
            extra.run(&preview);
            if (!extra.checkable) return;
            if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->updatePreview();
        });
        if (bar)
            bar->addAction(a);
        else
            preview.addAction(a);
    }
}

} // namespace window::print

namespace {
window::print::Printing* ThePrinting() {
    // Made at the first call and kept by the module; the caller gets a pointer it must not delete.
    static window::print::PrinterSupport printing;
    return &printing;
}
} // namespace

// The header's extern declaration gives this const table external linkage, and C linkage keeps its
// name plain for the lookup. It holds only the function's address, so loading the module creates
// no printing object.
extern "C" const window::print::PrintModuleTable plushkeep_print_module{
    window::print::PrintModuleTable::Version, &ThePrinting};
