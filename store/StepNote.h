// The note "beanie.ty.step" beside the collection while a step of many records (an import, a
// merge, their undo) or of the records and the details is being written. Before the step's
// first write, the collection (and, where the step writes them, its details) are kept as they
// were in the backups' folder, and the note names those copies; it goes once the step's last
// write is done. A start that finds it knows the step was cut short, and puts both files back
// from the copies. One "key=value" a line: step (what it was), at (ISO 8601 with its offset),
// collection (the kept copy's name), details (the details' kept copy, "none" when there were no
// details before it; no line when the step does not write them) and keep ("yes" when the copies
// stay after the step, as an import's do).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace store {

inline const QString StepNoteName = QStringLiteral("beanie.ty.step");

struct StepNote {
    QString step; // "import", "price update", "merge", "undo", "redo", "change of the copies"
    QDateTime at;
    QString collection;             // a file of the backups' folder
    std::optional<QString> details; // one too, or "none"; no value: the details are not written
    bool keep = false;
    bool operator==(const StepNote&) const = default;
};
inline const QString NoDetailsBefore = QStringLiteral("none");

QByteArray StepNoteText(const StepNote& note);
// None when the text is no note: a key missing, a time that cannot be read, or a copy named as
// anything but a kept copy's name in the backups' folder ("beanie-before-import-STAMP.ty"),
// so that a note never leads a start to read or write another file.
std::optional<StepNote> ParseStepNote(const QByteArray& text);

// The name of a step's kept copy of the collection (extension ".ty") or its details (".db"):
// "beanie-before-" and the step's name in lower case with dashes, "-" and the stamp.
QString StepCopyBase(const QString& step);
bool IsStepCopyName(const QString& name);

// "The import of January 3, 2027 21:17 was cut short; the collection is as it was before it."
QString CutShortText(const StepNote& note);

} // namespace store
