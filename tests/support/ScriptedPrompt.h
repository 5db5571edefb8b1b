// Answers the program's questions in tests: each message box takes the next scripted answer
// and is kept for the test to look at; where a save goes, which item is chosen and which links
// were opened are the test's too. A box with no answer left is counted as unscripted, and every
// test class's cleanup fails when there was one (CheckNoUnscriptedBoxes).
#pragma once

#include "store/Interaction.h"

#include <QList>
#include <QTest>

#include <functional>

// How many boxes appeared that no test scripted, since the last check.
inline int& UnscriptedBoxes() {
    static int count = 0;
    return count;
}

// The scripted interaction of the test that runs (the newest one), for helpers that open files
// the way the program does.
inline store::Interaction*& ActivePrompt() {
    static store::Interaction* active = nullptr;
    return active;
}

// That interaction, or none at all (a child process of a test, which answers nothing).
inline store::Interaction& CurrentPrompt() {
    static store::Unattended none;
    return ActivePrompt() ? *ActivePrompt() : none;
}

template <class Base> class Scripted : public Base {
  public:
    Scripted() : outer_(ActivePrompt()) { ActivePrompt() = this; }
    ~Scripted() override { ActivePrompt() = outer_; }
    Scripted(const Scripted&) = delete;
    Scripted& operator=(const Scripted&) = delete;

    store::Answer Ask(const store::PromptRequest& r) override {
        if (onAsk) onAsk(r);
        for (const auto& [containing, answer] : standing_)
            if (r.text.contains(containing)) {
                standingShown.push_back(r);
                return answer;
            }
        shown.push_back(r);
        if (answers_.isEmpty()) {
            ++unexpected;
            ++UnscriptedBoxes();
            return r.buttons == store::Buttons::Ok      ? store::Answer::Ok
                   : r.buttons == store::Buttons::YesNo ? store::Answer::No
                                                        : store::Answer::Cancel;
        }
        return answers_.takeFirst();
    }
    QString SaveFileName(const QString& title, const QString& suggested, const QString&) override {
        saveAsked << title;
        suggestedSaves << suggested;
        return saveTo;
    }
    QString OpenFileName(const QString& title, const QString&) override {
        openAsked << title;
        return openFrom;
    }
    QString Choose(const QString& title, const QString& label, const QStringList& items) override {
        offered = items;
        return choose ? choose(title, label, items) : QString();
    }
    void OpenLink(const QUrl& url) override { opened << url; }

    Scripted& next(store::Answer a) {
        answers_.push_back(a);
        return *this;
    }
    // As many boxes with only OK as the test expects to be told, each answered.
    Scripted& told(int count = 1) {
        for (int k = 0; k < count; ++k)
            answers_.push_back(store::Answer::Ok);
        return *this;
    }
    int pending() const { return int(answers_.size()); }
    // Every box whose text holds containing takes answer, and is kept apart from the others
    // (a question that a test of something else meets on its way).
    Scripted& always(const QString& containing, store::Answer answer) {
        standing_.push_back({containing, answer});
        return *this;
    }
    void clearStanding() { standing_.clear(); }

    QList<store::PromptRequest> shown;
    QList<store::PromptRequest> standingShown;
    // Looks at what the program has written when a box appears (before it is answered).
    std::function<void(const store::PromptRequest&)> onAsk;
    int unexpected = 0;
    QString saveTo; // where every save goes; empty: the user cancels
    QStringList saveAsked, suggestedSaves;
    QString openFrom; // the file every open reads; empty: the user cancels
    QStringList openAsked;
    std::function<QString(const QString& title, const QString& label, const QStringList& items)>
        choose;
    QStringList offered;
    QList<QUrl> opened;

  private:
    store::Interaction* outer_;
    QList<store::Answer> answers_;
    QList<std::pair<QString, store::Answer>> standing_;
};

using ScriptedPrompt = Scripted<store::Interaction>;

// For each test class's cleanup(): a box that no test scripted fails the test it came in.
#define CheckNoUnscriptedBoxes()                                                                   \
    do {                                                                                           \
        const int unscripted = std::exchange(UnscriptedBoxes(), 0);                                \
        QVERIFY2(unscripted == 0, qPrintable(QStringLiteral("%1 message box(es) no test "          \
                                                            "scripted")                            \
                                                 .arg(unscripted)));                               \
    } while (false)
