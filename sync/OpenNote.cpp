/*
 * Turns a record of who has a collection open into a short text and back, and keeps that text as a
 * note in the collection's folder. ThisRun fills the record, NoteText words it and WriteOpenNote
 * puts it in place; on the way back ReadOpenNote hands the bytes to ParseNote, and
 * OpenElsewhereNote asks OpenElsewhere whether the result matters. Nothing is remembered between
 * calls, so RemoveOpenNoteIfMine reads the note again before it deletes it.
 */
#include "OpenNote.h"
#include "Words.h"

#include "store/Clock.h"
#include "store/Conversions.h"
#include "store/FileAccess.h"
#include "store/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

namespace sharing {

using namespace store;

namespace {

// A field's value on its one line: what the system hands over (a user name, a host name) may
// hold a line break or another control character, which would start a line of its own.
QString OnOneLine(const QString& value) {
    QString line;
    line.reserve(value.size());
    for (const QChar c : value)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
            c != QChar::ParagraphSeparator)
            line += c;
    return line;
}

} // namespace

QByteArray NoteText(const OpenedBy& note) {
    return QStringLiteral("host=%1\nmachine=%2\nuser=%3\npid=%4\nsince=%5\n")
        .arg(OnOneLine(note.host), OnOneLine(note.machine), OnOneLine(note.user))
        .arg(note.pid)
        .arg(note.since.toString(Qt::ISODateWithMs))
        .toUtf8();
}

std::optional<OpenedBy> ParseNote(const QByteArray& text) {
    const QHash<QString, QString> fields = store::NoteFields(text);
    OpenedBy note;
    bool pid = false;
    note.host = fields.value(QStringLiteral("host"));
    note.machine = fields.value(QStringLiteral("machine"));
    note.user = fields.value(QStringLiteral("user"));
    note.pid = fields.value(QStringLiteral("pid")).toLongLong(&pid);
    note.since = QDateTime::fromString(fields.value(QStringLiteral("since")), Qt::ISODateWithMs);
    // The host's key must be there but its value may be empty, which OpenElsewhereText words as
    // "another computer"; a missing machine or user is simply empty.
    if (!fields.contains(QStringLiteral("host")) || !pid || !note.since.isValid())
        return std::nullopt;
    return note;
}

QString MachineId() {
    QFile file(QStringLiteral("/etc/machine-id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(64)).trimmed()
                                          : QString();
}

OpenedBy ThisRun(const QDateTime& now) {
    OpenedBy note;
    note.host = QSysInfo::machineHostName();
    note.machine = MachineId();
    note.user = qEnvironmentVariable("USER");
    note.pid = qint64(::getpid());
    // A local time is written without its offset, and another computer would read it as its own
    // local time; with a fixed offset the text ends in, say, "+01:00".
    note.since = now.toOffsetFromUtc(now.offsetFromUtc());
    return note;
}

std::optional<OpenedBy> ReadOpenNote(const QString& folder) {
    QByteArray bytes;
    if (ReadOrdinaryFile(folder + u'/' + OpenNoteName, 4096, true, bytes) != 0) return std::nullopt;
    return ParseNote(bytes);
}

bool OpenElsewhere(const OpenedBy& note, const QString& machine, const QDateTime& now) {
    if (note.machine == machine) return false;
    // Positive for a note of the past, negative where the other clock runs ahead: 600 and -3600
    // seconds both count as open now, two days (172800) do not.
    const qint64 age = note.since.secsTo(now);
    return age < 24 * 3600 && age > -24 * 3600;
}

std::optional<OpenedBy> OpenElsewhereNote(const QString& dataFile) {
    // Links are resolved, so the note is looked for where the data file really lies.
    std::optional<OpenedBy> note = ReadOpenNote(QFileInfo(dataFile).canonicalPath());
    if (note && OpenElsewhere(*note, MachineId(), Clock().Now())) return note;
    return std::nullopt;
}

QString OpenElsewhereText(const OpenedBy& note) {
    return Words::tr("The collection is open on %1 since %2.")
        .arg(note.host.isEmpty() ? Words::tr("another computer") : note.host,
             ReferenceLocale().toString(note.since, QStringLiteral("MMMM d, yyyy HH:mm")));
}

bool WriteOpenNote(const QString& folder, const OpenedBy& note) {
    // Whole (written under a name of its own, then renamed) but never synced: the note is a
    // word to another computer, and a start after a crash finds this machine's note and
    // replaces it.
    const QString path = folder + u'/' + OpenNoteName;
    // In the same folder, since a rename cannot cross file systems.
    QTemporaryFile made(folder + QStringLiteral("/.beanie.ty.open-XXXXXX"));
    const QByteArray text = NoteText(note);
    if (!made.open() || made.write(text) != text.size() || !made.flush() ||
        !made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther) ||
        ::rename(QFile::encodeName(made.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        return false;
    // Only after the rename: on the failing path above, the destructor still removes the
    // unfinished file.
    made.setAutoRemove(false);
    return true;
}

void RemoveOpenNoteIfMine(const QString& folder, const OpenedBy& mine) {
    // Mine goes through its text and back, so that both sides have lost the same control
    // characters before they are compared.
    if (ReadOpenNote(folder) == ParseNote(NoteText(mine)))
        QFile::remove(folder + u'/' + OpenNoteName);
}

} // namespace sharing
