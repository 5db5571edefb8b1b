/*
 * Stands between the copies window and the store of copies and their ledger entries: it turns
 * fields into text and typed text back into fields, opens the store, and runs changes against it.
 * Typed text goes through SetField, which checks it and fills a record; the record is then saved
 * by a callback given to Change, which refuses while ReadOnlyReason has something to say. Open has
 * to run before the real store is there; until then a placeholder holds its place and its path.
 * What goes wrong is handed back as translated text for the caller to show.
 */
#include "CopiesDesk.h"
#include "Words.h"

#include "CopiesReport.h"

#include "store/Conversions.h"
#include "store/Figures.h"
#include "store/Files.h"

#include <QDate>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace details {

namespace {

// Each caption's key is its own among the window's. Untranslated, they name the boxes.
constexpr std::array<const char*, CopyFieldCount> CopyCaptions{
    QT_TRANSLATE_NOOP("details", "&Status"),        QT_TRANSLATE_NOOP("details", "Con&dition"),
    QT_TRANSLATE_NOOP("details", "&Hang tag"),      QT_TRANSLATE_NOOP("details", "&Tush tag"),
    QT_TRANSLATE_NOOP("details", "Tag &protector"), QT_TRANSLATE_NOOP("details", "&Variation"),
    QT_TRANSLATE_NOOP("details", "&Error"),         QT_TRANSLATE_NOOP("details", "&Location"),
    QT_TRANSLATE_NOOP("details", "As&king $"),      QT_TRANSLATE_NOOP("details", "N&ote")};
// Looked up by the number of the EntryField, as CopyCaptions is by CopyField, so the order here
// must follow the enum: a caption out of place would name the wrong box and change its key as
// well.
constexpr std::array<const char*, EntryFieldCount> EntryCaptions{
    QT_TRANSLATE_NOOP("details", "K&ind"),       QT_TRANSLATE_NOOP("details", "Da&y"),
    QT_TRANSLATE_NOOP("details", "A&mount $"),   QT_TRANSLATE_NOOP("details", "&Fees $"),
    QT_TRANSLATE_NOOP("details", "Shippin&g $"), QT_TRANSLATE_NOOP("details", "Party"),
    QT_TRANSLATE_NOOP("details", "Place"),       QT_TRANSLATE_NOOP("details", "So&urce"),
    QT_TRANSLATE_NOOP("details", "Note")};

// A text field: empty is not known.
std::optional<QString> TextOrNone(const QString& text) {
    // Text of nothing but spaces counts as empty, and what is kept has lost the spaces at its
    // ends.
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// The bare decimal an amount has in its edit box, where ReadCents takes it back; MoneyText gives
// the form for lists. An amount not known gives an empty text, which is not the same as an amount
// of 0.
QString Cents(std::optional<qint64> cents) {
    return cents ? store::PlainDecimal(double(*cents) / 100.0) : QString();
}

// Empty text clears the amount and succeeds. On a refusal the amount is left as it was and the
// reason goes into why.
bool ReadCents(const QString& text, std::optional<qint64>& cents, QString& why) {
    if (text.trimmed().isEmpty()) {
        cents.reset();
        return true;
    }
    const auto amount = store::ParsePrice(text.trimmed());
    // The upper bound keeps the cents well inside 64 bits: under 1e11 dollars is under 1e13 cents.
    // Negative amounts are refused too.
    if (!amount || *amount < 0 || *amount >= 1e11) {
        why = Words::tr("type an amount such as 12.50, or leave it empty");
        return false;
    }
    // The store's conversion needs its namespace here: a plain Cents would find the function
    // above, which makes text.
    cents = store::Cents(*amount);
    return true;
}

// Empty and 0 mean different things: empty is a generation not known, while 0 is a tag known to be
// missing, which TagsText then spells out. Whole numbers from 0 to 99 are taken.
bool ReadGeneration(const QString& text, std::optional<int>& gen, QString& why) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        gen.reset();
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || n > 99) {
        why = Words::tr("type the tag's generation (0 for no tag), or leave it empty");
        return false;
    }
    gen = n;
    return true;
}

// The match is exact, capitals included, once the spaces at the ends are gone; the reason for a
// refusal lists the choices.
bool ReadChoice(const QString& text, const QStringList& choices, QString& into, QString& why) {
    const QString t = text.trimmed();
    if (!choices.contains(t)) {
        why = Words::tr("choose one of %1").arg(choices.join(QStringLiteral(", ")));
        return false;
    }
    into = t;
    return true;
}

} // namespace

// The translated caption keeps its ampersand, which Qt reads as the mark of the shortcut letter.
QString CopyFieldCaption(CopyField field) {
    return Words::tr(CopyCaptions[size_t(field)]);
}

QString EntryFieldCaption(EntryField field) {
    return Words::tr(EntryCaptions[size_t(field)]);
}

QStringList CopyListHeadings() {
    return {Words::tr("Copy"), Words::tr("Status"), Words::tr("Condition"),
            Words::tr("Tags"), Words::tr("Paid"),   Words::tr("Value")};
}

QStringList LedgerHeadings() {
    return {Words::tr("Kind"),  Words::tr("Day"),      Words::tr("Amount"),
            Words::tr("Fees"),  Words::tr("Shipping"), Words::tr("Party"),
            Words::tr("Place"), Words::tr("Source"),   Words::tr("Note")};
}

// Made from the untranslated caption, so the key stays the same whatever language the window is
// in. "Con&dition" gives "Condition".
QString CopyFieldKey(CopyField field) {
    return CaptionName(QString::fromLatin1(CopyCaptions[size_t(field)]));
}

QString EntryFieldKey(EntryField field) {
    return CaptionName(QString::fromLatin1(EntryCaptions[size_t(field)]));
}

// Takes out all ampersands, so a doubled one, which Qt would show as a single sign, disappears as
// well.
QString CaptionName(const QString& caption) {
    QString name = caption;
    return name.remove(u'&');
}

QString MoneyText(std::optional<qint64> cents) {
    return cents ? store::Money(double(*cents) / 100.0) : QString();
}

// The text SetField would take for the same field: a value not known becomes empty text, which
// SetField reads back as not known.
QString FieldText(const Copy& copy, CopyField field) {
    auto generation = [](std::optional<int> g) { return g ? QString::number(*g) : QString(); };
    switch (field) {
    case CopyField::Status:
        return copy.status;
    case CopyField::Condition:
        return copy.condition.value_or(QString());
    case CopyField::HangTag:
        return generation(copy.hangTagGen);
    case CopyField::TushTag:
        return generation(copy.tushTagGen);
    case CopyField::TagProtector:
        // Not translated, because SetField compares with these same two words.
        return copy.tagProtector ? QStringLiteral("yes") : QStringLiteral("no");
    case CopyField::Variation:
        return copy.variation.value_or(QString());
    case CopyField::ErrorNote:
        return copy.errorNote.value_or(QString());
    case CopyField::Location:
        return copy.location.value_or(QString());
    case CopyField::Asking:
        return Cents(copy.askingCents);
    case CopyField::Note:
        return copy.note.value_or(QString());
    }
    return {};
}

QString FieldText(const Entry& entry, EntryField field) {
    switch (field) {
    case EntryField::Kind:
        return entry.kind;
    case EntryField::Day:
        return entry.day.value_or(QString());
    case EntryField::Amount:
        return Cents(entry.amountCents);
    case EntryField::Fees:
        return Cents(entry.feesCents);
    case EntryField::Shipping:
        return Cents(entry.shippingCents);
    case EntryField::Party:
        return entry.party.value_or(QString());
    case EntryField::Place:
        return entry.place.value_or(QString());
    case EntryField::Source:
        return entry.source.value_or(QString());
    case EntryField::Note:
        return entry.note.value_or(QString());
    }
    return {};
}

// The new value goes into a working copy that replaces the caller's record when the text was
// accepted, so a refused text leaves the record untouched and fills why.
bool SetField(Copy& copy, CopyField field, const QString& text, QString& why) {
    Copy c = copy;
    bool ok = true;
    switch (field) {
    case CopyField::Status:
        ok = ReadChoice(text, Statuses, c.status, why);
        break;
    case CopyField::Condition:
        c.condition = TextOrNone(text);
        break;
    case CopyField::HangTag:
        ok = ReadGeneration(text, c.hangTagGen, why);
        break;
    case CopyField::TushTag:
        ok = ReadGeneration(text, c.tushTagGen, why);
        break;
    case CopyField::TagProtector: {
        // Capitals are forgiven here, unlike in ReadChoice: "Yes" is taken as yes.
        const QString t = text.trimmed().toLower();
        ok = t == u"yes" || t == u"no";
        if (ok)
            c.tagProtector = t == u"yes";
        else
            why = Words::tr("choose yes or no");
        break;
    }
    case CopyField::Variation:
        c.variation = TextOrNone(text);
        break;
    case CopyField::ErrorNote:
        c.errorNote = TextOrNone(text);
        break;
    case CopyField::Location:
        c.location = TextOrNone(text);
        break;
    case CopyField::Asking:
        ok = ReadCents(text, c.askingCents, why);
        break;
    case CopyField::Note:
        c.note = TextOrNone(text);
        break;
    }
    if (ok) copy = c;
    return ok;
}

bool SetField(Entry& entry, EntryField field, const QString& text, QString& why) {
    Entry e = entry;
    bool ok = true;
    switch (field) {
    case EntryField::Kind:
        ok = ReadChoice(text, EntryKinds, e.kind, why);
        break;
    case EntryField::Day: {
        // Qt's ISO reader can accept a day with a time after it, hence the test for exactly ten
        // characters. The day is written out again from the parsed date, so the stored form is
        // uniform. An impossible day such as 2026-02-30 is invalid and refused.
        const QString t = text.trimmed();
        if (t.isEmpty()) {
            e.day.reset();
        } else if (const QDate d = QDate::fromString(t, Qt::ISODate);
                   d.isValid() && t.size() == 10) {
            e.day = d.toString(Qt::ISODate);
        } else {
            why = Words::tr("type the day as YYYY-MM-DD, such as 2026-12-20, or leave it "
                            "empty");
            ok = false;
        }
        break;
    }
    case EntryField::Amount:
        ok = ReadCents(text, e.amountCents, why);
        break;
    case EntryField::Fees:
        ok = ReadCents(text, e.feesCents, why);
        break;
    case EntryField::Shipping:
        ok = ReadCents(text, e.shippingCents, why);
        break;
    case EntryField::Party:
        e.party = TextOrNone(text);
        break;
    case EntryField::Place:
        e.place = TextOrNone(text);
        break;
    case EntryField::Source:
        e.source = TextOrNone(text);
        break;
    case EntryField::Note:
        e.note = TextOrNone(text);
        break;
    }
    if (ok) entry = e;
    return ok;
}

// Tags of unknown generation are left out. Hang tag 3, tush tag 0 and a protector give "hang 3, no
// tush tag, protector"; a copy with nothing known and no protector gives an empty text.
QString TagsText(const Copy& copy) {
    QStringList parts;
    auto tag = [&parts](const QString& which, std::optional<int> gen) {
        if (!gen) return;
        parts << (*gen == 0 ? Words::tr("no %1 tag").arg(which)
                            : QStringLiteral("%1 %2").arg(which).arg(*gen));
    };
    tag(QStringLiteral("hang"), copy.hangTagGen);
    tag(QStringLiteral("tush"), copy.tushTagGen);
    if (copy.tagProtector) parts << QStringLiteral("protector");
    return parts.join(QStringLiteral(", "));
}

// One cell for each EntryField in the enum's order, which LedgerHeadings must share for the
// columns to line up. Amounts take the list form of MoneyText, not the bare decimal of the edit
// boxes.
QStringList LedgerCells(const Entry& entry) {
    QStringList cells;
    for (int f = 0; f < EntryFieldCount; ++f) {
        const auto field = EntryField(f);
        const bool money = field == EntryField::Amount || field == EntryField::Fees ||
                           field == EntryField::Shipping;
        cells << (money ? MoneyText(field == EntryField::Amount ? entry.amountCents
                                    : field == EntryField::Fees ? entry.feesCents
                                                                : entry.shippingCents)
                        : FieldText(entry, field));
    }
    return cells;
}

// The placeholder means store_ points at something before Open has run, and Open asks it for the
// file's path. Its initialiser reads directory_, so the class must declare directory_ before
// store_.
CopiesDesk::CopiesDesk(const QString& directory, MakeStore make)
    : directory_(directory), make_(std::move(make)),
      store_(std::make_unique<NoDetails>(directory + u'/' + store::DetailsFileName,
                                         Words::tr("the copies have not been read yet"))) {}

// Returns the message to show the user, or an empty text when there is nothing to tell. The stamp
// goes to MoveAside for a damaged file.
QString CopiesDesk::Open(const QString& stamp) {
    if (opened_) return {};
    // Set before anything can fail, so a failed opening is not tried again: later calls return at
    // once with no message.
    opened_ = true;
    const QString file = store::DetailsFileName;
    QString error;
    std::unique_ptr<details::Details> made = make_(store_->path(), error);
    if (!made) {
        // Kept for ReadOnlyReason, so that later changes are refused with the same cause; the
        // placeholder put back below leaves store_ usable.
        unwritable_ = Words::tr("The copies cannot be read: %1.").arg(error);
        store_ = std::make_unique<NoDetails>(store_->path(), error);
        return Words::tr("The copies cannot be shown: %1.\n\nThe checklist works as before.")
            .arg(error);
    }
    store_ = std::move(made);
    switch (store_->Open()) {
    case OpenState::Empty:
    case OpenState::Ready:
        break;
    // No reason is kept in unwritable_ here: ReadOnlyReason recognises this case from the store's
    // state.
    case OpenState::Newer:
        return Words::tr("The copies in \"%1\" were saved by a later version of Plushkeep. "
                         "They are shown here, and cannot be changed until you use that "
                         "version again.")
            .arg(file);
    case OpenState::Unread:
        unwritable_ = Words::tr("\"%1\" cannot be read: %2.").arg(file, store_->Error());
        return Words::tr("The copies cannot be shown: \"%1\" cannot be read (%2).\n\nThe "
                         "checklist works as before; the copies stay as they are until the "
                         "file can be read.")
            .arg(file, store_->Error());
    case OpenState::Damaged: {
        // Taken before the file is moved and the store opened again, since the message at the end
        // still has to tell what was wrong with the old file.
        const QString why = store_->Error();
        const QString aside = MoveAside(store_->path(), stamp, error);
        if (aside.isEmpty()) {
            unwritable_ =
                Words::tr("\"%1\" is damaged and could not be moved aside: %2.").arg(file, error);
            return Words::tr("\"%1\" is damaged (%2), and it could not be moved aside: %3."
                             "\n\nThe checklist works as before; the copies cannot be "
                             "changed until the file is moved.")
                .arg(file, why, error);
        }
        store_->Open(); // no file now: the copies start afresh
        return Words::tr("\"%1\" is damaged (%2). It was moved aside as \"%3\", and the "
                         "checklist works as before; the next copy you add starts a new "
                         "file.")
            .arg(file, why, QFileInfo(aside).fileName());
    }
    }
    return {};
}

// An empty answer means no obstacle was found. The folder is tested anew on each call, so a change
// of its permissions shows at the next one.
QString CopiesDesk::ReadOnlyReason() const {
    if (!opened_) return {};
    if (!unwritable_.isEmpty()) return unwritable_;
    if (store_->State() == OpenState::Newer)
        return Words::tr("These copies were saved by a later version of Plushkeep: they "
                         "cannot be changed here.");
    // The store is written as a new file beside the old one, so its folder must take one.
    // As the program's own writes would be let: by its effective (and file system) user.
    if (::faccessat(AT_FDCWD, QFile::encodeName(directory_).constData(), W_OK, AT_EACCESS) != 0)
        return Words::tr("The folder \"%1\" cannot be written: the copies are shown, and "
                         "cannot be changed.")
            .arg(directory_);
    return {};
}

QList<CopyLine> CopiesDesk::LinesOf(int toy, std::optional<qint64> marketCents) const {
    // The numbers come from the EveryCopyOf list and the rows from CopiesOf, so a copy's number is
    // not simply its place among the rows shown.
    const QMap<QString, int> number = CopyNumbers(store_->EveryCopyOf(toy));
    QList<CopyLine> lines;
    for (const Copy& c : store_->CopiesOf(toy)) {
        const CopyFigures f = FiguresOf(c, store_->EntriesOf(c.id), marketCents);
        // The cells follow the order of CopyListHeadings; the id travels beside them so that a row
        // can be traced to its copy.
        lines.append(
            {c.id,
             {QString::number(number.value(c.id)), c.status, c.condition.value_or(QString()),
              TagsText(c), MoneyText(f.paidCents), MoneyText(f.valueCents)}});
    }
    return lines;
}

// On failure the result carries a reason and no step. On success it carries the step and perhaps a
// tick question; if stepOpen is still true, the step begun on records_ has been left open for the
// caller to end once the question is settled.
CopiesDesk::Made CopiesDesk::Change(int toy, const QString& text, bool got,
                                    const std::function<bool()>& change, bool ownership) {
    Made made;
    if (const QString why = ReadOnlyReason(); !why.isEmpty()) {
        made.failure = why;
        return made;
    }
    // Read before the change runs, because the tick question comes from comparing this list with
    // the one after it.
    const QList<Copy> before = store_->CopiesOf(toy);
    // A toy's first owned copy, or its last: the tick question may follow, and the change and
    // the tick are kept whole.
    const auto owned = std::count_if(before.begin(), before.end(), IsOwned);
    // With the toy ticked, one owned copy may be the last to go; unticked, none owned means the
    // first may be coming. With two owned and the toy ticked, a single removal still leaves one,
    // so no step is opened.
    if (records_ && ownership && (got ? owned == 1 : owned == 0)) {
        if (const QString why = records_->BeginStep(Words::tr("change of the copies"), true, false);
            !why.isEmpty()) {
            made.failure = Words::tr("Nothing was changed: %1.").arg(why);
            return made;
        }
        made.stepOpen = true;
    }
    made.step = CopiesChange::Make(*store_, toy, text, change);
    if (!made.step) {
        // A step left open after a failed change would take in whatever is done next.
        if (made.stepOpen) records_->EndStep();
        made.stepOpen = false;
        made.failure = store_->failure().failed()
                           ? Words::tr("\"%1\" could not be written: %2.")
                                 .arg(store::DetailsFileName, store_->failure().reason())
                           : Words::tr("The copies could not be changed: %1.").arg(store_->Error());
        return made;
    }
    made.question = TickQuestionFor(before, store_->CopiesOf(toy), got);
    // With no question to come, no tick will follow, so the step ends here and not with the
    // caller.
    if (made.stepOpen && made.question == TickQuestion::None) {
        records_->EndStep();
        made.stepOpen = false;
    }
    return made;
}

// Offers the first of the five leading roles that no photo holds; a deleted photo frees its role.
// With the first two taken the third is offered, and with all five taken the answer is "other",
// however many photos have it already.
QString NewPhotoRole(const QList<Photo>& photos) {
    for (const QString& role : PhotoRoles.mid(0, 5))
        if (std::none_of(photos.begin(), photos.end(),
                         [&](const Photo& p) { return !p.deleted && p.role == role; }))
            return role;
    return QStringLiteral("other");
}

// The role alone when the caption is missing or blank, otherwise the two joined, as in "other:
// caption".
QString PhotoAbout(const Photo& photo) {
    const QString caption = photo.caption.value_or(QString()).trimmed();
    return caption.isEmpty() ? photo.role : photo.role + QStringLiteral(": ") + caption;
}

} // namespace details
