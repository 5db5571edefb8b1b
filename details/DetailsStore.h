// The collection's details, beside its data file in "beanie-details.db": the copies of each toy
// the collector has (status, condition, tags, where it is kept), each with a ledger of entries
// (bought, sold, valued, traded, given). It is an SQLite database whose tables are the file's
// documented format, so that a collector may open it with the sqlite3 tool.
//
// The file is read whole into memory when opened and written whole as a new file on every
// change, never journaled in place: the collection's folder is often synced between computers,
// and a sync tool must never carry a half-written database or a journal of another computer.
// SQLite itself never opens the file; the program's one writer of whole files writes it.
#pragma once

#include "store/FileAccess.h"
#include "store/Files.h"
#include "store/Session.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace details {

inline constexpr int ApplicationId = 0x504B4454;
inline constexpr int SchemaVersion = 1;

// The file's format by version. A store of an earlier version is brought up to the version of
// the program by its steps, each the statements that make a store of version from one of
// version from + 1, run in memory when it is opened; the file as it was is kept in the
// backups' folder ("beanie-backups/beanie-details-v1.db") before the first write in the new
// format. Version 1 is the first, so there is no step yet.
struct SchemaStep {
    int from = 0;
    QString sql;
};
struct Schema {
    int version = SchemaVersion;
    QList<SchemaStep> steps;
};
// Larger than this, a file is not read as the details of a collection.
inline constexpr qint64 MaxDetailsBytes = store::MaxDetailsFileBytes;

// A copy's status, and an entry's kind, as the file stores them.
inline const QStringList Statuses{QStringLiteral("kept"),       QStringLiteral("for trade"),
                                  QStringLiteral("for sale"),   QStringLiteral("sold"),
                                  QStringLiteral("given away"), QStringLiteral("lost")};
inline const QStringList EntryKinds{QStringLiteral("bought"),     QStringLiteral("sold"),
                                    QStringLiteral("valued"),     QStringLiteral("traded in"),
                                    QStringLiteral("traded out"), QStringLiteral("gift")};

// One copy of a toy. A text or number not known is empty (std::nullopt), never "" or 0.
struct Copy {
    QString id;  // a UUID
    int toy = 0; // the toy's number, 1 to 137, as the CSV numbers them
    QString status = QStringLiteral("kept");
    std::optional<QString> condition;
    std::optional<int> hangTagGen, tushTagGen; // 0: no tag
    bool tagProtector = false;
    std::optional<QString> variation, errorNote, location, note;
    std::optional<qint64> askingCents; // of a copy for sale or trade
    QString createdAt, updatedAt, updatedBy;
    bool deleted = false;
    bool operator==(const Copy&) const = default;
};

// One entry of a copy's ledger. Money is in cents, day YYYY-MM-DD.
struct Entry {
    QString id;
    QString copyId;
    QString kind = QStringLiteral("bought");
    std::optional<QString> day;
    std::optional<qint64> amountCents, feesCents, shippingCents;
    std::optional<QString> party, place, source, note;
    QString updatedAt, updatedBy;
    bool deleted = false;
    bool operator==(const Entry&) const = default;
};

// What a photo shows, as the file stores it.
inline const QStringList PhotoRoles{
    QStringLiteral("toy front"),       QStringLiteral("toy back"), QStringLiteral("hang tag front"),
    QStringLiteral("hang tag inside"), QStringLiteral("tush tag"), QStringLiteral("flaw"),
    QStringLiteral("receipt"),         QStringLiteral("other")};

// A photo of a copy, or (with no copy) of the toy itself. Its picture is the file
// "beanie-photos/XX/SHA256.EXT" beside the details (XX the hash's first two digits), which
// holds the photo's original bytes, is written once and never changed; two photos may name
// one file. Removing a photo marks its row deleted and leaves the file.
struct Photo {
    QString id;
    std::optional<QString> copyId;
    int toy = 0;
    QString role = QStringLiteral("toy front");
    QString sha256; // of the file's bytes, in lower-case hex
    QString ext;    // "jpg", "png", "webp" or "heic"
    std::optional<int> width, height;
    std::optional<qint64> bytes;
    std::optional<QString> caption;
    std::optional<int> position; // its place among its copy's (or toy's) photos
    QString updatedAt, updatedBy;
    bool deleted = false;
    bool operator==(const Photo&) const = default;
};
// The kinds of file a photo is kept as.
inline const QStringList PhotoExtensions{QStringLiteral("jpg"), QStringLiteral("png"),
                                         QStringLiteral("webp"), QStringLiteral("heic")};
// Whether a row names a photo's file: sha256 is 64 lower-case hexadecimal digits and ext one of
// PhotoExtensions. A row that names anything else (a path out of the photos' folder) is no
// photo: it is never read, written, merged or undone, and --check-photos reports it.
bool NamesPhotoFile(const QString& sha256, const QString& ext);
// The photo's file, relative to the folder of the details: "beanie-photos/ab/ab12....jpg".
QString PhotoFileName(const QString& sha256, const QString& ext);
inline QString PhotoFileName(const Photo& photo) {
    return PhotoFileName(photo.sha256, photo.ext);
}

// What a copy comes to, from its live entries.
struct CopyFigures {
    bool owned = false;                 // kept, for trade or for sale
    std::optional<qint64> paidCents;    // bought amounts with their fees and shipping
    std::optional<qint64> soldForCents; // sold amounts less their fees and shipping
    std::optional<QString> boughtOn;    // the earliest bought day
    std::optional<QString> soldOn;      // the latest sold day
    std::optional<qint64> valueCents;   // the latest valuation, else the toy's market price
    std::optional<QString> valuedOn;    // the day of that valuation
    bool valued = false;                // the value is a valuation's, not the market price
    std::optional<QString> valuedBy;    // that valuation's source
};
bool IsOwned(const Copy& copy);

// What a change of a toy's copies asks of its tick: the first owned copy of a toy not got asks
// "Tick NAME as got?"; the last owned copy gone (sold, given away, lost or deleted) from a toy
// got asks "Untick NAME?". before and after are the toy's copies (deleted ones may be among
// them).
enum class TickQuestion { None, Tick, Untick };
TickQuestion TickQuestionFor(const QList<Copy>& before, const QList<Copy>& after, bool got);
QString TickQuestionText(TickQuestion question, const QString& name);
// Rows grouped once for a listing of many copies: entries by the copy they are of, photos by
// their toy.
QHash<QString, QList<Entry>> EntriesByCopy(const QList<Entry>& entries);
QHash<int, QList<Photo>> PhotosByToy(const QList<Photo>& photos);
// entries may hold other copies' entries and deleted ones: only the copy's live ones count.
CopyFigures FiguresOf(const Copy& copy, const QList<Entry>& entries,
                      std::optional<qint64> marketCents);

// How opening a store went.
enum class OpenState {
    Empty,   // no file yet: the first change makes it
    Ready,   // read, and may be written
    Newer,   // made by a later version: shown, never written
    Damaged, // not a details store, or a damaged one: nothing read
    Unread,  // the file could not be read (see error)
};

// The ids of from's rows that to has no row of.
template <typename Row> QStringList IdsNotIn(const QList<Row>& from, const QList<Row>& to) {
    // Each row looked at once: from and to may be every row of a large store.
    QSet<QString> kept;
    kept.reserve(to.size());
    for (const Row& row : to)
        kept.insert(row.id);
    QStringList ids;
    for (const Row& row : from)
        if (!kept.contains(row.id)) ids << row.id;
    return ids;
}

// The details of a collection as the program uses them: what a store holds and the changes it
// takes. The window reaches the store (and SQLite) only through this, from the details'
// module, so that it loads neither before the store is opened.
class Details {
  public:
    virtual ~Details() = default;

    // Reads the file at path() into memory; a missing file gives an empty store.
    virtual OpenState Open() = 0;
    virtual OpenState State() const = 0;
    virtual const QString& path() const = 0;
    // Why the file could not be read or was damaged.
    virtual const QString& Error() const = 0;
    bool Writable() const { return State() == OpenState::Empty || State() == OpenState::Ready; }

    // Every copy and entry, deleted ones included, in the order they were made.
    virtual QList<Copy> Copies() const = 0;
    virtual QList<Entry> Entries() const = 0;
    // The live copies of a toy, and a copy's live entries.
    virtual QList<Copy> CopiesOf(int toy) const = 0;
    virtual QList<Entry> EntriesOf(const QString& copyId) const = 0;
    virtual std::optional<Copy> CopyById(const QString& id) const = 0;
    // The rows a change of a toy's copies may touch, each read through its index, whatever the
    // store's size; deleted ones included. A mark of the copies made so far; the copies of toy,
    // those of ids and those made after mark, in the order they were made; and every entry of
    // the copies of copyIds, in the order they were made.
    virtual qint64 CopiesMark() const = 0;
    virtual QList<Copy> CopiesTouched(int toy, const QSet<QString>& ids, qint64 mark) const = 0;
    virtual QList<Entry> EntriesOfCopies(const QSet<QString>& copyIds) const = 0;
    // Every copy of toy, deleted ones included, in the order they were made.
    QList<Copy> EveryCopyOf(int toy) const {
        return CopiesTouched(toy, {}, std::numeric_limits<qint64>::max());
    }
    virtual QString Meta(const QString& key) const = 0;
    // Every photo, removed ones included, in the order they were added; and the live photos
    // of a copy (or, with none, of the toy itself) in their order.
    // Only rows that name a photo's file (NamesPhotoFile) are photos.
    virtual QList<Photo> Photos() const = 0;
    virtual QList<Photo> PhotosOf(int toy, const std::optional<QString>& copyId) const = 0;
    // The rows of the photo table that name no photo's file, left out of every list.
    virtual QList<Photo> PhotosNamingNoFile() const = 0;

    // Each change is written at once as a new file; on a failure nothing changed, in memory or
    // on disk, and failure() says why. A copy or entry given without an id gets one; its times
    // and updated_by are set here.
    virtual bool AddCopy(Copy& copy) = 0;
    virtual bool EditCopy(Copy& copy) = 0;
    virtual bool DeleteCopy(const QString& id) = 0; // marked deleted, with its entries
    virtual bool AddEntry(Entry& entry) = 0;
    virtual bool EditEntry(Entry& entry) = 0;
    virtual bool DeleteEntry(const QString& id) = 0;
    // The photo's row, placed last among its copy's (or toy's) photos; its file must be in
    // place first.
    virtual bool AddPhoto(Photo& photo) = 0;
    virtual bool RemovePhoto(const QString& id) = 0; // marked deleted; the file stays
    // The photo's role and caption as given; nothing else of it changes.
    virtual bool EditPhoto(Photo& photo) = 0;
    // These photos' rows as given (each in place of the row of its id, or added), and the
    // rows of the gone ids taken out, in one write.
    virtual bool PutPhotos(const QList<Photo>& photos, const QStringList& gone) = 0;
    // The copies and entries as they were before a change (for undo): written whole.
    virtual bool Restore(const QList<Copy>& copies, const QList<Entry>& entries) = 0;
    // These rows as given, in one write: each copy and entry put in place of the row of its
    // id (or added), and the rows of the gone ids taken out of the file.
    virtual bool Put(const QList<Copy>& copies, const QList<Entry>& entries,
                     const QStringList& goneCopies, const QStringList& goneEntries) = 0;
    virtual const store::Failure& failure() const = 0;
};

// The details in an SQLite file: the one implementation of Details.
class Store final : public Details {
  public:
    // An empty store for path, not yet opened, of the program's format (or, for a test of the
    // updating, of schema).
    explicit Store(QString path = {}, Schema schema = {});
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    OpenState Open() override;
    OpenState State() const override { return state_; }
    const QString& path() const override { return path_; }
    const QString& Error() const override { return error_; }

    QList<Copy> Copies() const override;
    QList<Entry> Entries() const override;
    QList<Copy> CopiesOf(int toy) const override;
    QList<Entry> EntriesOf(const QString& copyId) const override;
    std::optional<Copy> CopyById(const QString& id) const override;
    qint64 CopiesMark() const override;
    QList<Copy> CopiesTouched(int toy, const QSet<QString>& ids, qint64 mark) const override;
    QList<Entry> EntriesOfCopies(const QSet<QString>& copyIds) const override;
    QString Meta(const QString& key) const override;
    QList<Photo> Photos() const override;
    QList<Photo> PhotosOf(int toy, const std::optional<QString>& copyId) const override;
    QList<Photo> PhotosNamingNoFile() const override;

    bool AddCopy(Copy& copy) override;
    bool EditCopy(Copy& copy) override;
    bool DeleteCopy(const QString& id) override;
    bool AddEntry(Entry& entry) override;
    bool EditEntry(Entry& entry) override;
    bool DeleteEntry(const QString& id) override;
    bool AddPhoto(Photo& photo) override;
    bool RemovePhoto(const QString& id) override;
    bool EditPhoto(Photo& photo) override;
    bool PutPhotos(const QList<Photo>& photos, const QStringList& gone) override;
    bool Restore(const QList<Copy>& copies, const QList<Entry>& entries) override;
    bool Put(const QList<Copy>& copies, const QList<Entry>& entries, const QStringList& goneCopies,
             const QStringList& goneEntries) override;
    const store::Failure& failure() const override { return failure_; }

    // The file as it would be written now.
    QByteArray Bytes() const;

    // The clock and host the rows are stamped with; tests set them.
    void SetStamp(std::function<QString()> now, QString host);

  private:
    bool Change(const std::function<bool()>& statements);
    // Runs one statement of the store's own (BEGIN, COMMIT, VACUUM): an SQLite result code.
    int Run(const char* sql);
    // Makes the store in memory these bytes of a file: SQLITE_OK, or why not.
    int Load(const QByteArray& bytes);
    // The store in memory brought from version from up to the schema's by its steps; false,
    // with error, when a step fails (memory then as it was).
    bool Update(qint64 from);
    // Memory as the file holds it, brought up to the schema's version.
    void Reload();
    // The file as it was read, kept in the backups' folder before the first write that changes
    // its format; false, with error, when it cannot be.
    bool KeepEarlierVersion();
    // Runs statement, which is to change one row; false, with missing as the error, when it
    // found none.
    bool StepOne(sqlite3_stmt* statement, const QString& missing);
    // The one add, edit, delete and put of every kind of row (a copy, an entry, a photo), each
    // written at once: made is added after first (a check, or what it sets of the row) says
    // so; edited changes what an edit of its kind may; the row of id is marked deleted, with
    // the rows of the table alsoOf that belong to it; rows are put in place of the rows of their
    // ids (or added) and the gone ids taken out, inside a change already begun.
    template <typename Row> bool AddRow(Row& made, const std::function<bool()>& first);
    template <typename Row> bool EditRow(Row& edited);
    template <typename Row> bool DeleteRow(const QString& id, const char* alsoOf = nullptr);
    template <typename Row> bool PutRows(const QList<Row>& rows, const QStringList& gone);
    bool Write();
    bool MakeSchema();
    QString Now() const;

    QString path_;
    Schema schema_;
    qint64 fileVersion_ = 0; // the format of the file as read (0: none read)
    sqlite3* db_ = nullptr;
    OpenState state_ = OpenState::Empty;
    QString error_;
    QByteArray written_; // what the file holds, as last read or written; empty before
    // The file as last read or written: one that differs at the next write was put there by
    // another program.
    std::optional<store::FileStamp> stamp_;
    store::Failure failure_;
    std::function<QString()> now_;
    QString host_;
};

// Details that cannot be had (the module that reads them could not be loaded): no copies, and
// no change taken; Error says why.
class NoDetails final : public Details {
  public:
    NoDetails(QString path, QString why) : path_(std::move(path)), why_(std::move(why)) {}
    OpenState Open() override { return OpenState::Unread; }
    OpenState State() const override { return OpenState::Unread; }
    const QString& path() const override { return path_; }
    const QString& Error() const override { return why_; }
    QList<Copy> Copies() const override { return {}; }
    QList<Entry> Entries() const override { return {}; }
    QList<Copy> CopiesOf(int) const override { return {}; }
    QList<Entry> EntriesOf(const QString&) const override { return {}; }
    std::optional<Copy> CopyById(const QString&) const override { return std::nullopt; }
    qint64 CopiesMark() const override { return 0; }
    QList<Copy> CopiesTouched(int, const QSet<QString>&, qint64) const override { return {}; }
    QList<Entry> EntriesOfCopies(const QSet<QString>&) const override { return {}; }
    QString Meta(const QString&) const override { return {}; }
    QList<Photo> Photos() const override { return {}; }
    QList<Photo> PhotosOf(int, const std::optional<QString>&) const override { return {}; }
    QList<Photo> PhotosNamingNoFile() const override { return {}; }
    bool AddCopy(Copy&) override { return false; }
    bool EditCopy(Copy&) override { return false; }
    bool DeleteCopy(const QString&) override { return false; }
    bool AddEntry(Entry&) override { return false; }
    bool EditEntry(Entry&) override { return false; }
    bool DeleteEntry(const QString&) override { return false; }
    bool AddPhoto(Photo&) override { return false; }
    bool RemovePhoto(const QString&) override { return false; }
    bool EditPhoto(Photo&) override { return false; }
    bool PutPhotos(const QList<Photo>&, const QStringList&) override { return false; }
    bool Restore(const QList<Copy>&, const QList<Entry>&) override { return false; }
    bool Put(const QList<Copy>&, const QList<Entry>&, const QStringList&,
             const QStringList&) override {
        return false;
    }
    const store::Failure& failure() const override { return failure_; }

  private:
    QString path_, why_;
    store::Failure failure_;
};

// A change of some copies as the one history keeps it: those copies and their entries as they
// were and as the change left them, written back exactly. It writes through store, which must
// outlive it.
class CopiesChange : public store::OtherChange {
  public:
    // Makes change on store (calls of the store's own changes) and keeps what it did to the
    // copies of toy (one may move from it to another toy) and to any copy it made, of any toy;
    // null when it failed, the store as it was (its Error and failure say why). A change must
    // not move another toy's copy to toy: that copy's rows as they were are not kept.
    static QExplicitlySharedDataPointer<CopiesChange>
    Make(Details& store, int toy, const QString& text, const std::function<bool()>& change);
    QString Text() const override { return text_; }
    bool Put(bool before) override;

  private:
    struct Rows {
        QList<Copy> copies;
        QList<Entry> entries;
    };
    CopiesChange(Details& store, QString text) : store_(store), text_(std::move(text)) {}
    Details& store_;
    QString text_;
    Rows before_, after_;
};

// The adding, editing or removing of one photo as the one history keeps it: its row as it was
// (none, before it was added) and as the change left it. It writes through store, which must
// outlive it.
class PhotoChange : public store::OtherChange {
  public:
    // Makes change on store and keeps what it did to the photo of id (for an added photo, the
    // id the change gives it); null when it failed, the store as it was.
    static QExplicitlySharedDataPointer<PhotoChange>
    Make(Details& store, const QString& text, const std::function<bool(QString& id)>& change);
    QString Text() const override { return text_; }
    bool Put(bool before) override;
    const QString& id() const { return id_; }

  private:
    PhotoChange(Details& store, QString text) : store_(store), text_(std::move(text)) {}
    Details& store_;
    QString text_, id_;
    std::optional<Photo> before_, after_;
};

// Moves a damaged store aside as "beanie-details-damaged-STAMP.db" in its folder; returns the
// new path, or an empty one (with error) when it could not be moved.
QString MoveAside(const QString& path, const QString& stamp, QString& error);

} // namespace details
