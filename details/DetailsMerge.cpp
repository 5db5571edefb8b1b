/*
 * Merges two sides' copies, entries and photos row by row, matched by id, against a common base
 * where there is one. ReadSides gathers their rows and the base from the backups, and MergeDetails
 * runs the same template over the three tables, collecting in one result the merged rows, the
 * changes taken and the conflicts. A second, older base makes doubtful whatever the two bases
 * disagree on, and doubt becomes a conflict. DetailsMergeChange then writes the merged rows to a
 * store as differences, and can move it back and forth between the rows before and after.
 */
#include "DetailsMerge.h"
#include "Words.h"

#include "store/Backups.h"
#include "store/Figures.h"
#include "sync/MergeFiles.h"

#include <QFileInfo>

#include <QHash>

namespace details {

namespace {

// A field of a row as the merge compares, tells and takes it.
template <class Row> struct Field {
    // Shown in the merge's lines, and also a key: SameFields finds the deletion flag by the name
    // "deleted".
    QString name;
    std::function<bool(const Row&, const Row&)> same;
    std::function<QString(const Row&)> text;
    std::function<void(Row& to, const Row& from)> take;
};

QString Text(const QString& v) {
    return v;
}
QString Text(const std::optional<QString>& v) {
    return v ? *v : QStringLiteral("none");
}
QString Text(int v) {
    return QString::number(v);
}
QString Text(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("none");
}
QString Text(bool v) {
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}
QString Text(const std::optional<qint64>& cents) {
    // Cents become a decimal amount for the wording: 1250 is passed on as 12.5.
    return cents ? store::Money(double(*cents) / 100.0) : QStringLiteral("none");
}

// Makes the four functions from one member pointer, so that a field is compared, told and taken
// through the same member. The member's type needs == and a Text overload that fits it.
template <class Row, class T> Field<Row> F(const char* name, T Row::*member) {
    return {QString::fromLatin1(name),
            [member](const Row& a, const Row& b) { return a.*member == b.*member; },
            [member](const Row& r) { return Text(r.*member); },
            [member](Row& to, const Row& from) { to.*member = from.*member; }};
}

// "deleted" last: a deletion against an edit of the other fields is a conflict of its own.
const QList<Field<Copy>>& FieldsOf(const Copy*) {
    // The pointer parameter just selects the overload and is never followed, so null will do. A
    // member left out of this list is neither compared nor merged: the merged row silently keeps
    // mine's value. The times and places of change are left out on purpose, as Both settles them
    // itself.
    static const QList<Field<Copy>> fields{F("toy", &Copy::toy),
                                           F("status", &Copy::status),
                                           F("condition", &Copy::condition),
                                           F("hang tag", &Copy::hangTagGen),
                                           F("tush tag", &Copy::tushTagGen),
                                           F("tag protector", &Copy::tagProtector),
                                           F("variation", &Copy::variation),
                                           F("error", &Copy::errorNote),
                                           F("location", &Copy::location),
                                           F("note", &Copy::note),
                                           F("asking", &Copy::askingCents),
                                           F("deleted", &Copy::deleted)};
    return fields;
}
const QList<Field<Entry>>& FieldsOf(const Entry*) {
    static const QList<Field<Entry>> fields{
        F("copy", &Entry::copyId),    F("kind", &Entry::kind),
        F("day", &Entry::day),        F("amount", &Entry::amountCents),
        F("fees", &Entry::feesCents), F("shipping", &Entry::shippingCents),
        F("party", &Entry::party),    F("place", &Entry::place),
        F("source", &Entry::source),  F("note", &Entry::note),
        F("deleted", &Entry::deleted)};
    return fields;
}
const QList<Field<Photo>>& FieldsOf(const Photo*) {
    static const QList<Field<Photo>> fields{
        F("copy", &Photo::copyId),     F("toy", &Photo::toy),
        F("role", &Photo::role),       F("file", &Photo::sha256),
        F("file type", &Photo::ext),   F("width", &Photo::width),
        F("height", &Photo::height),   F("size", &Photo::bytes),
        F("caption", &Photo::caption), F("position", &Photo::position),
        F("deleted", &Photo::deleted)};
    return fields;
}

RowKind KindOf(const Copy*) {
    return RowKind::Copy;
}
RowKind KindOf(const Entry*) {
    return RowKind::Entry;
}
RowKind KindOf(const Photo*) {
    return RowKind::Photo;
}

// Without withDeleted it tells whether anything but the deletion flag differs, which is how Both
// sees an edit apart from a deletion. The row's updatedAt and updatedBy do not count as
// differences.
template <class Row> bool SameFields(const Row& a, const Row& b, bool withDeleted = true) {
    for (const Field<Row>& f : FieldsOf(static_cast<const Row*>(nullptr)))
        if ((withDeleted || f.name != QLatin1String("deleted")) && !f.same(a, b)) return false;
    return true;
}

// The index must have been made from these same rows. The pointer points into the list, so it
// holds as long as the list is not changed.
template <class Row>
const Row* Find(const QHash<QString, qsizetype>& at, const QList<Row>& rows, const QString& id) {
    const auto it = at.find(id);
    return it == at.end() ? nullptr : &rows[*it];
}

// Were an id to occur twice, the later row's position would replace the earlier one's.
template <class Row> QHash<QString, qsizetype> IndexOf(const QList<Row>& rows) {
    QHash<QString, qsizetype> at;
    for (qsizetype k = 0; k < rows.size(); ++k)
        at.insert(rows[k].id, k);
    return at;
}

// The merge of one table's rows.
template <class Row> struct TableMerge {
    // These references are to the caller's objects, so a TableMerge must not outlive the
    // MergeDetails call that made it.
    const std::function<int(const Row&)>& toyOf;
    const std::function<bool(const RowConflict&)>& takeTheirs;
    DetailsMerge& out;
    // The older backup that could be the base as well, and its rows by id.
    const QList<Row>* older = nullptr;
    QHash<QString, qsizetype> olderAt;

    // Whether the two backups that could be the base hold the row's field differently (or
    // one holds the row and the other does not): then which side changed it cannot be told.
    bool Unsure(const Row* base, const QString& id, const Field<Row>* field) const {
        // With a single base there is nothing to disagree with it.
        if (!older) return false;
        const Row* o = Find(olderAt, *older, id);
        // A row missing from both is sure, a row in just one of them is not.
        if (!base || !o) return (base == nullptr) != (o == nullptr);
        // A null field asks about the row's presence alone. With a note of "a" in one base and "b"
        // in the other, the note is unsure while the row's other fields can still be merged.
        return field && !field->same(*base, *o);
    }

    // With no function to ask, each conflict is settled for mine.
    bool Theirs(const RowConflict& c) const { return takeTheirs && takeTheirs(c); }

    void Conflict(const Row& row, const QString& field, const QString& mine,
                  const QString& theirs) {
        out.conflicts << RowConflict{KindOf(&row), row.id, toyOf(row), field, mine, theirs};
    }
    void Take(const Row& row, const QString& field, bool theirs, const QString& before,
              const QString& after) {
        out.takes << RowTake{KindOf(&row), row.id, toyOf(row), field, theirs, before, after};
    }

    // Both sides hold the row: what the merge makes of it.
    Row Both(const Row* base, const Row& mine, const Row& theirs) {
        // Starts from mine, so what follows needs to write only what comes from theirs. On equal
        // times mine's stamp stays.
        Row merged = mine;
        // When each was last changed and where: the later of the two.
        if (theirs.updatedAt > mine.updatedAt) {
            merged.updatedAt = theirs.updatedAt;
            merged.updatedBy = theirs.updatedBy;
        }
        const QList<Field<Row>>& fields = FieldsOf(&mine);
        // One side deleted the row and the other edited it: this is asked once for the whole row,
        // since merging by field would give a deleted row with the other side's edits. If the
        // other side left the row alone, the flag is merged below like any other field.
        if (base && mine.deleted != theirs.deleted && !Unsure(base, mine.id, nullptr)) {
            // A deletion counts only if the base's row was live. Where the base had it deleted and
            // one side restored it, neither of these is true and the fields decide.
            const bool mineDeleted = mine.deleted && !base->deleted;
            const bool theirsDeleted = theirs.deleted && !base->deleted;
            const bool mineEdited = !SameFields(mine, *base, false);
            const bool theirsEdited = !SameFields(theirs, *base, false);
            if ((mineDeleted && theirsEdited) || (theirsDeleted && mineEdited)) {
                const QString edited = QStringLiteral("edited");
                const RowConflict c{KindOf(&mine),
                                    mine.id,
                                    toyOf(mine),
                                    QStringLiteral("row"),
                                    mineDeleted ? QStringLiteral("deleted") : edited,
                                    theirsDeleted ? QStringLiteral("deleted") : edited};
                out.conflicts << c;
                if (Theirs(c)) {
                    // Theirs replaces the whole row here, so the later stamp worked out above is
                    // saved and put back.
                    const QString at = merged.updatedAt, by = merged.updatedBy;
                    merged = theirs;
                    merged.updatedAt = at;
                    merged.updatedBy = by;
                }
                // The row is settled as a whole; going on to the fields would report the same
                // disagreement again.
                return merged;
            }
        }
        for (const Field<Row>& f : fields) {
            // Both sides agree, even if both moved away from the base, so there is nothing to take
            // or tell.
            if (f.same(mine, theirs)) continue;
            // This comes before the comparisons with the base, because with two differing bases a
            // match with one of them does not show which side made the change.
            if (base && Unsure(base, mine.id, &f)) {
                const RowConflict c{KindOf(&mine), mine.id,      toyOf(mine),
                                    f.name,        f.text(mine), f.text(theirs)};
                out.conflicts << c;
                if (Theirs(c)) f.take(merged, theirs);
                continue;
            }
            // Mine is still as the base, so the change is theirs: base 10.00, mine 10.00, theirs
            // 12.00 gives 12.00.
            if (base && f.same(mine, *base)) {
                Take(mine, f.name, true, f.text(*base), f.text(theirs));
                f.take(merged, theirs);
            } else if (base && f.same(theirs, *base)) {
                // The change is mine and already in merged; it is recorded just so that it can be
                // told.
                Take(mine, f.name, false, f.text(*base), f.text(mine));
            } else {
                // Either both sides changed the field, each its own way, or the base has no such
                // row to compare with.
                const RowConflict c{KindOf(&mine), mine.id,      toyOf(mine),
                                    f.name,        f.text(mine), f.text(theirs)};
                out.conflicts << c;
                if (Theirs(c)) f.take(merged, theirs);
            }
        }
        return merged;
    }

    // One side alone holds the row (held is mine's or theirs'): the row as the merge keeps it,
    // or none.
    std::optional<Row> One(bool haveBase, const Row* base, const Row& held, bool theirs) {
        const QString present = QStringLiteral("present"), absent = QStringLiteral("absent");
        // Without a base, or with two that disagree on the row's presence, an addition here cannot
        // be told from a removal there, so it is asked.
        if (!haveBase || Unsure(base, held.id, nullptr)) {
            const RowConflict c{KindOf(&held),
                                held.id,
                                toyOf(held),
                                QStringLiteral("row"),
                                theirs ? absent : present,
                                theirs ? present : absent};
            out.conflicts << c;
            // Kept when the side chosen is the side that holds it. If theirs holds the row and
            // theirs is chosen, it stays; if mine holds it and theirs is chosen, it goes.
            return Theirs(c) == theirs ? std::optional<Row>(held) : std::nullopt;
        }
        if (!base) { // added on that side
            Take(held, QStringLiteral("row"), theirs, absent, QStringLiteral("added"));
            return held;
        }
        // Taken out on the other side (its step of adding undone): gone, unless this side
        // changed it since.
        if (SameFields(held, *base)) {
            // The removal was made by the side that does not hold the row, hence the negated flag.
            Take(held, QStringLiteral("row"), !theirs, present, QStringLiteral("removed"));
            return std::nullopt;
        }
        // The holding side edited a row that the other removed, so neither can win unasked.
        const RowConflict c{KindOf(&held),
                            held.id,
                            toyOf(held),
                            QStringLiteral("row"),
                            theirs ? QStringLiteral("removed") : QStringLiteral("edited"),
                            theirs ? QStringLiteral("edited") : QStringLiteral("removed")};
        out.conflicts << c;
        return Theirs(c) == theirs ? std::optional<Row>(held) : std::nullopt;
    }

    // Mine's rows come first in their own order, then those that theirs alone has, in theirs'
    // order. A null base means that there is none, whereas an empty one says that the base held no
    // rows.
    QList<Row> Merge(const QList<Row>* base, const QList<Row>& mine, const QList<Row>& theirs) {
        const QHash<QString, qsizetype> baseAt =
            base ? IndexOf(*base) : QHash<QString, qsizetype>();
        const QHash<QString, qsizetype> mineAt = IndexOf(mine), theirsAt = IndexOf(theirs);
        QList<Row> result;
        for (const Row& m : mine) {
            const Row* b = base ? Find(baseAt, *base, m.id) : nullptr;
            if (const Row* t = Find(theirsAt, theirs, m.id))
                result << Both(base ? b : nullptr, m, *t);
            else if (const std::optional<Row> kept = One(base != nullptr, b, m, false))
                result << *kept;
        }
        for (const Row& t : theirs) {
            // Rows that both sides hold were merged in the loop above; taking them here would put
            // them in twice.
            if (mineAt.contains(t.id)) continue;
            const Row* b = base ? Find(baseAt, *base, t.id) : nullptr;
            if (const std::optional<Row> kept = One(base != nullptr, b, t, true)) result << *kept;
        }
        return result;
    }
};

const QString& KindName(RowKind kind) {
    static const QString names[]{QStringLiteral("copy"), QStringLiteral("entry"),
                                 QStringLiteral("photo")};
    // Indexed by the enum's value, so the names must stay in RowKind's order.
    return names[int(kind)];
}

} // namespace

DetailsRows RowsOf(const Details& store) {
    return {store.Copies(), store.Entries(), store.Photos()};
}

DetailsMerge MergeDetails(const std::optional<DetailsRows>& base, const DetailsRows& mine,
                          const DetailsRows& theirs,
                          const std::function<bool(const RowConflict&)>& takeTheirs,
                          const std::optional<DetailsRows>& older) {
    DetailsMerge out;
    const std::function<int(const Copy&)> copyToy = [](const Copy& c) { return c.toy; };
    // An entry is of its copy's toy, as either side has the copy.
    QHash<QString, int> toyOfCopy;
    // Mine's copies go in last, so where the sides give a copy different toys, mine's is used.
    for (const QList<Copy>* copies : {&theirs.copies, &mine.copies})
        for (const Copy& c : *copies)
            toyOfCopy.insert(c.id, c.toy);
    const std::function<int(const Entry&)> entryToy = [&](const Entry& e) {
        // An entry whose copy neither side has gets toy 0, the hash's default.
        return toyOfCopy.value(e.copyId);
    };
    const std::function<int(const Photo&)> photoToy = [](const Photo& p) { return p.toy; };
    // The member pointer picks the same list out of mine, theirs and both bases, and the row's
    // type is deduced from it. The three calls share out, so its takes and conflicts run in order
    // of copies, entries and photos.
    const auto table = [&](const auto& toyOf, auto member) {
        using Row = typename std::remove_reference_t<decltype(mine.*member)>::value_type;
        TableMerge<Row> merge{toyOf, takeTheirs, out, nullptr, {}};
        // The older backup serves just to cast doubt on a base, so it is ignored when there is
        // none.
        if (base && older) {
            merge.older = &((*older).*member);
            merge.olderAt = IndexOf(*merge.older);
        }
        return merge.Merge(base ? &((*base).*member) : nullptr, mine.*member, theirs.*member);
    };
    out.result.copies = table(copyToy, &DetailsRows::copies);
    out.result.entries = table(entryToy, &DetailsRows::entries);
    out.result.photos = table(photoToy, &DetailsRows::photos);
    return out;
}

DetailsSides ReadSides(const QString& copyFile, const QString& backupFolder,
                       const QString& detailsFile, const StoreAt& storeAt) {
    DetailsSides sides;
    // This name stands unless a base is found further down.
    sides.baseName = Words::tr("no common backup");
    const std::unique_ptr<Details> copy = storeAt(copyFile);
    if (!copy) {
        sides.failure = Words::tr("its details cannot be read");
        return sides;
    }
    // Ready is required here: an empty set of rows from a file that did not open properly would be
    // merged as if theirs had removed everything.
    if (copy->Open() != OpenState::Ready) {
        sides.failure =
            copy->Error().isEmpty() ? Words::tr("it is no store of details") : copy->Error();
        return sides;
    }
    sides.theirs = RowsOf(*copy);
    const sharing::MergeBaseDays days = sharing::BaseDaysOf(backupFolder, copyFile, detailsFile);
    const auto rowsOn = [&](const std::optional<QDate>& day) -> std::optional<DetailsRows> {
        // No day gives no base, so rows held by one side become conflicts. That differs from the
        // empty rows returned below, against which they count as added.
        if (!day) return std::nullopt;
        const QString file = backupFolder + u'/' + store::DetailsBackupName(*day);
        // A day's backup without details: the collection had none then.
        if (!QFileInfo::exists(file)) return DetailsRows();
        if (const std::unique_ptr<Details> then = storeAt(file);
            then && then->Open() == OpenState::Ready)
            return RowsOf(*then);
        // The day's file exists but could not be opened as a store. Giving empty rows here would
        // wrongly make existing rows look newly added.
        return std::nullopt;
    };
    sharing::RecordsBase named;
    named.day = days.day;
    sides.base = rowsOn(days.day);
    // Having no base is not a failure: theirs is filled in and the merge can go on, with conflicts
    // wherever the sides differ.
    if (!sides.base) return sides;
    sides.older = rowsOn(days.before);
    if (sides.older) named.olderDay = days.before;
    // Named as the toys' base is: the rows themselves are not the toys'.
    named.records = QList<store::CollectionRecord>();
    if (sides.older) named.older = QList<store::CollectionRecord>();
    sides.baseName = named.Name();
    return sides;
}

QString DetailsMergeLine(const RowTake& take, const std::function<QString(int toy)>& name) {
    // A whole row's change needs just its outcome, as in "copy added"; a field's tells both
    // values, as in "copy location shelf → box".
    const QString what = take.field == QLatin1String("row")
                             ? QStringLiteral("%1 %2").arg(KindName(take.kind), take.after)
                             : Words::tr("%1 %2 %3 \u2192 %4")
                                   .arg(KindName(take.kind), take.field, take.before, take.after);
    return QStringLiteral("%1: %2 (%3)")
        .arg(name(take.toy), what, take.theirs ? QStringLiteral("theirs") : QStringLiteral("mine"));
}

QString DetailsConflictValues(const RowConflict& conflict) {
    // The space belongs to the field, so that a conflict over a whole row reads "copy mine
    // deleted, theirs edited" without a gap.
    const QString field =
        conflict.field == QLatin1String("row") ? QString() : u' ' + conflict.field;
    return Words::tr("%1%2 mine %3, theirs %4")
        .arg(KindName(conflict.kind), field, conflict.mine, conflict.theirs);
}

QString DetailsMergeLine(const RowConflict& conflict, const std::function<QString(int toy)>& name) {
    return Words::tr("conflict: %1: %2").arg(name(conflict.toy), DetailsConflictValues(conflict));
}

QExplicitlySharedDataPointer<DetailsMergeChange>
DetailsMergeChange::Write(Details& store, const DetailsRows& result, const QString& text) {
    QExplicitlySharedDataPointer<DetailsMergeChange> made(new DetailsMergeChange(store, text));
    // The rows are read before anything is written, as they are what Put goes back to. If the
    // write fails, the change is dropped and the caller gets null.
    made->before_ = RowsOf(store);
    made->after_ = result;
    if (!made->Move(made->before_, made->after_)) return {};
    return made;
}

bool DetailsMergeChange::Put(bool before) {
    // With before set, the store goes from the merged rows back to the earlier ones; otherwise it
    // goes forward again.
    return before ? Move(after_, before_) : Move(before_, after_);
}

namespace {

// The rows of to that from does not hold as they are.
template <class Row> QList<Row> Changed(const QList<Row>& from, const QList<Row>& to) {
    // Compared with the row's own ==, not by the merge's list of fields. Rows that from has and to
    // lacks are not seen here; Move gets them from IdsNotIn.
    const QHash<QString, qsizetype> at = IndexOf(from);
    QList<Row> changed;
    for (const Row& row : to)
        if (const Row* was = Find(at, from, row.id); !was || !(*was == row)) changed << row;
    return changed;
}

} // namespace

// Writes just the differences, so from must be what the store holds at that moment; rows changed
// in between would not be noticed. Copies and entries go in one write and photos in a second, and
// equal sides write nothing and succeed.
bool DetailsMergeChange::Move(const DetailsRows& from, const DetailsRows& to) {
    const QList<Copy> copies = Changed(from.copies, to.copies);
    const QList<Entry> entries = Changed(from.entries, to.entries);
    const QStringList goneCopies = IdsNotIn(from.copies, to.copies);
    const QStringList goneEntries = IdsNotIn(from.entries, to.entries);
    const bool rows =
        !copies.isEmpty() || !entries.isEmpty() || !goneCopies.isEmpty() || !goneEntries.isEmpty();
    // Nothing has been written yet if this fails, so the photos are not tried and there is nothing
    // to put back.
    if (rows && !store_.Put(copies, entries, goneCopies, goneEntries)) return false;
    const QList<Photo> photos = Changed(from.photos, to.photos);
    const QStringList gonePhotos = IdsNotIn(from.photos, to.photos);
    if (photos.isEmpty() && gonePhotos.isEmpty()) return true;
    if (store_.PutPhotos(photos, gonePhotos)) return true;
    // The photos could not be written: the copies and entries as they were.
    if (rows)
        store_.Put(Changed(to.copies, from.copies), Changed(to.entries, from.entries),
                   IdsNotIn(to.copies, from.copies), IdsNotIn(to.entries, from.entries));
    return false;
}

} // namespace details
