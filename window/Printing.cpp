/*
 * Routes previews to a replaceable handler or, when none is installed, to the printing module;
 * PrintPages goes to the module without asking the handler. Both get the module through Printing,
 * and when that returns null they show the user the reason left in error.
 */
#include "PrintPreview.h"

#include "store/Modules.h"
#include "store/Prompt.h"

namespace window {

namespace {

PreviewHandler& Handler() {
    static PreviewHandler handler;
    return handler;
}

} // namespace

PreviewHandler SetPreviewHandler(PreviewHandler handler) {
    PreviewHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

print::Printing* Printing(QString& error) {
    // Kept only once loading succeeds, so after a failure the next call tries again.
    static print::Printing* printing = nullptr;
    if (!printing) {
        using Entry = print::Printing* (*)();
        // The compiler cannot check this cast: the module's entry must have exactly the signature
        // of Entry.
        if (const auto entry = reinterpret_cast<Entry>(
                store::ModuleEntry("libplushkeep-print.so", "plushkeep_printing", error)))
            printing = entry();
    }
    return printing;
}

namespace {

void TellNoPrinting(const QString& error, const QString& instead) {
    store::ShowPrompt(QStringLiteral("Printing is not available: %1.%2").arg(error, instead),
                      store::ProgramTitle, store::Buttons::Ok, store::Icon::Exclamation);
}

} // namespace

void ShowPreview(const QString& title, const QString& documentName, const RenderPages& render,
                 const QList<print::ExtraAction>& actions, QWidget* parent) {
    // The handler gets just the pages and the parent; title, document name and actions are
    // dropped.
    if (const PreviewHandler& h = Handler()) return h(render, parent);
    QString error;
    if (print::Printing* printing = Printing(error))
        return printing->Preview(title, documentName, render, actions, parent);
    TellNoPrinting(
        error, QStringLiteral("\n\n\"File\" \u2192 \"Save as PDF\u2026\" saves the same pages."));
}

void PrintPages(const QString& documentName, const RenderPages& render, QWidget* parent) {
    QString error;
    if (print::Printing* printing = Printing(error))
        return printing->Print(documentName, render, parent);
    TellNoPrinting(error, QString());
}

} // namespace window
