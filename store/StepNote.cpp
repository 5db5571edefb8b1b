/*
 * Turns a step note into text and back, and makes and checks the names of the copies it points to.
 * ParseStepNote lets a note through only when the names in it pass IsStepCopyName, so that pattern
 * and the names built on StepCopyBase have to change together. CutShortText words a parsed note
 * for the user.
 */
#include "StepNote.h"
#include "Words.h"

#include "Conversions.h"

#include <QRegularExpression>
#include <QStringList>

namespace store {

QString StepCopyBase(const QString& step) {
    QString slug;
    // Anything but an ASCII letter becomes a dash, digits too: "price update" gives
    // "beanie-before-price-update".
    for (const QChar c : step.toLower())
        slug += c.isLetter() && c.unicode() < 128 ? c : u'-';
    return QStringLiteral("beanie-before-") + slug;
}

bool IsStepCopyName(const QString& name) {
    // Single dashes between words are all the pattern takes, so a step name with a digit or two
    // spaces in a row would give a copy name that is refused here. The extra "-2" after the stamp
    // is optional.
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
    const QHash<QString, QString> fields = NoteFields(text);
    StepNote note;
    // A missing key reads as empty text, which the checks below refuse for the step, the time and
    // the collection; a missing keep reads as no.
    note.step = fields.value(QStringLiteral("step"));
    note.at = QDateTime::fromString(fields.value(QStringLiteral("at")), Qt::ISODateWithMs);
    note.collection = fields.value(QStringLiteral("collection"));
    if (const auto d = fields.constFind(QStringLiteral("details")); d != fields.constEnd())
        note.details = *d;
    note.keep = fields.value(QStringLiteral("keep")) == u"yes";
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
    return Words::tr("The %1 of %2 was cut short; the collection is as it was before it.")
        .arg(step, ReferenceLocale().toString(note.at, QStringLiteral("MMMM d, yyyy HH:mm")));
}

} // namespace store
