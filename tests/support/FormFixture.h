// A main window started in a scratch directory, with its message boxes answered by script.
#pragma once

#include "FaultInjection.h"
#include "FileAccess.h"
#include "Form1.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"
#include "Widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

struct FormFixture {
    ScratchDir dir;
    ScriptedPrompt prompt;
    std::unique_ptr<window::Form1> form;
    bool loaded = false;

    // With records, the data file is written first; without, the start seeds a new one.
    explicit FormFixture(const QList<store::CollectionRecord>& records = {}) {
        if (!records.isEmpty())
            writeRecords(records);
        start();
    }

    static void writeRecords(const QList<store::CollectionRecord>& records) {
        QByteArray bytes;
        for (const auto& r : records)
            bytes += ScratchDir::recordBytes(r);
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes);
    }

    bool start() {
        form.reset();
        store::CloseAllFiles();
        store::NewFileFlag = 0;
        form = std::make_unique<window::Form1>();
        loaded = form->Form_Load();
        return loaded;
    }

    void exitProgram() { form->ExitButton->click(); }

    static QByteArray file() { return ScratchDir::read(QStringLiteral("beanie.ty")); }
    static store::CollectionRecord record(int n) { return ScratchDir::recordAt(file(), n); }

    QLineEdit* box(int i) const { return form->LineBox(i); }

    ~FormFixture() {
        form.reset();
        store::CloseAllFiles();
        store::faults::Clear();
    }
};

// A record of the kind the program writes, with a name and the catalogue's colours.
inline store::CollectionRecord Toy(const QString& name, int gotIt = 0, int retired = 0) {
    store::CollectionRecord r;
    r.ItemName.set(name);
    r.Animal.set(QStringLiteral("Bear"));
    r.StyleNumber = 4000;
    r.Birthday = 35052;
    r.GotIt = qint16(gotIt);
    r.RetiredFlag = qint16(retired);
    r.BackColorText.set(QStringLiteral("7208960"));
    r.ForeColorText.set(QStringLiteral("16752640"));
    r.GotItColorText.set(QStringLiteral("65535"));
    r.RetiredColorText.set(QStringLiteral("16711935"));
    return r;
}

inline QList<store::CollectionRecord> Toys(int count) {
    QList<store::CollectionRecord> list;
    for (int n = 1; n <= count; ++n)
        list << Toy(QStringLiteral("Toy %1").arg(n));
    return list;
}
