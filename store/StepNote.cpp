#include "StepNote.h"

#include "Conversions.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace store {

QString StepCopyBase(const QString& step) {
    QString slug;
    for (const QChar c : step.toLower())
        slug += c.isLetter() && c.unicode() < 128 ? c : u'-';
    return QStringLiteral("beanie-before-") + slug;
}

bool IsStepCopyName(const QString& name) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(beanie-before-[a-z]+(-[a-z]+)*-\d{4}-\d{2}-\d{2}-\d{6}(-\d+)?\.(ty|db))")));
    return pattern.match(name).hasMatch();
}

QByteArray StepNoteText(const StepNote& note) {
    QStringList lines{QStringLiteral("step=") + note.step,
                      QStringLiteral("at=") + note.at.toString(Qt::ISODateWithMs),
                      QStringLiteral("collection=") + note.collection};
    if (note.details) lines << QStringLiteral("details=") + *note.details;
    lines << QStringLiteral("keep=") + (note.keep ? QStringLiteral("yes") : QStringLiteral("no"));
    return (lines.join(u'\n') + u'\n').toUtf8();
}

std::optional<StepNote> ParseStepNote(const QByteArray& text) {
    StepNote note;
    QSet<QString> seen;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (seen.contains(key)) continue; // a key's first value is the note's
        seen.insert(key);
        if (key == u"step")
            note.step = value;
        else if (key == u"at")
            note.at = QDateTime::fromString(value, Qt::ISODateWithMs);
        else if (key == u"collection")
            note.collection = value;
        else if (key == u"details")
            note.details = value;
        else if (key == u"keep")
            note.keep = value == u"yes";
    }
    const bool copies = IsStepCopyName(note.collection) && note.collection.endsWith(u".ty") &&
                        (!note.details || *note.details == NoDetailsBefore ||
                         (IsStepCopyName(*note.details) && note.details->endsWith(u".db")));
    if (note.step.isEmpty() || !note.at.isValid() || !copies) return std::nullopt;
    return note;
}

QString CutShortText(const StepNote& note) {
    QString step = note.step;
    // A name that is not the program's own is told as what it is: a step.
    if (step.size() > 40 || step.contains(u'\n')) step = QStringLiteral("step");
    return QStringLiteral("The %1 of %2 was cut short; the collection is as it was before it.")
        .arg(step, ReferenceLocale().toString(note.at, QStringLiteral("MMMM d, yyyy HH:mm")));
}

} // namespace store
