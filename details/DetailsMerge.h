// Two versions of one collection's details made one: this computer's ("mine") and a sync
// tool's conflict copy of them from another computer ("theirs"), against the details' daily
// backup that both grew from ("base"). Rows are matched by id. A field changed on one side only
// is taken from that side; one changed on both sides to different values is a conflict, as is
// a row deleted on one side and edited on the other. When each row was last changed and where
// is not compared: the later of the two is kept. Nothing is read or written here.
#pragma once

#include "details/DetailsStore.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace details {

struct DetailsRows {
    QList<Copy> copies;
    QList<Entry> entries;
    QList<Photo> photos;
    bool operator==(const DetailsRows&) const = default;
};
DetailsRows RowsOf(const Details& store);

enum class RowKind { Copy, Entry, Photo };

// A field of a row changed on one side only: from theirs (taken) or from mine (kept). A row
// one side added or took out is a take of field "row": "added" or "removed".
struct RowTake {
    RowKind kind = RowKind::Copy;
    QString id;
    int toy = 0;   // the toy the row is of (an entry's, through its copy)
    QString field; // "condition", "amount", ...
    bool theirs = false;
    QString before, after;
    bool operator==(const RowTake&) const = default;
};

// A field changed on both sides to different values (or, without a base, that differs); a
// row deleted on one side and edited on the other, or (without a base) on one side only, is a
// conflict of field "row": "deleted" against "edited", "present" against "absent".
struct RowConflict {
    RowKind kind = RowKind::Copy;
    QString id;
    int toy = 0;
    QString field;
    QString mine, theirs;
    bool operator==(const RowConflict&) const = default;
};

struct DetailsMerge {
    DetailsRows result; // mine with every take, each conflict decided
    QList<RowTake> takes;
    QList<RowConflict> conflicts;
};

// Each conflict is decided by takeTheirs (none: mine's kept). Without a base, every difference
// is a conflict. older is the backup before base where either could be the base: a field (or
// a row's being there) that the two hold differently is a conflict wherever mine and theirs
// differ, never taken.
DetailsMerge MergeDetails(const std::optional<DetailsRows>& base, const DetailsRows& mine,
                          const DetailsRows& theirs,
                          const std::function<bool(const RowConflict&)>& takeTheirs = {},
                          const std::optional<DetailsRows>& older = {});

// What a details merge goes by: the conflict copy's rows ("theirs") and those of the details'
// backup of the day the toys' merge would take (the base), each read from a store that
// storeAt makes. failure says why the copy holds no details to merge.
struct DetailsSides {
    DetailsRows theirs;
    std::optional<DetailsRows> base, older;
    QString baseName; // as sharing::RecordsBase names it
    QString failure;
};
using StoreAt = std::function<std::unique_ptr<Details>(const QString& path)>;
DetailsSides ReadSides(const QString& copyFile, const QString& backupFolder,
                       const QString& detailsFile, const StoreAt& storeAt);

// "Ally: copy condition Mint → Near mint (theirs)", "conflict: Ally: entry amount mine $5.00,
// theirs $6.00"; name gives a toy's name by its number.
QString DetailsMergeLine(const RowTake& take, const std::function<QString(int toy)>& name);
QString DetailsMergeLine(const RowConflict& conflict, const std::function<QString(int toy)>& name);
// The conflict's values alone: "entry amount mine $5.00, theirs $6.00".
QString DetailsConflictValues(const RowConflict& conflict);

// The merge written into store (holding mine) as one step named text: the rows that differ put,
// those the merge took out taken out. Null when it could not be written (store's failure says
// why) or when nothing changes.
class DetailsMergeChange : public store::OtherChange {
  public:
    static QExplicitlySharedDataPointer<DetailsMergeChange>
    Write(Details& store, const DetailsRows& result, const QString& text);
    QString Text() const override { return text_; }
    bool Put(bool before) override;

  private:
    DetailsMergeChange(Details& store, QString text) : store_(store), text_(std::move(text)) {}
    bool Move(const DetailsRows& from, const DetailsRows& to);
    Details& store_;
    QString text_;
    DetailsRows before_, after_;
};

} // namespace details
