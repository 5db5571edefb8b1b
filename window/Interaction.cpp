/*
 * Puts the program's questions to the user through Qt's dialogs and turns the results into the
 * store's answers. Dialogs opened here take their parent from Over, and a cancelled one gives an
 * empty string or an answer of its own. Preview and Print both get the printing module through
 * Printing, which loads it on first use and keeps it for later calls.
 */
#include "Interaction.h"

#include "Words.h"

#include "modules/ModuleLoader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace window {

// main_ is a QPointer, so it turns null once the main window is destroyed, and a dialog then opens
// without a parent.
QWidget* DesktopInteraction::Over() const {
    return QApplication::activeWindow() ? QApplication::activeWindow() : main_.data();
}

store::Answer DesktopInteraction::Ask(const store::PromptRequest& r) {
    if (unattended_) return nobody_.Ask(r);
    // An icon other than these two shows none.
    QMessageBox box(r.icon == store::Icon::Exclamation ? QMessageBox::Warning
                    : r.icon == store::Icon::Question  ? QMessageBox::Question
                                                       : QMessageBox::NoIcon,
                    r.title, r.text, QMessageBox::NoButton, Over());
    switch (r.buttons) {
    case store::Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case store::Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case store::Buttons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    case store::Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    // These buttons are not standard ones, so exec's result cannot be matched below and the
    // clicked button is compared instead. Quit is the default, and closing the box also counts as
    // Cancel: only a click on the first button opens.
    case store::Buttons::OpenAnywayQuit: {
        QPushButton* open = box.addButton(Words::tr("&Open Anyway"), QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(Words::tr("&Quit"), QMessageBox::RejectRole));
        box.exec();
        return box.clickedButton() == open ? store::Answer::Ok : store::Answer::Cancel;
    }
    }
    // Escape gives the button Qt finds by its role: Cancel where there is one, No in the Yes and
    // No box, and Ok where it stands alone.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return store::Answer::Ok;
    case QMessageBox::Cancel:
        return store::Answer::Cancel;
    case QMessageBox::Retry:
        return store::Answer::Retry;
    case QMessageBox::Yes:
        return store::Answer::Yes;
    case QMessageBox::No:
        return store::Answer::No;
    default:
        return store::Answer::Other;
    }
}

QString DesktopInteraction::SaveFileName(const QString& title, const QString& suggested,
                                         const QString& filter) {
    return QFileDialog::getSaveFileName(Over(), title, suggested, filter);
}

QString DesktopInteraction::OpenFileName(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(Over(), title, QString(), filter);
}

QString DesktopInteraction::Choose(const QString& title, const QString& label,
                                   const QStringList& items) {
    bool ok = false;
    // The last item is selected at first, so callers should put there the one that suits a hasty
    // Enter. The list cannot be typed into, which means the result is one of items.
    const QString chosen =
        QInputDialog::getItem(Over(), title, label, items, int(items.size()) - 1, false, &ok);
    // An empty string stands for cancelled, so no item may itself be empty.
    return ok ? chosen : QString();
}

void DesktopInteraction::OpenLink(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

print::Printing* DesktopInteraction::Printing(const QString& instead) {
    // Only success is remembered: after a failure the next call tries to load the module again,
    // and tells again if it cannot.
    if (printing_) return printing_;
    QString error;
    if (const auto* table = modules::LoadModule<print::PrintModuleTable>(
            "libplushkeep-print.so", "plushkeep_print_module", error))
        return printing_ = table->printing();
    // The advice follows the full stop directly, so it brings its own line breaks or is empty.
    // Both texts go in with one arg call, so a percent sign in error is not taken for a
    // placeholder.
    Tell(Words::tr("Printing is not available: %1.%2").arg(error, instead), store::ProgramTitle);
    return nullptr;
}

void DesktopInteraction::Preview(const QString& title, const QString& documentName,
                                 const RenderPages& render,
                                 const QList<print::ExtraAction>& actions, QWidget* parent) {
    // Without printing there is nothing left to do here, as Printing has already told the user
    // why.
    if (print::Printing* printing =
            Printing(Words::tr("\n\n\"File\" \u2192 \"Save as PDF\u2026\" saves the same pages.")))
        printing->Preview(title, documentName, render, actions, parent);
}

void DesktopInteraction::Print(const QString& documentName, const RenderPages& render,
                               QWidget* parent) {
    if (print::Printing* printing = Printing(QString()))
        printing->Print(documentName, render, parent);
}

} // namespace window
