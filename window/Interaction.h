// The window's interaction: what the core's asks of the user, and what only a window has, the
// print preview and the printer dialog. One is made for the run (DesktopInteraction, with real
// dialogs) and handed to the core and to every part of the window; a test hands a scripted one.
#pragma once

#include "store/Interaction.h"
#include "window/print/Placement.h"
#include "window/print/PrintModule.h"

#include <QList>
#include <QPointer>

class QWidget;

namespace window {

using RenderPages = print::Render;

class Interaction : public store::Interaction {
  public:
    // The print preview of the pages render draws, over parent, with actions beside the
    // preview's own; from it the user prints.
    virtual void Preview(const QString& title, const QString& documentName,
                         const RenderPages& render, const QList<print::ExtraAction>& actions,
                         QWidget* parent) = 0;
    // The printer dialog, then the pages on the printer chosen.
    virtual void Print(const QString& documentName, const RenderPages& render, QWidget* parent) = 0;
};

// The desktop's dialogs: message boxes over the window that is active (or the main window,
// between two questions), the file dialog, a list to choose from, the browser, and printing
// through its module, loaded on the first print.
class DesktopInteraction : public Interaction {
  public:
    // The window a box opens over when no window of the program is active.
    void SetMainWindow(QWidget* main) { main_ = main; }
    // From now on no box is shown and nothing asked (the desktop is ending the program): each
    // message goes to standard error, and each question takes its last button, as the command
    // line's do.
    void AnswerNothing() { unattended_ = true; }

    store::Answer Ask(const store::PromptRequest& request) override;
    QString SaveFileName(const QString& title, const QString& suggested,
                         const QString& filter) override;
    QString OpenFileName(const QString& title, const QString& filter) override;
    QString Choose(const QString& title, const QString& label, const QStringList& items) override;
    void OpenLink(const QUrl& url) override;
    void Preview(const QString& title, const QString& documentName, const RenderPages& render,
                 const QList<print::ExtraAction>& actions, QWidget* parent) override;
    void Print(const QString& documentName, const RenderPages& render, QWidget* parent) override;

  private:
    QWidget* Over() const;
    // The module's printing, loaded on first use; nothing when it cannot be had (told then).
    print::Printing* Printing(const QString& instead);
    QPointer<QWidget> main_;
    print::Printing* printing_ = nullptr;
    bool unattended_ = false;
    store::Unattended nobody_;
};

} // namespace window
