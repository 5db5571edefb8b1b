// Answers the program's message boxes in tests: each box takes the next scripted answer and is
// kept for the test to look at. A box with no answer left is recorded as unexpected.
#pragma once

#include "store/Prompt.h"

#include <QList>

class ScriptedPrompt {
public:
    ScriptedPrompt() {
        old_ = store::SetPromptHandler([this](const store::PromptRequest& r) {
            shown.push_back(r);
            if (answers_.isEmpty()) {
                ++unexpected;
                return r.buttons == store::Buttons::Ok ? store::Answer::Ok : store::Answer::Cancel;
            }
            return answers_.takeFirst();
        });
    }
    ~ScriptedPrompt() { store::SetPromptHandler(std::move(old_)); }
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    ScriptedPrompt& next(store::Answer a) {
        answers_.push_back(a);
        return *this;
    }
    int pending() const { return int(answers_.size()); }

    QList<store::PromptRequest> shown;
    int unexpected = 0;

private:
    QList<store::Answer> answers_;
    store::PromptHandler old_;
};
