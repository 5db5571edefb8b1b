// Answers the program's message boxes in tests: each box takes the next scripted answer and is
// kept for the test to look at. A box with no answer left is recorded as unexpected.
#pragma once

#include "store/Prompt.h"

#include <QList>

class ScriptedPrompt {
  public:
    ScriptedPrompt() {
        old_ = store::SetPromptHandler([this](const store::PromptRequest& r) {
            for (const auto& [containing, answer] : standing_)
                if (r.text.contains(containing)) {
                    standingShown.push_back(r);
                    return answer;
                }
            shown.push_back(r);
            if (answers_.isEmpty()) {
                ++unexpected;
                return r.buttons == store::Buttons::Ok      ? store::Answer::Ok
                       : r.buttons == store::Buttons::YesNo ? store::Answer::No
                                                            : store::Answer::Cancel;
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
    // Every box whose text holds containing takes answer, and is kept apart from the others
    // (a question that a test of something else meets on its way).
    ScriptedPrompt& always(const QString& containing, store::Answer answer) {
        standing_.push_back({containing, answer});
        return *this;
    }
    void clearStanding() { standing_.clear(); }

    QList<store::PromptRequest> shown;
    QList<store::PromptRequest> standingShown;
    int unexpected = 0;

  private:
    QList<store::Answer> answers_;
    QList<std::pair<QString, store::Answer>> standing_;
    store::PromptHandler old_;
};
