// Everything the program asks of the person using it, or hands to their desktop: its message
// boxes and questions, where to save a file, a choice from a list, a link to open. The core
// and the window are each handed the one interaction of the run; the window's shows dialogs,
// the command line's writes to the terminal, and a test's answers by script.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdio>

namespace store {

// OpenAnywayQuit: "Open Anyway" answers Ok, "Quit" Cancel.
enum class Buttons { Ok, OkCancel, RetryCancel, YesNo, OpenAnywayQuit };
enum class Icon { None, Exclamation, Question };
enum class Answer { Ok, Cancel, Retry, Ignore, Abort, Yes, No, Other };

// The title of the program's own messages; the file layer's have FileErrorTitle.
inline const QString ProgramTitle = QStringLiteral("Plushkeep");
inline QString FileErrorTitle() {
    return QCoreApplication::translate("store", "File Error");
}

struct PromptRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

class Interaction {
  public:
    virtual ~Interaction() = default;

    // Shows a message with its buttons and returns the one chosen.
    virtual Answer Ask(const PromptRequest& request) = 0;
    // Where to save a file (a full path), starting from suggested; empty when cancelled.
    virtual QString SaveFileName(const QString& title, const QString& suggested,
                                 const QString& filter) = 0;
    // Which file to read (a full path); empty when cancelled.
    virtual QString OpenFileName(const QString& title, const QString& filter) = 0;
    // One of items, the last of them offered first; empty when cancelled.
    virtual QString Choose(const QString& title, const QString& label,
                           const QStringList& items) = 0;
    // Hands an outside link to the desktop (its browser).
    virtual void OpenLink(const QUrl& url) = 0;

    // A message with only OK.
    void Tell(const QString& text, const QString& title, Icon icon = Icon::Exclamation) {
        Ask(PromptRequest{text, title, Buttons::Ok, icon});
    }
};

// No one to ask: messages go to standard error, every question takes the box's last button
// (Cancel, No or OK), so nothing is ever retried or changed unattended, and nothing is chosen
// or opened. The command line's.
class Unattended : public Interaction {
  public:
    Answer Ask(const PromptRequest& request) override;
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString Choose(const QString&, const QString&, const QStringList&) override { return {}; }
    void OpenLink(const QUrl&) override {}
};

// Writes text to a terminal stream in the locale's encoding.
void PrintTo(FILE* to, const QString& text);

} // namespace store
