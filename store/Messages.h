// The sentences the core's outcomes are told in, to a person at the window or the terminal:
// every one of them is here, marked for translation.
#pragma once

#include "Outcomes.h"

#include <QString>

namespace store {

struct Message {
    QString text;
    QString title;
};

Message Describe(const OpenFailure& failure);
Message Describe(const OpenNote& note);
Message Describe(const RecordFailure& failure);
Message Describe(const FileTaken& taken);
// Empty for a backup made, or none to make.
Message Describe(const BackupOutcome& backup);
// Empty for a row written.
Message Describe(const HistoryOutcome& history);
// Empty for a rewrite done.
Message Describe(const ExitOutcome& exit);
// The file layer's message for a known standard error number (FileErrorPrompt's); empty for
// an error that has none of its own.
QString FileErrorText(int errorNumber);
// The question, with its two answers Yes and No.
Message Ask(const OpenQuestion& question);

} // namespace store
