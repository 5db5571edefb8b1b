// What the details mean, without the file: which copies are owned, what a change asks of a
// toy's tick, what a copy comes to, and a change of copies as a step of the one history.
#include "DetailsStore.h"
#include "Words.h"

#include "store/Files.h"

#include <QSet>

#include <algorithm>

namespace details {

// The status alone decides: sold, given away, lost or an unknown text is not owned. The deleted
// mark is not looked at, so a caller that must leave deleted copies out tests it as well.
bool IsOwned(const Copy& copy) {
    return copy.status == QLatin1String("kept") || copy.status == QLatin1String("for trade") ||
           copy.status == QLatin1String("for sale");
}

// Only a crossing between no owned copy and at least one raises a question, and only when the tick
// disagrees. With got true, selling one of two kept copies asks nothing; selling the second asks
// to untick.
TickQuestion TickQuestionFor(const QList<Copy>& before, const QList<Copy>& after, bool got) {
    auto owned = [](const QList<Copy>& copies) {
        return std::any_of(copies.begin(), copies.end(),
                           [](const Copy& c) { return !c.deleted && IsOwned(c); });
    };
    const bool was = owned(before), is = owned(after);
    if (!was && is && !got) return TickQuestion::Tick;
    if (was && !is && got) return TickQuestion::Untick;
    return TickQuestion::None;
}

QString TickQuestionText(TickQuestion question, const QString& name) {
    switch (question) {
    case TickQuestion::Tick:
        return Words::tr("Tick %1 as got?").arg(name);
    case TickQuestion::Untick:
        return Words::tr("Untick %1?").arg(name);
    case TickQuestion::None:
        break;
    }
    return {};
}

// Deleted entries are grouped too, each list in the order given; a copy without entries has no
// key.
QHash<QString, QList<Entry>> EntriesByCopy(const QList<Entry>& entries) {
    QHash<QString, QList<Entry>> byCopy;
    for (const Entry& e : entries)
        byCopy[e.copyId] << e;
    return byCopy;
}

QHash<int, QList<Photo>> PhotosByToy(const QList<Photo>& photos) {
    QHash<int, QList<Photo>> byToy;
    for (const Photo& p : photos)
        byToy[p.toy] << p;
    return byToy;
}

// The entries may be those of many copies; other copies' and deleted ones are passed over. Bought
// at 500 with 20 fees and 30 shipping gives 550 paid; sold at 1000 with the same costs gives 950.
CopyFigures FiguresOf(const Copy& copy, const QList<Entry>& entries,
                      std::optional<qint64> marketCents) {
    CopyFigures f;
    f.owned = IsOwned(copy);
    const Entry* valued = nullptr;
    for (const Entry& e : entries) {
        if (e.copyId != copy.id || e.deleted) continue;
        const qint64 costs = e.feesCents.value_or(0) + e.shippingCents.value_or(0);
        if (e.kind == QLatin1String("bought")) {
            // Without an amount the fees and shipping are left out too, and paidCents stays empty
            // rather than zero; the day below still counts.
            if (e.amountCents) f.paidCents = f.paidCents.value_or(0) + *e.amountCents + costs;
            if (e.day && (!f.boughtOn || *e.day < *f.boughtOn)) f.boughtOn = e.day;
        } else if (e.kind == QLatin1String("sold")) {
            if (e.amountCents) f.soldForCents = f.soldForCents.value_or(0) + *e.amountCents - costs;
            if (e.day && (!f.soldOn || *e.day > *f.soldOn)) f.soldOn = e.day;
        } else if (e.kind == QLatin1String("valued") && e.amountCents) {
            // The latest by day, then by when it was written.
            auto key = [](const Entry& x) {
                return std::pair(x.day.value_or(QString()), x.updatedAt);
            };
            // An entry without a day sorts before any dated one, and on a full tie the earlier in
            // the list stays.
            if (!valued || key(*valued) < key(e)) valued = &e;
        }
    }
    if (valued) {
        f.valueCents = valued->amountCents;
        f.valuedOn = valued->day;
        f.valued = true;
        f.valuedBy = valued->source;
    } else {
        // The market's figure stands in only when no valued entry has an amount, and may itself be
        // empty.
        f.valueCents = marketCents;
    }
    return f;
}
QExplicitlySharedDataPointer<CopiesChange> CopiesChange::Make(Details& store, int toy,
                                                              const QString& text,
                                                              const std::function<bool()>& change) {
    // The toy's rows alone are read, before and after, whatever the store's size: its copies as
    // they were, and as they are with any that moved from it to another toy and those the
    // change made (of any toy); each with its entries.
    const qint64 mark = store.CopiesMark();
    Rows was;
    was.copies = store.EveryCopyOf(toy);
    QSet<QString> ids;
    for (const Copy& c : was.copies)
        ids.insert(c.id);
    was.entries = store.EntriesOfCopies(ids);
    // The change has already been made when this returns true, so the step starts out done; a null
    // result means there is no step to undo.
    if (!change()) return {};
    QExplicitlySharedDataPointer<CopiesChange> made(new CopiesChange(store, text));
    made->after_.copies = store.CopiesTouched(toy, ids, mark);
    // The earlier ids stay in the set and the new copies' join them, so the entries of both are
    // read.
    for (const Copy& c : made->after_.copies)
        ids.insert(c.id);
    made->after_.entries = store.EntriesOfCopies(ids);
    made->before_ = std::move(was);
    return made;
}

// Rows of the wanted state are written over those there, and rows only the other state has are
// taken out. Undoing an added copy thus removes its row, while undoing a deletion writes the row
// back unmarked.
bool CopiesChange::Put(bool before) {
    const Rows& to = before ? before_ : after_;
    const Rows& from = before ? after_ : before_;
    return store_.Put(to.copies, to.entries, IdsNotIn(from.copies, to.copies),
                      IdsNotIn(from.entries, to.entries));
}

// The store's NamesAFile condition makes the same test in SQL, so the two must change together.
// Upper-case digits fail.
bool NamesPhotoFile(const QString& sha256, const QString& ext) {
    return sha256.size() == 64 &&
           std::all_of(
               sha256.begin(), sha256.end(),
               [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }) &&
           PhotoExtensions.contains(ext);
}

// Nothing is checked here, so NamesPhotoFile must hold first. A hash starting "ab" goes in the
// subfolder "ab".
QString PhotoFileName(const QString& sha256, const QString& ext) {
    return store::PhotoFolderName + u'/' + sha256.left(2) + u'/' + sha256 + u'.' + ext;
}

QExplicitlySharedDataPointer<PhotoChange>
PhotoChange::Make(Details& store, const QString& text,
                  const std::function<bool(QString& id)>& change) {
    // All photos are read beforehand because the id is known only once the change has run: an
    // added photo gets its id then.
    const QList<Photo> was = store.Photos();
    QString id;
    if (!change(id)) return {};
    QExplicitlySharedDataPointer<PhotoChange> made(new PhotoChange(store, text));
    made->id_ = id;
    auto find = [&](const QList<Photo>& photos) -> std::optional<Photo> {
        for (const Photo& p : photos)
            if (p.id == id) return p;
        return std::nullopt;
    };
    // Empty for a photo the change added. A removed one is still listed, marked deleted, so it has
    // both states.
    made->before_ = find(was);
    made->after_ = find(store.Photos());
    return made;
}

// With no row for the wanted state, as when an addition is undone, the photo's row is taken out by
// its id.
bool PhotoChange::Put(bool before) {
    const std::optional<Photo>& to = before ? before_ : after_;
    if (to) return store_.PutPhotos({*to}, {});
    return store_.PutPhotos({}, {id_});
}

// The file is renamed within its own folder. The new path is returned, or an empty one with error
// set when the rename fails; error is left alone on success.
QString MoveAside(const QString& path, const QString& stamp, QString& error) {
    const QString folder = store::DirectoryOf(path);
    const QString aside =
        folder + u'/' +
        store::FreeName(folder, store::DetailsDamagedPrefix, stamp, QStringLiteral(".db"));
    if (const int err = store::RenameFile(path, aside)) {
        error = store::FailureReason(err, 0);
        return {};
    }
    return aside;
}

} // namespace details
