// The collection alone, without a window, in a scratch directory with its questions answered by
// script, on a day of its own. It opens at once unless asked not to.
#pragma once

#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include "store/Clock.h"
#include "store/FaultInjection.h"
#include "store/Keeper.h"
#include "store/Messages.h"

#include <QDate>
#include <QStringList>

#include <memory>

// Opens the collection of keeper as a start does; failure says why it could not be.
inline bool Loaded(store::Keeper& keeper, QString& failure) {
    const bool ok = keeper.Load();
    failure = store::Describe(keeper.Failure()).text;
    return ok;
}

// The day every test's collection goes by, whatever the system's clock says.
inline const QDate FixtureDay(2026, 12, 20);

struct CollectionFixture {
    enum Start { Started, NotStarted };

    ScratchDir dir;
    ScriptedPrompt prompt;
    std::unique_ptr<store::Keeper> keeper;
    store::Collection* core = nullptr; // the records of the collection opened
    QString failure;                   // what a start that failed says, and under which title
    QString failureTitle;
    bool loaded = false;
    QDate today = FixtureDay; // the day backups are named for
    // Whether the start removes the old backups at once, or leaves them to PruneBackups.
    store::Keeper::Pruning pruning = store::Keeper::Pruning::Now;
    QString where; // the collection's directory; none: the scratch directory

    // With records, the data file is written first; without, the start seeds a new one.
    explicit CollectionFixture(Start when) : CollectionFixture({}, when) {}
    explicit CollectionFixture(const QList<store::CollectionRecord>& records = {},
                               Start when = Started) {
        if (!records.isEmpty()) {
            QByteArray bytes;
            for (const auto& r : records)
                bytes += ScratchDir::recordBytes(r);
            ScratchDir::write(QStringLiteral("beanie.ty"), bytes);
            // A few records are a fixture, not a collection to fill up.
            prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        }
        if (when == Started) start();
    }

    bool start() {
        core = nullptr;
        keeper.reset();
        keeper = std::make_unique<store::Keeper>(where.isEmpty() ? dir.path() : where, prompt,
                                                 store::Clock::OnDay(today));
        loaded = keeper->Load();
        const store::Message said = store::Describe(keeper->Failure());
        failure = said.text;
        failureTitle = said.title;
        core = &keeper->Records();
        // As the program does once its window has shown itself.
        if (loaded) keeper->EnsureDailyBackup(pruning);
        return loaded;
    }

    // What the collection told the user as it happened (boxes with OK alone), and under which
    // titles.
    QStringList told() const {
        QStringList texts;
        for (const auto& r : prompt.shown)
            if (r.buttons == store::Buttons::Ok) texts << r.text;
        return texts;
    }
    QStringList toldTitles() const {
        QStringList titles;
        for (const auto& r : prompt.shown)
            if (r.buttons == store::Buttons::Ok) titles << r.title;
        return titles;
    }

    static QByteArray file() { return ScratchDir::read(QStringLiteral("beanie.ty")); }
    static store::CollectionRecord record(int n) { return ScratchDir::recordAt(file(), n); }

    ~CollectionFixture() {
        keeper.reset();
        store::faults::Clear();
    }
};
