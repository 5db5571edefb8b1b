// The print command.
#include "Form1.h"

#include "Prompt.h"

namespace window {

void Form1::Print_Click() {
    const store::Answer first =
        store::ShowPrompt(QStringLiteral("Print with your current colors scheme ?"),
                          QStringLiteral("Current or Default?"), store::Buttons::OkCancel, store::Icon::Exclamation);
    if (first != store::Answer::Ok) {
        const store::Answer second = store::ShowPrompt(
            QStringLiteral("Changing to Default Color scheme (Less Ink on color printers)."),
            QStringLiteral("Changing Color, Continue Printing?"), store::Buttons::OkCancel, store::Icon::None);
        if (second != store::Answer::Ok)
            return;
    }
}

} // namespace window
