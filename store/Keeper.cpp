#include "Keeper.h"
#include "Words.h"

#include "Backups.h"
#include "CollectionLock.h"
#include "Conversions.h"
#include "HistoryFile.h"
#include "Messages.h"
#include "Opening.h"
#include "StepNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

QString Beside(const QString& file, const QString& name) {
    return DirectoryOf(file) + u'/' + name;
}

} // namespace

Keeper::Keeper(const QString& directory, Interaction& interaction, Clock clock)
    : directory_(QDir::cleanPath(directory)), interaction_(interaction), clock_(std::move(clock)) {
    collection_.SetGuard(this);
}

Keeper::~Keeper() {
    Close();
}

void Keeper::Close() {
    collection_.Close();
    cut_.Close();
    known_.Clear();
}

void Keeper::Tell(const Message& message) {
    if (!message.text.isEmpty()) interaction_.Tell(message.text, message.title);
}

bool Keeper::Load() {
    Close();
    backupDone_ = false;
    failure_ = OpenFailure{};
    Opened opened = OpenCollectionIn(
        directory_,
        [this](const OpenQuestion& q) {
            const Message m = Ask(q);
            return interaction_.Ask({m.text, m.title, Buttons::YesNo, Icon::Question}) ==
                   Answer::Yes;
        },
        clock_, &interaction_);
    dataDirectory_ = opened.dataDirectory;
    targetPath_ = opened.targetPath;
    if (opened.failure.failed()) {
        failure_ = opened.failure;
        return false;
    }
    CollectionRecord last;
    if (opened.seeded) last = CatalogueRecords()[CatalogueSize - 1];
    collection_.Open(std::move(opened.file), opened.dataFilePath, last);
    // A step cut short by the last run is taken back first, before anything else reads or
    // writes the collection; then what such a run left half-written goes.
    PutBackCutShortStep();
    RemoveStaleTemporaries();
    known_.Read(collection_.File());
    const auto start = collection_.ReadSlotRecords();
    start_ = QList<CollectionRecord>(start.begin(), start.end());
    // The day's first start keeps a copy of the collection as it was, before anything is
    // written to it: the window has it made once it has shown itself, and anything that writes
    // makes it first. A collection just made from the catalogue has nothing worth a backup.
    backupDone_ = opened.seeded;
    if (opened.note) Tell(Describe(*opened.note));
    const qint32 held = collection_.RecordCount();
    if (held > 0 && held < ChecklistSlots) OfferMissingEntries();
    return true;
}

void Keeper::EnsureDailyBackup(Pruning pruning) {
    if (backupDone_ || !collection_.IsOpen()) return;
    // A collection that holds no record yet has nothing worth a backup.
    if (collection_.File().Length() < RecordLength) return;
    backupDone_ = true;
    const BackupOutcome made = MakeDailyBackup(dataDirectory_, collection_.File(), clock_.Today(),
                                               pruning == Pruning::Later ? &pruner_ : nullptr);
    Tell(Describe(made));
}

bool Keeper::Replaced() const {
    return collection_.IsOpen() && !cut_.isOpen() &&
           collection_.File().Compare(collection_.DataFilePath()) == PathState::Replaced;
}

QString Keeper::Adopt(QString& aside) {
    // This run's records first, in a file of their own: nothing of them is lost should the
    // other file not open.
    RecoveryCopy kept;
    if (const QString why = kept.Save(collection_.File(), dataDirectory_, clock_); !why.isEmpty())
        return Words::tr("this run's collection could not be kept first: %1").arg(why);
    // The day's backup stays the one this run made of its own file.
    const bool done = backupDone_;
    recovery_ = RecoveryCopy();
    history_.reset();
    if (!Load())
        return Words::tr("%1 This run's collection is kept in \"%2\".")
            .arg(Describe(failure_).text, kept.Path());
    backupDone_ = done;
    // Out of the collection's folder, beside the merged copies (inside the backups' folder as
    // it is opened: where that cannot be, the copy stays where it was saved).
    aside = kept.Path();
    const QFileInfo saved(kept.Path());
    QString moved;
    if (MoveIntoBackups(kept.Path(), dataDirectory_, MergedFolderName, saved.completeBaseName(),
                        QString(), u'.' + saved.suffix(), moved)
            .isEmpty())
        aside = moved;
    return {};
}

void Keeper::OfferMissingEntries() {
    const qint32 held = collection_.RecordCount();
    const Message question =
        Ask(OpenQuestion{OpenQuestion::Kind::AddMissing, collection_.DataFilePath(), {}, held});
    if (interaction_.Ask({question.text, question.title, Buttons::YesNo, Icon::Question}) !=
        Answer::Yes)
        return;
    EnsureDailyBackup();
    DataFile& file = collection_.File();
    const qint64 length = std::max<qint64>(file.Length(), 0);
    const qint64 whole = length - length % RecordLength;
    const qint32 have = qint32(whole / RecordLength);
    OpenNote note{OpenNote::Kind::MissingNotAdded, collection_.DataFilePath(), {}, {}, {}};
    auto notAdded = [&](const QString& reason) {
        note.reason = reason;
        Tell(Describe(note));
    };
    // The bytes after the last whole record are kept apart first, with the whole file.
    QString keptTail;
    if (whole != length) {
        keptTail = dataDirectory_ + u'/' + FreeName(dataDirectory_, DamagedPrefix, clock_.Stamp());
        const WriteResult copied = WriteThroughTemp(keptTail + u'~', keptTail, [&](DataFile& copy) {
            return file.CopyWithOwner(copy, length);
        });
        if (!copied.replaced) return notAdded(copied.failure.reason());
    }
    const auto catalogue = CatalogueRecords();
    auto appendEntries = [&](DataFile& to) {
        for (qint32 n = have + 1; n <= CatalogueSize; ++n)
            if (const int e = to.WriteRecord(n, catalogue[size_t(n - 1)])) return e;
        return 0;
    };
    if (file.LinkCount() > 1) {
        // A rename would split the file from its other names: it grows in place.
        int e = appendEntries(file);
        if (!e) e = file.Truncate(qint64(CatalogueSize) * RecordLength);
        if (!e) e = file.Sync();
        if (e) return notAdded(file.LastFailure().reason());
        collection_.CountRecords();
        known_.Read(collection_.File());
    } else if (const QString why = RewriteWhole([&](DataFile& to) {
                   int e = file.CopyWithOwner(to, whole);
                   if (!e) e = appendEntries(to);
                   return e;
               });
               !why.isEmpty()) {
        return notAdded(why);
    }
    if (!keptTail.isEmpty()) {
        note.kind = OpenNote::Kind::MissingAddedTailKept;
        note.detail = keptTail;
        Tell(Describe(note));
    }
}

QString Keeper::RewriteWhole(const std::function<int(DataFile& file)>& fill) {
    LockTaken lock;
    DataFile made;
    const WriteResult written = WriteThroughTemp(
        Beside(targetPath_, TempFileName), targetPath_,
        [&](DataFile& to) {
            // Locked before it takes the data file's place, as the exit's new file is.
            if (!(lock = LockCollection(to)).taken()) return int(PathFileAccessError);
            return fill(to);
        },
        &made, &interaction_);
    if (written.replaced) {
        collection_.Replace(std::move(made)); // and the old file, with its lock, is let go
        collection_.CountRecords();
        known_.Read(collection_.File());
        return {};
    }
    if (!lock.taken()) return FailureReason(lock.error, 0);
    return written.failure.reason();
}

WriteGuard::Whole Keeper::WriteWhole(const QList<RecordChange>& changes, QString& why) {
    NoticeCut(collection_.File().Length());
    EnsureDailyBackup();
    // A file taken from the program, or cut short under it, or one with other names, is
    // written in place as any record is (and so kept in the recovery copy where it must be).
    if (cut_.isOpen() || !StillOurs() || collection_.File().LinkCount() > 1) return Whole::NotMade;
    const DataFile& file = collection_.File();
    const qint64 length = std::max<qint64>(file.Length(), 0);
    why = RewriteWhole([&](DataFile& to) {
        int e = file.CopyWithOwner(to, length);
        for (const RecordChange& c : changes)
            if (!e) e = to.WriteRecordBytes(c.record, c.after);
        return e;
    });
    return why.isEmpty() ? Whole::Written : Whole::Failed;
}

namespace {

// Syncs the folder, so that a name made or removed in it lasts.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString Keeper::BeginStep(const QString& step, bool details, bool keep) {
    if (step_) {
        ++step_->depth; // within a step begun already (a failed step's putting back)
        return {};
    }
    if (!collection_.IsOpen()) return Words::tr("no collection is open");
    EnsureDailyBackup();
    OpenStep open;
    open.keep = keep;
    open.depth = 1;
    StepNote note;
    note.step = step;
    const QDateTime now = clock_.Now();
    note.at = now.toOffsetFromUtc(now.offsetFromUtc());
    note.keep = keep;
    const QString stamp = clock_.Stamp(), base = StepCopyBase(step);
    const auto dropCopies = [&] {
        for (const QString& copy : open.copies)
            RemoveFromBackups(dataDirectory_, copy);
    };
    const DataFile& file = collection_.File();
    const qint64 length = std::max<qint64>(file.Length(), 0);
    QString placed;
    if (const QString why =
            WriteIntoBackups([&](DataFile& to) { return file.CopyTo(to, length); }, dataDirectory_,
                             QString(), base, stamp, QStringLiteral(".ty"), placed);
        !why.isEmpty())
        return Words::tr("the collection could not be kept first: %1").arg(why);
    open.copies << NameOf(placed);
    note.collection = NameOf(placed);
    if (details) {
        QByteArray bytes;
        const QString detailsFile = dataDirectory_ + u'/' + DetailsFileName;
        const int err = ReadOrdinaryFile(detailsFile, MaxDetailsFileBytes, true, bytes);
        if (err == ENOENT) {
            note.details = NoDetailsBefore;
        } else if (err) {
            dropCopies();
            return Words::tr("\"%1\" could not be read: %2")
                .arg(detailsFile, FailureReason(err, 0));
        } else if (const QString why = WriteIntoBackups(
                       [&](DataFile& to) { return to.WriteAt(0, bytes.constData(), bytes.size()); },
                       dataDirectory_, QString(), base, stamp, QStringLiteral(".db"), placed);
                   !why.isEmpty()) {
            dropCopies();
            return Words::tr("the details could not be kept first: %1").arg(why);
        } else {
            open.copies << NameOf(placed);
            note.details = NameOf(placed);
        }
    }
    open.note = dataDirectory_ + u'/' + StepNoteName;
    const WriteResult written =
        ReplaceFileContents(open.note, u'.' + StepNoteName + u'~', StepNoteText(note), 0600);
    if (!written.replaced) {
        dropCopies();
        return Words::tr("\"%1\" could not be written: %2")
            .arg(open.note, written.failure.reason());
    }
    step_ = open;
    return {};
}

void Keeper::EndStep() {
    if (!step_ || --step_->depth > 0) return;
    // The note first: from then on a start finds the step done.
    if (::unlink(QFile::encodeName(step_->note).constData()) == 0)
        SyncFolder(DirectoryOf(step_->note));
    if (!step_->keep)
        for (const QString& copy : step_->copies)
            RemoveFromBackups(dataDirectory_, copy);
    step_.reset();
}

void Keeper::PutBackCutShortStep() {
    const QString notePath = dataDirectory_ + u'/' + StepNoteName;
    QByteArray text;
    const int err = ReadOrdinaryFile(notePath, 4096, true, text);
    if (err == ENOENT) return;
    const auto told = [&](const QString& said) { interaction_.Tell(said, ProgramTitle); };
    const std::optional<StepNote> note = err ? std::nullopt : ParseStepNote(text);
    if (!note) {
        // Whatever it is, it names nothing to read: it is kept aside, and said.
        QString aside;
        MoveIntoBackups(notePath, dataDirectory_, QString(), QStringLiteral("beanie-step-unread"),
                        clock_.Stamp(), QStringLiteral(".step"), aside);
        told(Words::tr("\"%1\" says a step was cut short, but it cannot be read, so nothing "
                       "was put back: the collection is as that step left it.%2")
                 .arg(notePath, aside.isEmpty() ? QString()
                                                : Words::tr(" It is kept as \"%1\".").arg(aside)));
        return;
    }
    QByteArray data, details;
    const bool detailsKept = note->details && *note->details != NoDetailsBefore;
    int read = ReadFromBackups(dataDirectory_, note->collection, MaxDataFileBytes, data);
    if (!read && data.size() < RecordLength) read = EINVAL;
    if (!read && detailsKept)
        read = ReadFromBackups(dataDirectory_, *note->details, MaxDetailsFileBytes, details);
    const QString when = ReferenceLocale().toString(note->at, QStringLiteral("MMMM d, yyyy HH:mm"));
    if (read) {
        ::unlink(QFile::encodeName(notePath).constData());
        told(Words::tr("The %1 of %2 was cut short, but the copies it kept of the collection "
                       "before it cannot be read (%3), so nothing was put back: the "
                       "collection is as the step left it.")
                 .arg(note->step, when, FailureReason(read, 0)));
        return;
    }
    // The details first, then the records, each whole.
    QString failed;
    const QString detailsFile = dataDirectory_ + u'/' + DetailsFileName;
    if (detailsKept) {
        const WriteResult w =
            ReplaceFileContents(detailsFile, QStringLiteral(".beanie-details.db~"), details, 0600);
        if (!w.replaced) failed = w.failure.reason();
    } else if (note->details && QFileInfo::exists(detailsFile)) {
        // There were none before it: those the step made are kept aside, not removed.
        QString aside;
        failed = MoveIntoBackups(detailsFile, dataDirectory_, QString(),
                                 QStringLiteral("beanie-details-cut-short"), clock_.Stamp(),
                                 QStringLiteral(".db"), aside);
    }
    if (failed.isEmpty()) {
        DataFile& file = collection_.File();
        if (file.LinkCount() > 1) {
            int e = file.WriteAt(0, data.constData(), data.size());
            if (!e) e = file.Truncate(data.size());
            if (!e) e = file.Sync();
            if (e) failed = file.LastFailure().reason();
            collection_.CountRecords();
        } else {
            failed = RewriteWhole([&](DataFile& to) {
                collection_.File().GiveOwnerAndModeTo(to);
                return to.WriteAt(0, data.constData(), data.size());
            });
        }
    }
    if (!failed.isEmpty()) {
        // The note stays: the next start tries again.
        told(Words::tr("The %1 of %2 was cut short, and the collection could not be put back "
                       "as it was before it: %3.")
                 .arg(note->step, when, failed));
        return;
    }
    if (::unlink(QFile::encodeName(notePath).constData()) == 0) SyncFolder(dataDirectory_);
    if (!note->keep) {
        RemoveFromBackups(dataDirectory_, note->collection);
        if (detailsKept) RemoveFromBackups(dataDirectory_, *note->details);
    }
    told(CutShortText(*note));
}

namespace {

// Whether a file is free of any lock, and was last changed before since.
bool Stale(const Folder& folder, const QString& name, const QDateTime& since) {
    const QByteArray native = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(folder.fd(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    const qint64 changed = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (changed >= since.toMSecsSinceEpoch()) return false;
    const int fd = ::openat(folder.fd(), native.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool free = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
    ::close(fd);
    return free;
}

// Whether text is count characters each of which is, by test.
bool AllOf(QStringView text, qsizetype count, bool (*test)(QChar)) {
    if (count >= 0 && text.size() != count) return false;
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!test(c)) return false;
    return true;
}
bool Digit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool Letter(QChar c) {
    return Digit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "~~Tmp~~-N.Tmp" (N one digit or more), or "~~Tmp~~.Tmp" where bare.
bool WritersTemporary(QStringView name, bool bare) {
    const QLatin1String head("~~Tmp~~"), tail(".Tmp");
    if (!name.startsWith(head) || !name.endsWith(tail)) return false;
    const QStringView middle = name.mid(head.size(), name.size() - head.size() - tail.size());
    if (middle.isEmpty()) return bare && name.size() == head.size() + tail.size();
    return middle.startsWith(u'-') && AllOf(middle.mid(1), -1, Digit);
}

// The temporary files of the collection's writers in the collection's folder and in its
// backups' folder, by name (read by hand: no pattern is made for a start that finds none).
bool TemporaryOfData(const QString& name) {
    if (name == u".beanie-history.csv.part" || name == u".beanie-details.db~" ||
        name == u".beanie.ty.step~")
        return true;
    const QLatin1String open(".beanie.ty.open-");
    if (name.startsWith(open)) return AllOf(QStringView(name).mid(open.size()), 6, Letter);
    return WritersTemporary(name, true);
}
bool TemporaryOfBackups(const QString& name) {
    // ".beanie-DATE.ty.part", ".beanie-details-DATE.db.part" (DATE as YYYY-MM-DD).
    QStringView rest(name);
    if (rest.startsWith(QLatin1String(".beanie-"))) {
        rest = rest.mid(8);
        if (rest.startsWith(QLatin1String("details-"))) rest = rest.mid(8);
        if (rest.size() != 18 || !rest.endsWith(QLatin1String(".part"))) return false;
        const QStringView date = rest.left(10), kind = rest.mid(10, 3);
        return AllOf(date.left(4), 4, Digit) && date[4] == u'-' &&
               AllOf(date.mid(5, 2), 2, Digit) && date[7] == u'-' &&
               AllOf(date.mid(8, 2), 2, Digit) &&
               (kind == QLatin1String(".ty") || kind == QLatin1String(".db"));
    }
    return WritersTemporary(name, false);
}

void RemoveStaleIn(const Folder& folder, bool (*temporary)(const QString&),
                   const QDateTime& since) {
    for (const QString& name :
         QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary(name) && Stale(folder, name, since))
            ::unlinkat(folder.fd(), QFile::encodeName(name).constData(), 0);
}

} // namespace

void Keeper::RemoveStaleTemporaries() {
    Folder home;
    if (Folder::Open(dataDirectory_, true, home) != 0) return;
    RemoveStaleIn(home, TemporaryOfData, began_);
    const int fd = ::openat(home.fd(), QFile::encodeName(BackupFolderName).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    Folder backups;
    backups.Adopt(fd, home.PathOf(BackupFolderName));
    RemoveStaleIn(backups, TemporaryOfBackups, began_);
}

bool Keeper::BeforeWrite(qint64 length) {
    // A file cut short is known before the backup, which then keeps what the run knows.
    const bool replaced = NoticeCut(length);
    EnsureDailyBackup();
    return replaced;
}

void Keeper::AfterWrite(qint32 record, const RecordBytes& bytes, int from, int to) {
    known_.Wrote(record, bytes, from, to);
    StillOurs();
}

bool Keeper::NoticeCut(qint64 length) {
    if (cut_.isOpen() || !collection_.File().isOpen() || !known_.CutShort(length)) return false;
    // Whatever the other program left is its own: this run goes on with the collection as it
    // had it, and keeps the short file (and the lock on it) until it ends.
    DataFile memory = known_.InMemory(collection_.DataFilePath());
    if (!memory.isOpen()) return false;
    cutRecords_ = qint32(std::max<qint64>(length, 0) / RecordLength);
    runRecords_ = collection_.RecordCount();
    cut_ = collection_.Replace(std::move(memory));
    return true;
}

bool Keeper::StillOurs() {
    if (!collection_.IsOpen()) return false;
    const bool cut = cut_.isOpen();
    const PathState state =
        cut ? PathState::Same : collection_.File().Compare(collection_.DataFilePath());
    if (state == PathState::Same && !cut && !recovery_.Made()) return true;
    // The name leads elsewhere now, or nowhere, or to a file cut short: whatever is there is
    // left alone, and the records of this run, which the open file still holds, are kept in a
    // file of their own.
    const bool told = recovery_.Made();
    const QString error = recovery_.Save(collection_.File(), dataDirectory_, clock_);
    if (!told) {
        FileTaken taken;
        taken.kind = cut                           ? FileTaken::Kind::CutShort
                     : state == PathState::Missing ? FileTaken::Kind::Removed
                                                   : FileTaken::Kind::Replaced;
        taken.dataFile = collection_.DataFilePath();
        taken.holds = cutRecords_;
        taken.of = runRecords_;
        taken.recovery = recovery_.Path();
        taken.error = error;
        Tell(Describe(taken));
    }
    return false;
}

HistoryOutcome Keeper::RecordHistory() {
    if (!collection_.IsOpen()) return {};
    // A new history takes the collection's permissions.
    struct stat data {};
    const unsigned mode =
        ::fstat(collection_.File().fd(), &data) == 0 ? data.st_mode & 07777 : 0600;
    const HistoryOutcome outcome = store::RecordHistory(
        dataDirectory_, collection_.ReadSlotRecords(), clock_, mode, &History());
    history_.reset(); // the file has changed
    return outcome;
}

QString Keeper::MergeHistory(const QString& copyFile) {
    struct stat data {};
    const unsigned mode = collection_.IsOpen() && ::fstat(collection_.File().fd(), &data) == 0
                              ? data.st_mode & 07777
                              : 0600;
    const QString why = MergeHistoryCopy(dataDirectory_, copyFile, mode);
    history_.reset();
    return why;
}

const HistoryCheck& Keeper::History() {
    if (!history_)
        history_ = dataDirectory_.isEmpty() ? HistoryCheck{}
                                            : CheckHistory(dataDirectory_, clock_.Today());
    return *history_;
}

ExitOutcome Keeper::RewriteDataFile() {
    ExitOutcome outcome;
    if (!collection_.IsOpen()) return outcome;
    NoticeCut(collection_.File().Length());
    EnsureDailyBackup();
    // A file that is no longer the one this copy has open is never written over.
    if (!StillOurs()) return outcome;
    // Every byte the file holds is kept: the records written beyond the end of a short file,
    // and a torn tail after the last whole record, which may be the rest of a record another
    // program cut short and is not this program's to throw away.
    DataFile& file = collection_.File();
    const qint64 length = std::max<qint64>(file.Length(), 0);
    outcome.target = targetPath_;
    // A file with other names (hard links) would be split from them by a rename. It holds
    // already what the rewrite would copy, so it is only synced, in place.
    if (file.LinkCount() > 1) {
        if (file.Sync() == 0) return outcome;
        outcome.kind = ExitOutcome::Kind::NotTidied;
        outcome.path = collection_.DataFilePath();
        outcome.reason = file.LastFailure().reason();
        return outcome;
    }
    // Through a link, the target is rewritten beside itself, and the link stays.
    LockTaken lock;
    DataFile made;
    WriteResult written = WriteThroughTemp(
        Beside(targetPath_, TempFileName), targetPath_,
        [&](DataFile& to) {
            // Locked before it takes the data file's place, so that a copy started meanwhile
            // is refused by the new file as by the old one.
            if (!(lock = LockCollection(to)).taken()) return int(PathFileAccessError);
            // Written, the new file takes the old one's owner, group and permissions.
            return file.CopyWithOwner(to, length);
        },
        &made, &interaction_);
    if (written.replaced) collection_.Replace(std::move(made));
    if (!lock.taken())
        written.failure = store::Failure{PathFileAccessError, lock.error, targetPath_, false};
    if (written.ok() || written.failure.shown) return outcome;
    outcome.kind = ExitOutcome::Kind::NotRewritten;
    outcome.path = written.failure.path;
    outcome.reason = written.failure.reason();
    outcome.replaced = written.replaced;
    return outcome;
}

} // namespace store
