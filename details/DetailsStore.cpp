#include "DetailsStore.h"
#include "Words.h"

#include "store/Backups.h"
#include "store/Clock.h"
#include "store/FaultInjection.h"
#include "store/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>
#include <QUuid>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <type_traits>

namespace details {

namespace {

// The file's format: these statements make a store of version 1.
constexpr const char* FirstSchema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE copy(id TEXT PRIMARY KEY,
  toy INTEGER NOT NULL CHECK (toy BETWEEN 1 AND 137),
  status TEXT NOT NULL DEFAULT 'kept'
    CHECK (status IN ('kept','for trade','for sale','sold','given away','lost')),
  condition TEXT, hang_tag_gen INTEGER, tush_tag_gen INTEGER,
  tag_protector INTEGER NOT NULL DEFAULT 0, variation TEXT, error_note TEXT, location TEXT,
  note TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, updated_by TEXT NOT NULL,
  deleted INTEGER NOT NULL DEFAULT 0, asking_cents INTEGER);
CREATE TABLE txn(id TEXT PRIMARY KEY, copy_id TEXT NOT NULL REFERENCES copy(id),
  kind TEXT NOT NULL
    CHECK (kind IN ('bought','sold','valued','traded in','traded out','gift')),
  day TEXT, amount_cents INTEGER, fees_cents INTEGER, shipping_cents INTEGER, party TEXT,
  place TEXT, source TEXT, note TEXT, updated_at TEXT NOT NULL, updated_by TEXT NOT NULL,
  deleted INTEGER NOT NULL DEFAULT 0);
CREATE TABLE photo(id TEXT PRIMARY KEY, copy_id TEXT REFERENCES copy(id),
  toy INTEGER NOT NULL, role TEXT NOT NULL, sha256 TEXT NOT NULL, ext TEXT NOT NULL,
  width INTEGER, height INTEGER, bytes INTEGER, caption TEXT, position INTEGER,
  updated_at TEXT NOT NULL, updated_by TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0);
)";

// The order here is shared by CopyAt, which reads columns from 0, BindCopy, which binds parameters
// from 1, and InsertCopy's placeholders. So condition is column 3 when read and parameter 4 when
// bound; a new column must be added in all of them.
constexpr const char* CopyColumns =
    "id, toy, status, condition, hang_tag_gen, tush_tag_gen, tag_protector, variation, "
    "error_note, location, note, created_at, updated_at, updated_by, deleted, asking_cents";
// The same pact holds with EntryAt, BindEntry and InsertEntry, over 14 columns.
constexpr const char* EntryColumns =
    "id, copy_id, kind, day, amount_cents, fees_cents, shipping_cents, party, place, source, "
    "note, updated_at, updated_by, deleted";
// Shared in the same way by PhotoAt, BindPhoto and InsertPhoto, whose update list names the
// columns once more.
constexpr const char* PhotoColumns =
    "id, copy_id, toy, role, sha256, ext, width, height, bytes, caption, position, updated_at, "
    "updated_by, deleted";

// A prepared statement, finalized at the end of its scope; its values are bound, never
// written into the statement's text.
struct Statement {
    // Stays null when the SQL cannot be prepared, which is what the bool conversion reports;
    // finalizing null does nothing.
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const QString& sql) {
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    }
    ~Statement() { sqlite3_finalize(s); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

void Bind(sqlite3_stmt* s, int i, const QString& v) {
    const QByteArray utf8 = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone when this
    // function returns.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}
// An absent value is stored as NULL, and an empty string as empty text, so the two stay distinct
// when read back.
void Bind(sqlite3_stmt* s, int i, const std::optional<QString>& v) {
    if (v)
        Bind(s, i, *v);
    else
        sqlite3_bind_null(s, i);
}
void Bind(sqlite3_stmt* s, int i, std::optional<qint64> v) {
    if (v)
        sqlite3_bind_int64(s, i, *v);
    else
        sqlite3_bind_null(s, i);
}
// Widened to 64 bits so that one overload does the binding; an absent value stays absent.
void Bind(sqlite3_stmt* s, int i, std::optional<int> v) {
    Bind(s, i, v ? std::optional<qint64>(*v) : std::nullopt);
}
void Bind(sqlite3_stmt* s, int i, qint64 v) {
    sqlite3_bind_int64(s, i, v);
}

// A NULL column comes out as an empty string, so this suits the NOT NULL columns; MaybeText is for
// those where NULL has a meaning.
QString Text(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}
std::optional<QString> MaybeText(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
    return Text(s, i);
}
// The type is tested first because SQLite reads a NULL column as the number 0, which would turn an
// unknown amount into a free one.
std::optional<qint64> MaybeNumber(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(s, i);
}
std::optional<int> MaybeInt(sqlite3_stmt* s, int i) {
    const auto n = MaybeNumber(s, i);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// The statement must be standing on a row and must have selected CopyColumns in their order.
Copy CopyAt(sqlite3_stmt* s) {
    Copy c;
    c.id = Text(s, 0);
    c.toy = sqlite3_column_int(s, 1);
    c.status = Text(s, 2);
    c.condition = MaybeText(s, 3);
    c.hangTagGen = MaybeInt(s, 4);
    c.tushTagGen = MaybeInt(s, 5);
    // Flags are stored as integers; anything but 0 reads as true.
    c.tagProtector = sqlite3_column_int(s, 6) != 0;
    c.variation = MaybeText(s, 7);
    c.errorNote = MaybeText(s, 8);
    c.location = MaybeText(s, 9);
    c.note = MaybeText(s, 10);
    c.createdAt = Text(s, 11);
    c.updatedAt = Text(s, 12);
    c.updatedBy = Text(s, 13);
    c.deleted = sqlite3_column_int(s, 14) != 0;
    c.askingCents = MaybeNumber(s, 15);
    return c;
}

Entry EntryAt(sqlite3_stmt* s) {
    Entry e;
    e.id = Text(s, 0);
    e.copyId = Text(s, 1);
    e.kind = Text(s, 2);
    e.day = MaybeText(s, 3);
    e.amountCents = MaybeNumber(s, 4);
    e.feesCents = MaybeNumber(s, 5);
    e.shippingCents = MaybeNumber(s, 6);
    e.party = MaybeText(s, 7);
    e.place = MaybeText(s, 8);
    e.source = MaybeText(s, 9);
    e.note = MaybeText(s, 10);
    e.updatedAt = Text(s, 11);
    e.updatedBy = Text(s, 12);
    e.deleted = sqlite3_column_int(s, 13) != 0;
    return e;
}

Photo PhotoAt(sqlite3_stmt* s) {
    Photo p;
    p.id = Text(s, 0);
    p.copyId = MaybeText(s, 1);
    p.toy = sqlite3_column_int(s, 2);
    p.role = Text(s, 3);
    p.sha256 = Text(s, 4);
    p.ext = Text(s, 5);
    p.width = MaybeInt(s, 6);
    p.height = MaybeInt(s, 7);
    p.bytes = MaybeNumber(s, 8);
    p.caption = MaybeText(s, 9);
    p.position = MaybeInt(s, 10);
    p.updatedAt = Text(s, 11);
    p.updatedBy = Text(s, 12);
    p.deleted = sqlite3_column_int(s, 13) != 0;
    return p;
}

// Parameters are one higher than PhotoAt's columns: toy is read from column 2 and bound as 3.
void BindPhoto(sqlite3_stmt* s, const Photo& p) {
    Bind(s, 1, p.id);
    Bind(s, 2, p.copyId);
    Bind(s, 3, qint64(p.toy));
    Bind(s, 4, p.role);
    Bind(s, 5, p.sha256);
    Bind(s, 6, p.ext);
    Bind(s, 7, p.width);
    Bind(s, 8, p.height);
    Bind(s, 9, p.bytes);
    Bind(s, 10, p.caption);
    Bind(s, 11, p.position);
    Bind(s, 12, p.updatedAt);
    Bind(s, 13, p.updatedBy);
    Bind(s, 14, qint64(p.deleted ? 1 : 0));
}

// EditCopy uses this too, through numbered parameters, so renumbering here must be matched in its
// UPDATE as well as in CopyColumns.
void BindCopy(sqlite3_stmt* s, const Copy& c) {
    Bind(s, 1, c.id);
    Bind(s, 2, qint64(c.toy));
    Bind(s, 3, c.status);
    Bind(s, 4, c.condition);
    Bind(s, 5, c.hangTagGen);
    Bind(s, 6, c.tushTagGen);
    Bind(s, 7, qint64(c.tagProtector ? 1 : 0));
    Bind(s, 8, c.variation);
    Bind(s, 9, c.errorNote);
    Bind(s, 10, c.location);
    Bind(s, 11, c.note);
    Bind(s, 12, c.createdAt);
    Bind(s, 13, c.updatedAt);
    Bind(s, 14, c.updatedBy);
    Bind(s, 15, qint64(c.deleted ? 1 : 0));
    Bind(s, 16, c.askingCents);
}

// EditEntry's numbered parameters rely on these positions too: 1 and 2 find the row there, and 3
// to 13 are its new values.
void BindEntry(sqlite3_stmt* s, const Entry& e) {
    Bind(s, 1, e.id);
    Bind(s, 2, e.copyId);
    Bind(s, 3, e.kind);
    Bind(s, 4, e.day);
    Bind(s, 5, e.amountCents);
    Bind(s, 6, e.feesCents);
    Bind(s, 7, e.shippingCents);
    Bind(s, 8, e.party);
    Bind(s, 9, e.place);
    Bind(s, 10, e.source);
    Bind(s, 11, e.note);
    Bind(s, 12, e.updatedAt);
    Bind(s, 13, e.updatedBy);
    Bind(s, 14, qint64(e.deleted ? 1 : 0));
}

// The statement that adds a row of every column (or, with replace, puts it in place of the row
// of its id).
// The one statement that puts a row of table in: with upsert, a row of the same id is changed
// in place (keeping its place in the order rows were made, and every row that refers to it),
// never taken out and put in again.
QString Insert(const char* table, const char* columns, bool upsert) {
    const QStringList names = QString::fromLatin1(columns).split(QStringLiteral(", "));
    QStringList marks, updates;
    for (const QString& name : names) {
        marks << QStringLiteral("?");
        if (name != u"id") updates << QStringLiteral("%1 = excluded.%1").arg(name);
    }
    QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                      .arg(QLatin1String(table), QLatin1String(columns), marks.join(u','));
    if (upsert) sql += QStringLiteral(" ON CONFLICT(id) DO UPDATE SET ") + updates.join(u',');
    return sql;
}
// Each kind of row, named once: its table, its columns (in the order its Bind numbers them and
// its At reads them), the order it is listed in, the columns an edit may change (numbered as
// its Bind numbers them) and which row an edit may change, and what a missing one is called.
template <typename Row> struct Kind;
template <> struct Kind<Copy> {
    static constexpr const char* table = "copy";
    static constexpr const char* columns = CopyColumns;
    static constexpr const char* order = "created_at, rowid";
    static constexpr const char* edited =
        "toy = ?2, status = ?3, condition = ?4, hang_tag_gen = ?5, tush_tag_gen = ?6, "
        "tag_protector = ?7, variation = ?8, error_note = ?9, location = ?10, note = ?11, "
        "updated_at = ?13, updated_by = ?14, asking_cents = ?16";
    static constexpr const char* editable = "id = ?1 AND deleted = 0";
    static QString Missing() { return Words::tr("there is no such copy"); }
    static Copy At(sqlite3_stmt* s) { return CopyAt(s); }
    static void Bind(sqlite3_stmt* s, const Copy& c) { BindCopy(s, c); }
};
template <> struct Kind<Entry> {
    static constexpr const char* table = "txn";
    static constexpr const char* columns = EntryColumns;
    static constexpr const char* order = "rowid";
    static constexpr const char* edited =
        "kind = ?3, day = ?4, amount_cents = ?5, fees_cents = ?6, shipping_cents = ?7, "
        "party = ?8, place = ?9, source = ?10, note = ?11, updated_at = ?12, updated_by = ?13";
    static constexpr const char* editable = "id = ?1 AND copy_id = ?2 AND deleted = 0";
    static QString Missing() { return Words::tr("there is no such entry"); }
    static Entry At(sqlite3_stmt* s) { return EntryAt(s); }
    static void Bind(sqlite3_stmt* s, const Entry& e) { BindEntry(s, e); }
};
template <> struct Kind<Photo> {
    static constexpr const char* table = "photo";
    static constexpr const char* columns = PhotoColumns;
    static constexpr const char* order = "rowid";
    // The role and the caption alone: a photo's file, and whose photo it is, stay.
    static constexpr const char* edited =
        "role = ?4, caption = ?10, updated_at = ?12, updated_by = ?13";
    static constexpr const char* editable = "id = ?1 AND deleted = 0";
    static QString Missing() { return Words::tr("there is no such photo"); }
    static Photo At(sqlite3_stmt* s) { return PhotoAt(s); }
    static void Bind(sqlite3_stmt* s, const Photo& p) { BindPhoto(s, p); }
};

// The statements over a kind of row.
template <typename Row> QString InsertOf(bool upsert) {
    return Insert(Kind<Row>::table, Kind<Row>::columns, upsert);
}
template <typename Row> QString EditOf() {
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(QLatin1String(Kind<Row>::table), QLatin1String(Kind<Row>::edited),
             QLatin1String(Kind<Row>::editable));
}
template <typename Row> QString DeleteOf() {
    return QStringLiteral("UPDATE %1 SET deleted = 1, updated_at = ?, updated_by = ? WHERE id = ? "
                          "AND deleted = 0")
        .arg(QLatin1String(Kind<Row>::table));
}
template <typename Row> QString TakeOutOf() {
    return QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(Kind<Row>::table));
}

// The rows of a kind that where (bound by bind) picks, in order (the kind's own when none).
template <typename Row>
QList<Row> RowsOf(sqlite3* db, const QString& where, const std::function<void(sqlite3_stmt*)>& bind,
                  const char* order = nullptr) {
    QList<Row> rows;
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(QLatin1String(Kind<Row>::columns), QLatin1String(Kind<Row>::table));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(order ? order : Kind<Row>::order);
    Statement s(db, sql);
    if (!s) return rows;
    if (bind) bind(s.s);
    while (sqlite3_step(s.s) == SQLITE_ROW)
        rows << Kind<Row>::At(s.s);
    return rows;
}

// A statement run once more from its start, with its values cleared.
bool RunAgain(sqlite3_stmt* s) {
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return done;
}

// Indexes of the rows a toy's copies and a copy's entries and photos are looked up by. A
// reader of the same version that does not know them reads the file all the same.
constexpr const char* Indexes = "CREATE INDEX IF NOT EXISTS copy_toy ON copy(toy); "
                                "CREATE INDEX IF NOT EXISTS txn_copy ON txn(copy_id); "
                                "CREATE INDEX IF NOT EXISTS photo_toy ON photo(toy); "
                                "CREATE INDEX IF NOT EXISTS photo_copy ON photo(copy_id);";

// Random ids let computers add rows independently without agreeing on numbers, which matching rows
// by id in a merge depends on.
QString NewId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

Store::Store(QString path, Schema schema)
    : path_(std::move(path)), schema_(std::move(schema)),
      now_([] { return store::Clock().Now().toUTC().toString(Qt::ISODate); }),
      host_(QSysInfo::machineHostName()) {}

// Closing also frees the image given in Load; closing null does nothing.
Store::~Store() {
    sqlite3_close(db_);
}

// Replaces the clock and the host name that are put on changed rows. The function must be
// callable, since Now calls it without a test.
void Store::SetStamp(std::function<QString()> now, QString host) {
    now_ = std::move(now);
    host_ = std::move(host);
}

QString Store::Now() const {
    return now_();
}

bool Store::MakeSchema() {
    char* message = nullptr;
    const QByteArray sql = QByteArray(FirstSchema) + QByteArray(Indexes) +
                           QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = 1;")
                               .arg(ApplicationId)
                               .toUtf8();
    if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = QString::fromUtf8(message);
        sqlite3_free(message);
        return false;
    }
    // The first version's tables, brought up to this one's; nothing earlier to keep.
    if (!Update(1)) return false;
    fileVersion_ = schema_.version;
    Statement meta(db_, QStringLiteral("INSERT INTO meta(key, value) VALUES (?, ?), (?, ?)"));
    Bind(meta.s, 1, QStringLiteral("store_id"));
    Bind(meta.s, 2, NewId());
    Bind(meta.s, 3, QStringLiteral("created_at"));
    Bind(meta.s, 4, Now());
    return sqlite3_step(meta.s) == SQLITE_DONE;
}

namespace {

// Why an SQLite file is cut short (a sync tool's transfer broken off, a disk that filled): it
// ends within a page, or before the pages its header counts. SQLite would read the pages it
// holds and take the rest for empty. Empty for a file that is whole, or that is no SQLite file
// at all (which the open tells otherwise).
QString CutShort(const QByteArray& bytes) {
    if (bytes.size() < 100 || !bytes.startsWith(QByteArray("SQLite format 3", 16))) return {};
    const auto byte = [&](int at) { return quint32(quint8(bytes[at])); };
    const auto word = [&](int at) {
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    };
    const quint32 page = byte(16) << 8 | byte(17);
    const qint64 pageSize = page == 1 ? 65536 : page;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return {};
    // The header's count of pages holds when it was written with the file's last change.
    const quint32 pages = word(28);
    const bool counted = pages > 0 && word(24) == word(92);
    const qint64 whole = counted ? qint64(pages) * pageSize : 0;
    if (bytes.size() % pageSize == 0 && bytes.size() >= whole) return {};
    return Words::tr("it is cut short: %1 of %2 bytes")
        .arg(bytes.size())
        .arg(std::max(whole, (bytes.size() / pageSize + 1) * pageSize));
}

// SQLite's own locks of a database file, as its unix locking takes them: PENDING (a write lock
// of one byte at 1 GiB) and EXCLUSIVE (a write lock of the 510 bytes after the next one). Held
// as open-file-description locks, so that no other close of the file in this process lets them
// go, they keep every SQLite program from beginning or committing a change of the file while
// they are held.
class SqliteLocks {
  public:
    SqliteLocks() = default;
    ~SqliteLocks() {
        if (fd_ >= 0) ::close(fd_);
    }
    SqliteLocks(const SqliteLocks&) = delete;
    SqliteLocks& operator=(const SqliteLocks&) = delete;

    // Takes them on the file at path, waiting up to wait for another program to let go: false
    // when it does not. A file that is not there holds no lock.
    bool Take(const QString& path, std::chrono::milliseconds wait) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        // A file this user may not write: read locks keep others' commits out all the same.
        bool reading = false;
        if (fd_ < 0 && errno == EACCES) {
            fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            reading = true;
        }
        if (fd_ < 0) return true;
        const auto until = std::chrono::steady_clock::now() + wait;
        for (const auto& [start, length] : {std::pair<off_t, off_t>{Pending, 1},
                                            std::pair<off_t, off_t>{SharedFirst, SharedSize}}) {
            struct flock lock {};
            lock.l_type = reading ? F_RDLCK : F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
                if ((errno != EAGAIN && errno != EACCES && errno != EINTR) ||
                    std::chrono::steady_clock::now() >= until)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return true;
    }

  private:
    static constexpr off_t Pending = 0x40000000, SharedFirst = Pending + 2, SharedSize = 510;
    int fd_ = -1;
};

// Whether another program has a change of the SQLite file at path under way, or left one: a
// write-ahead log with frames in it beside it, or a hot journal (one with its header).
bool ChangeUnderWay(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &st) == 0 &&
        st.st_size > 0)
        return true;
    QByteArray journal;
    const int err = store::ReadOrdinaryFile(path + QStringLiteral("-journal"), 28, false, journal);
    return err == 0 && std::any_of(journal.begin(), journal.end(), [](char c) { return c != 0; });
}

} // namespace

OpenState Store::Open() {
    sqlite3_close(db_);
    db_ = nullptr;
    error_.clear();
    failure_ = {};
    written_.clear();
    stamp_.reset();
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Another program's change under way (a write-ahead log with pages in it, a journal that
    // would roll a change back): the file alone is not the details, so they are neither read
    // nor written, and never taken for damaged.
    if (ChangeUnderWay(path_)) {
        error_ = Words::tr("it is open in another program, or was left mid-change by one; "
                           "close it, or open it once with sqlite3, then come back");
        return state_ = OpenState::Unread;
    }
    QByteArray bytes;
    const int err = store::ReadOrdinaryFile(path_, MaxDetailsBytes, true, bytes);
    if (err == ENOENT || (err == 0 && bytes.isEmpty())) {
        // No details yet (or an empty file, as sqlite3 leaves one it made): an empty store in
        // memory, written at its first change.
        if (err == 0) stamp_ = store::StampOf(path_);
        state_ = MakeSchema() ? OpenState::Empty : OpenState::Unread;
        return state_;
    }
    if (err == EFBIG || err == EINVAL) {
        error_ = err == EFBIG ? Words::tr("the file is too large to be the collection's details")
                              : Words::tr("it is not an ordinary file");
        return state_ = OpenState::Damaged;
    }
    if (err) {
        error_ = store::FailureReason(err, 0);
        return state_ = OpenState::Unread;
    }
    stamp_ = store::StampOf(path_);
    if (const QString cut = CutShort(bytes); !cut.isEmpty()) {
        error_ = cut;
        return state_ = OpenState::Damaged;
    }
    // A file in write-ahead-log mode, its log empty, holds the whole database: it is read as one
    // in rollback mode (the header's two version bytes), and so written back.
    if (bytes.size() >= 100 && bytes.startsWith(QByteArray("SQLite format 3", 16)) &&
        bytes[18] == 2 && bytes[19] == 2) {
        bytes[18] = 1;
        bytes[19] = 1;
    }
    if (const int loaded = Load(bytes); loaded != SQLITE_OK) {
        error_ = loaded == SQLITE_NOMEM ? Words::tr("there is not enough memory to read it")
                                        : QString::fromUtf8(sqlite3_errmsg(db_));
        return state_ = loaded == SQLITE_NOMEM ? OpenState::Unread : OpenState::Damaged;
    }
    auto number = [&](const char* pragma, qint64& value) {
        Statement s(db_, QString::fromLatin1(pragma));
        if (!s || sqlite3_step(s.s) != SQLITE_ROW) return false;
        value = sqlite3_column_int64(s.s, 0);
        return true;
    };
    qint64 id = 0, version = 0;
    if (!number("PRAGMA application_id", id) || id != ApplicationId) {
        error_ = Words::tr("it is not a file of Plushkeep's details");
        return state_ = OpenState::Damaged;
    }
    {
        Statement check(db_, QStringLiteral("PRAGMA integrity_check"));
        if (!check || sqlite3_step(check.s) != SQLITE_ROW ||
            Text(check.s, 0) != QLatin1String("ok")) {
            error_ = Words::tr("the database is damaged");
            return state_ = OpenState::Damaged;
        }
    }
    {
        // Triggers and views are never the details' own: one would run (or stand in for a
        // table) in every change the program makes.
        Statement other(db_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN "
                                            "('trigger', 'view')"));
        if (!other || sqlite3_step(other.s) != SQLITE_ROW ||
            sqlite3_column_int64(other.s, 0) != 0) {
            error_ = Words::tr("it holds triggers or views, which Plushkeep's details never "
                               "have");
            return state_ = OpenState::Damaged;
        }
        // Nor anything but tables and their indexes: SQLite reads a table whose kind is written
        // otherwise ("tabLe"), but packing the file anew, as every write does, leaves it out.
        Statement kinds(db_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type NOT "
                                            "IN ('table', 'index')"));
        if (!kinds || sqlite3_step(kinds.s) != SQLITE_ROW ||
            sqlite3_column_int64(kinds.s, 0) != 0) {
            error_ = Words::tr("its tables are not those of Plushkeep's details");
            return state_ = OpenState::Damaged;
        }
    }
    if (!number("PRAGMA user_version", version) || version < 1) {
        error_ = Words::tr("it is not a file of Plushkeep's details");
        return state_ = OpenState::Damaged;
    }
    if (version > schema_.version) {
        // A later version's: shown as far as its tables are known, and never written.
        error_ = Words::tr("it was made by a later version of Plushkeep");
        return state_ = OpenState::Newer;
    }
    for (const QString& sql :
         {QStringLiteral("SELECT %1 FROM copy").arg(QLatin1String(CopyColumns)),
          QStringLiteral("SELECT %1 FROM txn").arg(QLatin1String(EntryColumns)),
          QStringLiteral("SELECT %1 FROM photo").arg(QLatin1String(PhotoColumns)),
          QStringLiteral("SELECT key, value FROM meta")}) {
        Statement s(db_, sql);
        if (!s) {
            error_ = Words::tr("its tables are not those of Plushkeep's details");
            return state_ = OpenState::Damaged;
        }
    }
    written_ = bytes;
    fileVersion_ = version;
    // An earlier version's file, brought up to this one's in memory: it is written in the new
    // format with the next change, a copy of it as it was kept first.
    if (version < schema_.version && !Update(version)) {
        error_ = Words::tr("it could not be brought up to this version's format: %1").arg(error_);
        return state_ = OpenState::Unread;
    }
    // The lookups' indexes, where the file has none yet: in memory, written with the next change.
    sqlite3_exec(db_, Indexes, nullptr, nullptr, nullptr);
    return state_ = OpenState::Ready;
}

bool Store::Update(qint64 from) {
    if (from >= schema_.version) return true;
    if (Run("BEGIN") != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        return false;
    }
    for (const SchemaStep& step : schema_.steps) {
        if (step.from < from || step.from >= schema_.version) continue;
        char* message = nullptr;
        if (sqlite3_exec(db_, step.sql.toUtf8().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            error_ = Words::tr("the step from version %1: %2")
                         .arg(step.from)
                         .arg(QString::fromUtf8(message));
            sqlite3_free(message);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    const QByteArray version =
        QByteArray("PRAGMA user_version = ") + QByteArray::number(schema_.version);
    if (Run(version.constData()) != SQLITE_OK || Run("COMMIT") != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

void Store::Reload() {
    Load(written_);
    const QString kept = error_;
    if (fileVersion_ < schema_.version) Update(fileVersion_);
    error_ = kept;
}

bool Store::KeepEarlierVersion() {
    if (fileVersion_ >= schema_.version || written_.isEmpty()) return true;
    const QFileInfo info(path_);
    const QString base = info.completeBaseName() + QStringLiteral("-v%1").arg(fileVersion_);
    const QString extension = u'.' + info.suffix();
    const QString copy =
        store::DirectoryOf(path_) + u'/' + store::BackupFolderName + u'/' + base + extension;
    // The earliest copy of that version is the one kept.
    if (QFileInfo::exists(copy)) return true;
    // Inside the backups' folder as it is opened, never through a link.
    QString placed;
    const QString why = store::WriteIntoBackups(
        [&](store::DataFile& file) {
            return file.WriteAt(0, written_.constData(), written_.size());
        },
        store::DirectoryOf(path_), QString(), base, QString(), extension, placed);
    if (why.isEmpty()) return true;
    error_ = Words::tr("the details as they were could not be kept in \"%1\" before they "
                       "are written in this version's format (%2)")
                 .arg(copy, why);
    return false;
}

// Replaces the whole content of the open database and serves both Open and Change's way back.
// SQLite refuses this inside a transaction, so Change commits before it can get here.
int Store::Load(const QByteArray& bytes) {
    // SQLite reads a copy of the bytes, in memory; it never sees the file.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    // A request for zero bytes returns null, which for an empty file is no shortage of memory.
    if (!image && !bytes.isEmpty()) return SQLITE_NOMEM;
    if (!bytes.isEmpty()) std::memcpy(image, bytes.constData(), size_t(bytes.size()));
    // FREEONCLOSE hands the image to SQLite, which frees it even when this call fails, so it must
    // come from sqlite3_malloc64 and not be freed here. RESIZEABLE lets the database outgrow the
    // file's size; without it, added rows would soon find no room.
    const int loaded =
        sqlite3_deserialize(db_, "main", image, bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    // This setting belongs to the connection and is not stored in the file, so it has to be made
    // at run time.
    sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return loaded;
}

// An UPDATE that matches no row is a success to SQLite, so the count of changed rows is what tells
// a missing or already deleted id. If the step itself fails, error_ is left empty and Change fills
// in SQLite's message.
bool Store::StepOne(sqlite3_stmt* statement, const QString& missing) {
    if (sqlite3_step(statement) != SQLITE_DONE) return false;
    if (sqlite3_changes(db_) == 1) return true;
    error_ = missing;
    return false;
}

QList<Copy> Store::Copies() const {
    return RowsOf<Copy>(db_, {}, {});
}

QList<Entry> Store::Entries() const {
    return RowsOf<Entry>(db_, {}, {});
}

QList<Copy> Store::CopiesOf(int toy) const {
    return RowsOf<Copy>(db_, QStringLiteral("toy = ? AND deleted = 0"),
                        [toy](sqlite3_stmt* s) { Bind(s, 1, qint64(toy)); });
}

QList<Entry> Store::EntriesOf(const QString& copyId) const {
    return RowsOf<Entry>(
        db_, QStringLiteral("copy_id = ? AND deleted = 0"),
        [&copyId](sqlite3_stmt* s) { Bind(s, 1, copyId); }, "day, rowid");
}

std::optional<Copy> Store::CopyById(const QString& id) const {
    const QList<Copy> found =
        RowsOf<Copy>(db_, QStringLiteral("id = ?"), [&id](sqlite3_stmt* s) { Bind(s, 1, id); });
    return found.isEmpty() ? std::nullopt : std::optional<Copy>(found.first());
}

qint64 Store::CopiesMark() const {
    Statement s(db_, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM copy"));
    return s && sqlite3_step(s.s) == SQLITE_ROW ? sqlite3_column_int64(s.s, 0) : 0;
}

namespace {
// Ids as one bound value, a JSON array that SQLite's json_each reads as a table.
QString IdArray(const QSet<QString>& ids) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(QStringList(ids.begin(), ids.end())))
            .toJson(QJsonDocument::Compact));
}
} // namespace

QList<Copy> Store::CopiesTouched(int toy, const QSet<QString>& ids, qint64 mark) const {
    return RowsOf<Copy>(db_,
                        QStringLiteral("toy = ?1 OR rowid > ?2 OR id IN (SELECT value FROM "
                                       "json_each(?3))"),
                        [&](sqlite3_stmt* s) {
                            Bind(s, 1, qint64(toy));
                            Bind(s, 2, mark);
                            Bind(s, 3, IdArray(ids));
                        });
}

QList<Entry> Store::EntriesOfCopies(const QSet<QString>& copyIds) const {
    if (copyIds.isEmpty()) return {};
    return RowsOf<Entry>(db_, QStringLiteral("copy_id IN (SELECT value FROM json_each(?1))"),
                         [&](sqlite3_stmt* s) { Bind(s, 1, IdArray(copyIds)); });
}

// An unknown key and a failed query both give an empty string.
QString Store::Meta(const QString& key) const {
    Statement s(db_, QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    if (!s) return {};
    Bind(s.s, 1, key);
    return sqlite3_step(s.s) == SQLITE_ROW ? Text(s.s, 0) : QString();
}

namespace {

// A row that names a photo's file, as NamesPhotoFile has it of the row's text: whatever kind of
// value another program stored (SQLite matches no blob against a pattern, and a text's pattern
// ends at a zero byte), its bytes are 64 lower-case hex digits and its kind one of the four.
constexpr const char* NamesAFile =
    "(length(CAST(sha256 AS BLOB)) = 64 AND instr(CAST(sha256 AS BLOB), x'00') = 0 AND "
    "CAST(sha256 AS TEXT) NOT GLOB '*[^0-9a-f]*' AND CAST(ext AS TEXT) IN ('jpg', 'png', "
    "'webp', 'heic'))";

} // namespace

QList<Photo> Store::Photos() const {
    return RowsOf<Photo>(db_, QLatin1String(NamesAFile), {});
}

QList<Photo> Store::PhotosNamingNoFile() const {
    return RowsOf<Photo>(db_, QStringLiteral("NOT ") + QLatin1String(NamesAFile), {});
}

QList<Photo> Store::PhotosOf(int toy, const std::optional<QString>& copyId) const {
    return RowsOf<Photo>(
        db_,
        QStringLiteral("toy = ?1 AND deleted = 0 AND (copy_id = ?2 OR (copy_id IS NULL AND ?2 IS "
                       "NULL)) AND ") +
            QLatin1String(NamesAFile),
        [&](sqlite3_stmt* s) {
            Bind(s, 1, qint64(toy));
            Bind(s, 2, copyId);
        },
        "position, rowid");
}

QByteArray Store::Bytes() const {
    if (store::faults::Check(store::faults::Op::Statement, QStringLiteral("serialize"))) return {};
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    if (!image) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(image), qsizetype(size));
    sqlite3_free(image);
    return bytes;
}

int Store::Run(const char* sql) {
    if (store::faults::Check(store::faults::Op::Statement, QString::fromLatin1(sql)))
        return SQLITE_IOERR;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

bool Store::Write() {
    // From the check that the file is still the one read until the new one is in its place, no
    // other program may commit a change to it: one that has begun one is waited for a while.
    SqliteLocks locks;
    if (!locks.Take(path_, std::chrono::seconds(2))) {
        error_ = Words::tr("\"%1\" is being changed by another program; nothing was "
                           "written, try again in a moment")
                     .arg(path_);
        return false;
    }
    if (ChangeUnderWay(path_)) {
        error_ = Words::tr("\"%1\" is open in another program, or was left mid-change by "
                           "one; close it, or open it once with sqlite3, then come back")
                     .arg(path_);
        return false;
    }
    // Another program (a sync tool, bringing another computer's details) changed the file
    // since this run read or wrote it: that file is never written over. It is kept under a
    // sync tool's name for a conflict copy, which the window offers to merge.
    if (const std::optional<store::FileStamp> now = store::StampOf(path_);
        stamp_ && now && *now != *stamp_) {
        const QFileInfo info(path_);
        const QString aside = info.path() + u'/' + info.completeBaseName() +
                              QStringLiteral(".sync-conflict-") +
                              store::Clock().Now().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                              QStringLiteral("-CHANGED.") + info.suffix();
        if (const int err = store::RenameFile(path_, aside)) {
            failure_ = store::Failure{store::ErrorNumberFromErrno(err, false), err, path_, false};
            return false;
        }
    }
    // Packed first: the new file holds no free pages of what was changed before.
    if (Run("VACUUM") != SQLITE_OK) {
        error_ = Words::tr("the details could not be packed to be written: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }
    const QByteArray bytes = Bytes();
    // Only a whole SQLite file goes over the one there: never nothing, never part of one.
    if (bytes.isEmpty() || !bytes.startsWith(QByteArray("SQLite format 3", 16)) ||
        !CutShort(bytes).isEmpty()) {
        error_ = Words::tr("the details could not be made into a file to write");
        return false;
    }
    struct stat old {};
    const bool existed =
        ::stat(QFile::encodeName(path_).constData(), &old) == 0 && S_ISREG(old.st_mode);
    const store::WriteResult written = store::WriteThroughTemp(
        store::DirectoryOf(path_) + QStringLiteral("/.") + store::NameOf(path_) + u'~', path_,
        [&](store::DataFile& file) {
            const int e = file.WriteAt(0, bytes.constData(), bytes.size());
            if (!e && existed) ::fchmod(file.fd(), old.st_mode & 07777);
            return e;
        });
    failure_ = written.failure;
    // A failed sync of the folder after the rename still leaves the new file in place.
    if (!written.replaced) return false;
    written_ = bytes;
    stamp_ = store::StampOf(path_);
    return true;
}

bool Store::Change(const std::function<bool()>& statements) {
    error_.clear();
    failure_ = {};
    if (!Writable()) {
        error_ = state_ == OpenState::Newer
                     ? Words::tr("the details were made by a later version of Plushkeep")
                     : Words::tr("the details could not be read");
        return false;
    }
    if (Run("BEGIN") != SQLITE_OK) {
        error_ = Words::tr("the details could not be changed: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }
    if (!statements()) {
        if (error_.isEmpty()) error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (Run("COMMIT") != SQLITE_OK) {
        error_ = Words::tr("the details' change could not be made: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Memory as the file holds it, whatever the failed commit left.
        if (!written_.isEmpty()) Reload();
        return false;
    }
    if (!KeepEarlierVersion() || !Write()) {
        // Memory goes back to what the file holds (or, before the first write, to no copies).
        if (written_.isEmpty()) {
            const store::Failure failed = failure_;
            Open();
            failure_ = failed;
        } else {
            Reload();
        }
        return false;
    }
    fileVersion_ = schema_.version;
    state_ = OpenState::Ready;
    return true;
}

template <typename Row> bool Store::AddRow(Row& made, const std::function<bool()>& first) {
    if (made.id.isEmpty()) made.id = NewId();
    made.updatedAt = Now();
    if constexpr (std::is_same_v<Row, Copy>) made.createdAt = made.updatedAt;
    made.updatedBy = host_;
    made.deleted = false;
    return Change([&] {
        if (first && !first()) return false;
        Statement s(db_, InsertOf<Row>(false));
        if (!s) return false;
        Kind<Row>::Bind(s.s, made);
        return sqlite3_step(s.s) == SQLITE_DONE;
    });
}

template <typename Row> bool Store::EditRow(Row& edited) {
    edited.updatedAt = Now();
    edited.updatedBy = host_;
    return Change([&] {
        Statement s(db_, EditOf<Row>());
        if (!s) return false;
        Kind<Row>::Bind(s.s, edited);
        return StepOne(s.s, Kind<Row>::Missing());
    });
}

template <typename Row> bool Store::DeleteRow(const QString& id, const char* alsoOf) {
    const QString now = Now();
    return Change([&] {
        Statement s(db_, DeleteOf<Row>());
        if (!s) return false;
        Bind(s.s, 1, now);
        Bind(s.s, 2, host_);
        Bind(s.s, 3, id);
        if (!StepOne(s.s, Kind<Row>::Missing())) return false;
        if (!alsoOf) return true;
        // The rows that belong to it go with it (a copy's entries).
        Statement also(db_, QStringLiteral("UPDATE %1 SET deleted = 1, updated_at = ?, "
                                           "updated_by = ? WHERE copy_id = ? AND deleted = 0")
                                .arg(QLatin1String(alsoOf)));
        if (!also) return false;
        Bind(also.s, 1, now);
        Bind(also.s, 2, host_);
        Bind(also.s, 3, id);
        return sqlite3_step(also.s) == SQLITE_DONE;
    });
}

template <typename Row> bool Store::PutRows(const QList<Row>& rows, const QStringList& gone) {
    Statement out(db_, TakeOutOf<Row>());
    Statement in(db_, InsertOf<Row>(true));
    if (!out || !in) return false;
    for (const QString& id : gone) {
        Bind(out.s, 1, id);
        if (!RunAgain(out.s)) return false;
    }
    for (const Row& r : rows) {
        Kind<Row>::Bind(in.s, r);
        if (!RunAgain(in.s)) return false;
    }
    return true;
}

bool Store::AddCopy(Copy& copy) {
    Copy made = copy;
    const bool ok = AddRow(made, {});
    if (ok) copy = made;
    return ok;
}

bool Store::EditCopy(Copy& copy) {
    Copy edited = copy;
    const bool ok = EditRow(edited);
    if (ok) copy = *CopyById(copy.id);
    return ok;
}

bool Store::DeleteCopy(const QString& id) {
    return DeleteRow<Copy>(id, Kind<Entry>::table);
}

bool Store::AddEntry(Entry& entry) {
    Entry made = entry;
    const bool ok = AddRow(made, [&] {
        const std::optional<Copy> copy = CopyById(made.copyId);
        if (copy && !copy->deleted) return true;
        error_ = Kind<Copy>::Missing();
        return false;
    });
    if (ok) entry = made;
    return ok;
}

bool Store::EditEntry(Entry& entry) {
    Entry edited = entry;
    const bool ok = EditRow(edited);
    if (ok) entry = edited;
    return ok;
}

bool Store::DeleteEntry(const QString& id) {
    return DeleteRow<Entry>(id);
}

bool Store::AddPhoto(Photo& photo) {
    if (!NamesPhotoFile(photo.sha256, photo.ext)) {
        error_ = Words::tr("the photo names no photo file");
        return false;
    }
    Photo made = photo;
    const bool ok = AddRow(made, [&] {
        if (made.copyId) {
            const std::optional<Copy> copy = CopyById(*made.copyId);
            if (!copy || copy->deleted || copy->toy != made.toy) {
                error_ = Kind<Copy>::Missing();
                return false;
            }
        }
        // Placed last among its copy's (or its toy's) photos.
        Statement last(db_, QStringLiteral("SELECT coalesce(max(position), 0) FROM photo WHERE "
                                           "toy = ?1 AND (copy_id = ?2 OR (copy_id IS NULL AND "
                                           "?2 IS NULL))"));
        if (!last) return false;
        Bind(last.s, 1, qint64(made.toy));
        Bind(last.s, 2, made.copyId);
        if (sqlite3_step(last.s) != SQLITE_ROW) return false;
        made.position = sqlite3_column_int(last.s, 0) + 1;
        return true;
    });
    if (ok) photo = made;
    return ok;
}

bool Store::RemovePhoto(const QString& id) {
    return DeleteRow<Photo>(id);
}

bool Store::EditPhoto(Photo& photo) {
    Photo edited = photo;
    const bool ok = EditRow(edited);
    if (ok) photo = edited;
    return ok;
}

bool Store::PutPhotos(const QList<Photo>& photos, const QStringList& gone) {
    for (const Photo& p : photos)
        if (!NamesPhotoFile(p.sha256, p.ext)) {
            error_ = Words::tr("a photo names no photo file");
            return false;
        }
    return Change([&] { return PutRows(photos, gone); });
}

// Makes the two tables equal to these lists. The lists of rows to go are worked out before Put
// begins its transaction.
bool Store::Restore(const QList<Copy>& copies, const QList<Entry>& entries) {
    // Every row now that is not among them goes.
    return Put(copies, entries, IdsNotIn(Copies(), copies), IdsNotIn(Entries(), entries));
}

bool Store::Put(const QList<Copy>& copies, const QList<Entry>& entries,
                const QStringList& goneCopies, const QStringList& goneEntries) {
    // Entries before their copies when taken out, after them when put in.
    return Change([&] {
        return PutRows<Entry>({}, goneEntries) && PutRows(copies, goneCopies) &&
               PutRows<Entry>(entries, {});
    });
}

} // namespace details
