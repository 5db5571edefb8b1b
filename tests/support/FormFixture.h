// A main window in a scratch directory, with its message boxes answered by script. It starts
// at once unless asked not to, so that a test can lay out files or faults first.
#pragma once

#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include "store/FaultInjection.h"
#include "store/FileAccess.h"
#include "window/Form1.h"
#include "window/Widgets.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace field = window::field;

struct FormFixture {
    enum Start { Started, NotStarted };

    ScratchDir dir;
    ScriptedPrompt prompt;
    QString where; // the collection's directory; none: the scratch directory
    std::unique_ptr<window::Form1> form;
    bool loaded = false;

    // With records, the data file is written first; without, the start seeds a new one.
    explicit FormFixture(const QList<store::CollectionRecord>& records = {}, Start when = Started) {
        if (!records.isEmpty()) {
            writeRecords(records);
            // A few records are a fixture, not a collection to fill up.
            prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        }
        if (when == Started) start();
    }
    explicit FormFixture(Start when) : FormFixture({}, when) {}

    static void writeRecords(const QList<store::CollectionRecord>& records) {
        QByteArray bytes;
        for (const auto& r : records)
            bytes += ScratchDir::recordBytes(r);
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes);
    }

    // Starts the program (again): a new main window runs its startup sequence. The window's
    // place is kept in the scratch directory's own configuration, never the user's.
    bool start() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file(QStringLiteral("config"))));
        form.reset();
        form = std::make_unique<window::Form1>(where.isEmpty() ? dir.path() : where);
        loaded = form->Form_Load();
        // As the window does once it shows: the day's backup is made then.
        if (loaded) {
            emit static_cast<window::ClientArea*>(form->Client())->firstPainted();
            QCoreApplication::sendPostedEvents();
        }
        return loaded;
    }

    void exitProgram() { form->ExitButton->click(); }
    void next() { form->NextRecord->click(); }
    void previous() { form->PreviousRecord->click(); }
    // A click on the name of slot i, which shows its record.
    void clickName(int i) { emit form->lblDisplay[i]->clicked(); }

    const store::Collection& core() const { return form->Collection(); }
    const colours::ColourRegisters& registers() const { return form->Registers(); }

    static QByteArray file() { return ScratchDir::read(QStringLiteral("beanie.ty")); }
    static store::CollectionRecord record(int n) { return ScratchDir::recordAt(file(), n); }

    QLineEdit* box(int i) const { return form->LineBox(i); }

    // Types text into a pane box in place of what it shows, as the user would (an edit, unlike
    // a text set from code).
    void type(int i, const QString& text) const {
        if (i == window::field::Poem) {
            form->Poem()->selectAll();
            form->Poem()->insertPlainText(text);
            return;
        }
        QLineEdit* e = box(i);
        e->selectAll();
        if (text.isEmpty())
            e->del();
        else
            e->insert(text);
    }

    ~FormFixture() {
        form.reset();
        store::faults::Clear();
    }
};
