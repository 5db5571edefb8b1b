// The print command: the two questions, then the checklist on paper.
#include "Form1.h"

#include "ChecklistReport.h"
#include "Exports.h"
#include "MessageBoxPrompt.h"
#include "PrintPreview.h"
#include "Widgets.h"

#include "store/Prompt.h"

#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolButton>

namespace window {

namespace {

PreviewHandler& Handler() {
    static PreviewHandler handler;
    return handler;
}

// The print preview, with the printer dialog behind its print button and the exports beside it.
void ShowPrintPreview(QPrinter& printer, const RenderPages& render, QWidget* parent,
                      const std::function<void(QPrintPreviewDialog&)>& addExports) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Checklist"));
    // Over the main window, not wherever the desktop puts a large dialog.
    PlaceOver(&preview, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, render);
    PrepareForKeyboard(preview);
    addExports(preview);
    preview.exec();
}

} // namespace

QAction* PrintActionOf(QPrintPreviewDialog& preview) {
    // The preview's own print action, which opens the printer dialog; its text is Qt's.
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text().remove(u'&') == QStringLiteral("Print"))
            return a;
    return nullptr;
}

void PrepareForKeyboard(QPrintPreviewDialog& preview) {
    // Ctrl+P prints from the preview, and Tab reaches every button of its tool bar.
    if (QAction* print = PrintActionOf(preview)) {
        print->setShortcut(QKeySequence::Print);
        print->setShortcutContext(Qt::WindowShortcut);
    }
    for (QToolButton* b : preview.findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::TabFocus);
}

PreviewHandler SetPreviewHandler(PreviewHandler handler) {
    PreviewHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void Form1::PrintWantList_Click() {
    // The toys not got, as a list to take along: in the low-ink scheme, on any printer.
    SaveIfChanged();
    const auto records = collection_.ReadSlotRecords();
    const ChecklistReport report = BuildWantListReport(records.data(), collection_.DataFilePath(), QDate::currentDate());
    const colours::PrintColours colours = colours::LowInkPrintColours();
    QPrinter printer(QPrinter::HighResolution);
    SetUpChecklistPrinter(printer);
    printer.setDocName(QStringLiteral("Plushkeep want list"));
    const RenderPages render = [&](QPrinter* p) { RenderChecklistReport(p, report, colours); };
    if (const PreviewHandler& h = Handler())
        return h(printer, render, this);
    ShowPrintPreview(printer, render, this, [&](QPrintPreviewDialog& preview) {
        preview.setWindowTitle(QStringLiteral("Print Want List"));
        AddWantListActions(preview, records, collection_.DataFilePath());
    });
}

void Form1::Print_Click() {
    const store::Answer first =
        store::ShowPrompt(QStringLiteral("Print with your current colors scheme ?"),
                          QStringLiteral("Current or Default?"), store::Buttons::OkCancel, store::Icon::Exclamation);
    bool lowInk = false;
    if (first != store::Answer::Ok) {
        const store::Answer second = store::ShowPrompt(
            QStringLiteral("Changing to Default Color scheme (Less Ink on color printers)."),
            QStringLiteral("Changing Color, Continue Printing?"), store::Buttons::OkCancel, store::Icon::None);
        if (second != store::Answer::Ok)
            return;
        lowInk = true;
    }

    // The report is read from the file like the checklist, with a buffer of its own: printing
    // changes neither the screen nor the stored scheme.
    const auto records = collection_.ReadSlotRecords();
    const ChecklistReport report =
        BuildChecklistReport(records.data(), ShowRetired->value() != 0,
                             collection_.DataFilePath(), QDate::currentDate());
    const colours::PrintColours colours =
        lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers_);

    QPrinter printer(QPrinter::HighResolution);
    SetUpChecklistPrinter(printer);
    const RenderPages render = [&](QPrinter* p) { RenderChecklistReport(p, report, colours); };
    if (const PreviewHandler& h = Handler())
        h(printer, render, this);
    else
        ShowPrintPreview(printer, render, this, [&](QPrintPreviewDialog& preview) {
            AddExportActions(preview, records, ShowRetired->value() != 0, lowInk,
                             collection_.DataFilePath());
        });
}

} // namespace window
