#include "MessageBoxPrompt.h"

#include "store/Prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace window {

void InstallMessageBoxPrompt() {
    store::SetPromptHandler([](const store::PromptRequest& r) {
        QMessageBox box(r.icon == store::Icon::Exclamation ? QMessageBox::Warning
                        : r.icon == store::Icon::Question  ? QMessageBox::Question
                                                           : QMessageBox::NoIcon,
                        r.title, r.text, QMessageBox::NoButton, QApplication::activeWindow());
        switch (r.buttons) {
        case store::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case store::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case store::Buttons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            break;
        case store::Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return store::Answer::Ok;
        case QMessageBox::Cancel: return store::Answer::Cancel;
        case QMessageBox::Retry: return store::Answer::Retry;
        case QMessageBox::Yes: return store::Answer::Yes;
        case QMessageBox::No: return store::Answer::No;
        default: return store::Answer::Other;
        }
    });
}

} // namespace window
