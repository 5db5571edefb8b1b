// The note "beanie.ty.open" beside a collection that a window has open: who has it open, so
// that a second computer sharing the folder through a sync tool (where the lock, which is each
// computer's own, cannot reach) is told before two sides change it apart. One "key=value" a
// line: host, machine (its /etc/machine-id), user, pid, since (ISO 8601 with its offset).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace sharing {

struct OpenedBy {
    QString host, machine, user;
    qint64 pid = 0;
    QDateTime since;
    bool operator==(const OpenedBy&) const = default;
};

QByteArray NoteText(const OpenedBy& note);
// None when the text is no note (a key missing, a time that cannot be read).
std::optional<OpenedBy> ParseNote(const QByteArray& text);

// This computer's machine id (empty where it has none), and the note of this run.
QString MachineId();
OpenedBy ThisRun(const QDateTime& now);

// The note in folder, as its file holds it; none when there is none or it is no note.
std::optional<OpenedBy> ReadOpenNote(const QString& folder);

// Whether note says another computer has the collection open now: another machine, and less
// than a day old. A note of this computer, or an older one, is replaced without a word.
bool OpenElsewhere(const OpenedBy& note, const QString& machine, const QDateTime& now);
// The note beside the data file at dataFile when it says another computer has the collection
// open now; none otherwise.
std::optional<OpenedBy> OpenElsewhereNote(const QString& dataFile);
// "The collection is open on HOST since December 20, 2026 10:10."
QString OpenElsewhereText(const OpenedBy& note);

// Writes the note whole into folder; false when it could not be written.
bool WriteOpenNote(const QString& folder, const OpenedBy& note);
// Removes the note in folder when it is still mine (another run may have written its own
// since).
void RemoveOpenNoteIfMine(const QString& folder, const OpenedBy& mine);

} // namespace sharing
