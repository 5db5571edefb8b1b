// Two versions of one collection made one: the collector's own file ("mine") and the copy a
// sync tool kept from the other computer ("theirs"), against the version both grew from (a
// daily backup, "base"). A field changed on one side only is taken from that side; one changed
// on both sides to different values is a conflict, decided by the collector. Nothing is read
// or written here.
#pragma once

#include "store/CollectionRecord.h"
#include "store/Files.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sharing {

// The fields a merge compares, a record's, and record 1's colour scheme as one.
enum class MergeField {
    Got,
    Retired,
    Name,
    Animal,
    StyleNumber,
    Birthday,
    Paid,
    Market,
    Poem,
    Scheme
};
// As the pane names it ("Market $").
QString MergeFieldName(MergeField field);

// A field changed on one side only: from theirs (taken into the result) or from mine (kept).
struct MergeTake {
    int record = 0; // 1 for the first toy
    MergeField field = MergeField::Got;
    bool theirs = false;
    QString before, after; // the field's value in base and on the side that changed it
    bool operator==(const MergeTake&) const = default;
};

// A field the two sides changed to different values (or, without a base, that differs), or
// that differs between them where the two backups that could be the base differ.
struct MergeConflict {
    // Of such a field, the side that holds the older backup's value while the other holds the
    // base's: a change both had seen, taken back on that side since.
    enum class TakenBack { No, Mine, Theirs };
    int record = 0;
    MergeField field = MergeField::Got;
    QString mine, theirs;
    TakenBack takenBack = TakenBack::No;
    bool operator==(const MergeConflict&) const = default;
};

struct CollectionMerge {
    QList<store::CollectionRecord>
        result; // mine with every take from theirs; conflicts as mine has them
    QList<MergeTake> takes;
    QList<MergeConflict> conflicts;
};

// Fields are compared by value: a tick as stored, texts as their stored characters, prices as
// amounts to the cent, colours as numbers. A record whose field is taken from theirs takes its
// colour fields from theirs too (record 1's are the scheme, a field of its own). mine and
// theirs must hold the same number of records, and base too where there is one; without a
// base, every difference is a conflict. older is the backup before base where either could
// be the base: a field the two backups hold differently is a conflict wherever mine and theirs
// differ, never taken; a field they agree on is merged against them.
CollectionMerge MergeCollections(const std::optional<QList<store::CollectionRecord>>& base,
                                 const QList<store::CollectionRecord>& mine,
                                 const QList<store::CollectionRecord>& theirs,
                                 const std::optional<QList<store::CollectionRecord>>& older = {});

// The merge's result with each conflict decided: from theirs where takeTheirs says so.
QList<store::CollectionRecord> Decided(const CollectionMerge& merge,
                                       const QList<store::CollectionRecord>& theirs,
                                       const std::function<bool(const MergeConflict&)>& takeTheirs);

// The toy of record in records, as a merge names it (its name, else "record N"), and a
// field's value as it is told (texts without their padding).
QString MergeToyName(const QList<store::CollectionRecord>& records, int record);
QString MergeShown(MergeField field, const QString& value);

// A take or a conflict as a line: "Ally: Market $ $10.00 → $12.00 (theirs)",
// "conflict: Ally: Market $ mine $10.00, theirs $12.00", a take-back with "(mine took it back)"
// after it; names are mine's.
QString MergeLine(const MergeTake& take, const QList<store::CollectionRecord>& mine);
QString MergeLine(const MergeConflict& conflict, const QList<store::CollectionRecord>& mine);

// The days of the daily backups to merge against. The day of the changes is the earlier of the
// conflict copy's day and the day the collection itself was last changed; the base is the
// newest backup of that day or before it, and the backup before that one could be the base
// as well: the day's backup may have been made on either computer, before or after the other
// one's changes reached it. None where there is none.
struct MergeBaseDays {
    std::optional<QDate> day;    // the base
    std::optional<QDate> before; // the backup before it
    bool operator==(const MergeBaseDays&) const = default;
};
MergeBaseDays MergeBaseDaysOf(const QList<QDate>& days, const QDate& copyDay, const QDate& mineDay);

} // namespace sharing
