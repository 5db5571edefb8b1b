// Every message box of the program goes through here, so that the store can report file errors
// without a GUI of its own and tests can answer the boxes without a real dialog.
#pragma once

#include <QString>

#include <functional>

namespace store {

enum class Buttons { Ok, OkCancel, RetryCancel, YesNo };
enum class Icon { None, Exclamation, Question };

// The title of the program's own messages; the file layer's have FileErrorTitle.
inline const QString ProgramTitle = QStringLiteral("Plushkeep");
enum class Answer { Ok, Cancel, Retry, Ignore, Abort, Yes, No, Other };

struct PromptRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

using PromptHandler = std::function<Answer(const PromptRequest&)>;

// Shows a message box through the installed handler and returns the button chosen. Without a
// handler the message goes to standard error and the answer is the box's last button (Cancel,
// No or OK), so nothing is ever retried or changed unattended.
Answer ShowPrompt(const QString& text, const QString& title, Buttons buttons, Icon icon);

// Installs a handler and returns the one it replaces.
PromptHandler SetPromptHandler(PromptHandler handler);

} // namespace store
