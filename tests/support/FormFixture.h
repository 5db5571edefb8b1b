// A main window in a scratch directory, with its questions answered by script and its day set,
// reached through its page. It starts at once unless asked not to, so that a test can lay out
// files or faults first.
#pragma once

#include "CollectionFixture.h"
#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"
#include "WindowPage.h"

#include "store/FaultInjection.h"
#include "store/FileAccess.h"
#include "window/Form1.h"
#include "window/Interaction.h"
#include "window/Widgets.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

// The window's questions by script, and its print preview and printer: a test that prints says
// what the preview does with the pages (draw them into a PDF, count them).
class ScriptedWindow : public Scripted<window::Interaction> {
  public:
    using Previewer = std::function<void(const window::RenderPages& render, QWidget* parent)>;
    void Preview(const QString&, const QString&, const window::RenderPages& render,
                 const QList<window::print::ExtraAction>& actions, QWidget* parent) override {
        ++previews;
        previewActions = actions;
        if (preview) preview(render, parent);
    }
    void Print(const QString&, const window::RenderPages& render, QWidget* parent) override {
        ++prints;
        if (preview) preview(render, parent);
    }
    Previewer preview;
    QList<window::print::ExtraAction> previewActions;
    int previews = 0, prints = 0;
};

struct FormFixture {
    enum Start { Started, NotStarted };

    ScratchDir dir;
    ScriptedWindow prompt;
    QString where; // the collection's directory; none: the scratch directory
    QDate today = FixtureDay;
    std::unique_ptr<window::Form1> form;
    WindowPage page;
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
        form = std::make_unique<window::Form1>(where.isEmpty() ? dir.path() : where, prompt,
                                               store::Clock::OnDay(today));
        page = WindowPage(form.get());
        loaded = form->Form_Load();
        // As the window does once it shows: the day's backup is made then.
        if (loaded) {
            emit page.Client()->firstPainted();
            QCoreApplication::sendPostedEvents();
        }
        return loaded;
    }

    void exitProgram() { page.ExitButton()->click(); }
    void next() { page.NextRecord()->click(); }
    void previous() { page.PreviousRecord()->click(); }
    // A click on the name of slot i, which shows its record.
    void clickName(int i) { emit page.lblDisplay(i)->clicked(); }

    const store::Collection& core() const { return form->Session().Records(); }
    const store::Session& session() const { return form->Session(); }
    const colours::ColourRegisters& registers() const { return form->Registers(); }

    static QByteArray file() { return ScratchDir::read(QStringLiteral("beanie.ty")); }
    static store::CollectionRecord record(int n) { return ScratchDir::recordAt(file(), n); }

    QLineEdit* box(int i) const { return page.LineBox(i); }

    // Types text into a pane box in place of what it shows, as the user would (an edit, unlike
    // a text set from code).
    void type(int i, const QString& text) const {
        if (i == window::field::Poem) {
            page.Poem()->selectAll();
            page.Poem()->insertPlainText(text);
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
