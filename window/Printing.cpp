#include "PrintPreview.h"

#include "store/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace window {

namespace {

PreviewHandler& Handler() {
    static PreviewHandler handler;
    return handler;
}

// Where the module lies: beside an installed program (in its library folder), else in the
// build tree it was built in.
QStringList ModulePlaces() {
    QStringList places;
    if (QCoreApplication::instance())
        places << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                                  QLatin1String(PLUSHKEEP_PRINT_MODULE_INSTALLED));
    places << QString::fromUtf8(PLUSHKEEP_PRINT_MODULE_BUILT);
    return places;
}

} // namespace

PreviewHandler SetPreviewHandler(PreviewHandler handler) {
    PreviewHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

print::Printing* Printing(QString& error) {
    static print::Printing* printing = nullptr;
    if (printing)
        return printing;
    QStringList tried;
    for (const QString& place : ModulePlaces()) {
        if (!QFileInfo::exists(place)) {
            tried << QStringLiteral("\"%1\" does not exist").arg(place);
            continue;
        }
        QLibrary module(place);
        using Entry = print::Printing* (*)();
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("plushkeep_printing"))) {
            printing = entry(); // the module stays loaded for the rest of the run
            return printing;
        }
        tried << module.errorString();
    }
    error = tried.join(QStringLiteral("; "));
    return nullptr;
}

void ShowPreview(const QString& title, const QString& documentName, const RenderPages& render,
                 const QList<print::ExtraAction>& actions, QWidget* parent) {
    if (const PreviewHandler& h = Handler())
        return h(render, parent);
    QString error;
    if (print::Printing* printing = Printing(error))
        return printing->Preview(title, documentName, render, actions, parent);
    store::ShowPrompt(QStringLiteral("Printing is not available: the print module could not be loaded (%1).\n\n"
                                     "\"File\" \u2192 \"Save as PDF\u2026\" saves the same pages.")
                          .arg(error),
                      store::ProgramTitle, store::Buttons::Ok, store::Icon::Exclamation);
}

} // namespace window
