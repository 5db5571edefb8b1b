/*
 * Prints each prompt to standard error and answers it at once from its buttons alone, without
 * reading any input.
 */
#include "Interaction.h"

#include <cstdio>

namespace store {

void PrintTo(FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

Answer Unattended::Ask(const PromptRequest& request) {
    PrintTo(stderr, request.title + QStringLiteral(": ") + request.text + u'\n');
    // Buttons not named here, such as OpenAnywayQuit or a kind added later, fall through to
    // Cancel.
    return request.buttons == Buttons::Ok      ? Answer::Ok
           : request.buttons == Buttons::YesNo ? Answer::No
                                               : Answer::Cancel;
}

} // namespace store
