// The collection alone, without a window, in a scratch directory with its message boxes
// answered by script. It opens at once unless asked not to.
#pragma once

#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include "store/Collection.h"
#include "store/FaultInjection.h"

#include <QDate>
#include <QStringList>

#include <memory>

struct CollectionFixture {
    enum Start { Started, NotStarted };

    ScratchDir dir;
    ScriptedPrompt prompt;
    std::unique_ptr<store::Collection> core;
    QString failure;
    bool loaded = false;
    QStringList told; // what the collection told the user as it happened
    QStringList toldTitles;
    QDate today;   // the day backups are named for; none: the real one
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
        core.reset();
        core = std::make_unique<store::Collection>(where.isEmpty() ? dir.path() : where);
        core->SetNotifier([this](const QString& m, const QString& title) {
            told << m;
            toldTitles << title;
        });
        if (today.isValid()) core->SetToday(today);
        loaded = core->LoadCollection(failure);
        // As the program does once its window has shown itself.
        if (loaded) core->EnsureDailyBackup();
        return loaded;
    }

    static QByteArray file() { return ScratchDir::read(QStringLiteral("beanie.ty")); }
    static store::CollectionRecord record(int n) { return ScratchDir::recordAt(file(), n); }

    ~CollectionFixture() {
        core.reset();
        store::faults::Clear();
    }
};
