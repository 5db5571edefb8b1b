/*
 * Sends message box requests to one handler shared by the whole program, with standard error and a
 * fixed answer while none is installed.
 */
#include "Prompt.h"

#include <cstdio>

namespace store {

namespace {
PromptHandler& Handler() {
    static PromptHandler handler;
    return handler;
}
} // namespace

Answer ShowPrompt(const QString& text, const QString& title, Buttons buttons, Icon icon) {
    if (const auto& h = Handler()) return h(PromptRequest{text, title, buttons, icon});
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons == Buttons::Ok      ? Answer::Ok
           : buttons == Buttons::YesNo ? Answer::No
                                       : Answer::Cancel;
}

PromptHandler SetPromptHandler(PromptHandler handler) {
    // A moved-from handler is in no particular state, so the next line must assign it.
    PromptHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

} // namespace store
