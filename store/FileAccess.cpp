#include "FileAccess.h"
#include "Words.h"

#include "FaultInjection.h"
#include "Messages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

using faults::Op;

QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

using faults::Guarded;

// A name holding any of ; < = > ? [ * ] or a space is refused before any file is touched.
bool IllegalName(const QString& name) {
    for (QChar c : name)
        if ((c >= u';' && c <= u'?') || c == u'[' || c == u'*' || c == u' ' || c == u']')
            return true;
    return false;
}

// Large enough that a collection is copied in a few calls, small enough to sit on the stack of
// no one: the buffer is allocated once per copy.
constexpr qint64 CopyBlock = 1 << 20;

// Gives the file on fd the owner and group where the system lets this process give them, and
// the group alone where it does not; a file that keeps this user as its owner is no harm.
void GiveOwner(int fd, uid_t owner, gid_t group) {
    if (::fchown(fd, owner, group) == 0) return;
    if (::fchown(fd, uid_t(-1), group) != 0) return; // the file keeps this user's group too
}

} // namespace

int ErrorNumberFromErrno(int sysError, bool creating) {
    switch (sysError) {
    case 0:
        return 0;
    case ENOENT:
        return creating ? PathNotFound : FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case ENAMETOOLONG:
        return BadFileName;
    case EBADF:
        return BadFileNameOrNumber;
    case EIO:
        return DeviceIOError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    case ENXIO:
    case ENODEV:
        return DeviceUnavailable;
    case ENOMEDIUM:
        return DiskNotReady;
    case EACCES:
    case EPERM:
        return PermissionDenied;
    case EMFILE:
    case ENFILE:
        return TooManyFiles;
    default:
        return PathFileAccessError; // EISDIR, EROFS, ELOOP, ETXTBSY and the rest
    }
}

QString FailureReason(int sysError, int number) {
    if (sysError) return QString::fromLocal8Bit(std::strerror(sysError));
    switch (number) {
    case BadFileName:
        return Words::tr("The name is not allowed for a file");
    case BadRecordLength:
        return Words::tr("The file is not open for records");
    case InputPastEndOfFile:
        return Words::tr("The file ended before the record");
    case BadFileNameOrNumber:
        return Words::tr("No file is open");
    default:
        return Words::tr("Error %1").arg(number);
    }
}

int FileErrorPrompt(int errorNumber, Interaction& ask) {
    const QString message = FileErrorText(errorNumber);
    if (message.isEmpty()) return Unlisted;
    // The one error that may pass: the device may come back.
    const Buttons buttons = errorNumber == DeviceUnavailable ? Buttons::RetryCancel : Buttons::Ok;
    switch (ask.Ask(PromptRequest{message, FileErrorTitle(), buttons, Icon::Exclamation})) {
    case Answer::Ok:
    case Answer::Cancel:
    case Answer::Abort:
        return GiveUp;
    case Answer::Retry:
        return Retry;
    case Answer::Ignore:
        return Ignore;
    default:
        return Unlisted;
    }
}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        recordLength_ = other.recordLength_;
        path_ = std::move(other.path_);
        newFileFlag_ = other.newFileFlag_;
        failure_ = std::move(other.failure_);
    }
    return *this;
}

void DataFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int DataFile::FailWith(int number, int sysError) const {
    failure_ = Failure{number, sysError, path_, false};
    return number;
}

int DataFile::Fail(int sysError, bool creating) const {
    return FailWith(ErrorNumberFromErrno(sysError, creating), sysError);
}

int DataFile::OpenAs(const QString& path, int mode, int recordLength, int extraFlags,
                     unsigned permissions, int atFd, const QString& name) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer; the file is checked for
    // being an ordinary one straight after.
    int flags = O_CLOEXEC | O_NONBLOCK | extraFlags;
    switch (mode) {
    case 1:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case 2:
        flags |= O_RDONLY;
        break;
    case 3:
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        break;
    default:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    // A file without a name is made by O_TMPFILE alone, which O_CREAT would make invalid.
    if ((extraFlags & O_TMPFILE) == O_TMPFILE) flags &= ~O_CREAT;
    const bool creating = (flags & (O_CREAT | O_TMPFILE)) != 0;
    const QByteArray native = NativePath(name.isEmpty() ? path : name);
    path_ = path;
    int fd = -1;
    if (const int err = Guarded(Op::Open, path, [&] {
            return fd = ::openat(atFd, native.constData(), flags, mode_t(permissions));
        }))
        return Fail(err, creating);
    // Reading a directory opened for input fails only later; refuse it here like any other mode.
    // Records are kept in ordinary files only: a device, FIFO or socket is never written into.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    recordLength_ = mode == 4 ? recordLength : 0;
    failure_ = Failure{};
    return 0;
}

DataFile DataFile::Open(const QString& path, int mode, int recordLength, bool newFileRequest,
                        int extraFlags, unsigned permissions, bool checkName, Interaction* ask,
                        int atFd, const QString& name) {
    DataFile file;
    file.path_ = path;
    enum Step { NameCheck, FlagStep, Numbering, OpenStep } step = NameCheck;
    for (;;) {
        int error = 0;
        if (step == NameCheck) {
            if (checkName && IllegalName(NameOf(path)))
                error = file.FailWith(BadFileName, 0);
            else
                step = FlagStep;
        }
        if (!error && step == FlagStep) {
            if (newFileRequest) file.newFileFlag_ = true;
            step = Numbering;
        }
        // The descriptor is the file's number: the system hands out the lowest free one, and
        // running out of them is the open's own failure (EMFILE).
        if (!error && step == Numbering) step = OpenStep;
        if (!error && step == OpenStep) {
            if (mode < 1 || mode > 5) {
                file.failure_ = Failure{0, 0, path, false};
                return file;
            }
            error = file.OpenAs(path, mode, recordLength, extraFlags, permissions, atFd, name);
            if (!error) return file;
        }
        const int action = ask ? FileErrorPrompt(error, *ask) : int(Unlisted);
        if (action != Retry) {
            file.failure_.shown = action != Unlisted;
            return file;
        }
    }
}

DataFile OpenDataFile(const QString& path, int mode, int recordLength, bool newFileRequest,
                      Interaction* ask) {
    return DataFile::Open(path, mode, recordLength, newFileRequest, 0, 0666, true, ask);
}

// The program's own paths (a link's target, files it makes beside the data file) may hold any
// character the system allows; the name check is for the fixed names.
DataFile OpenNewRecordFileIn(const Folder& folder, const QString& name, Interaction* ask) {
    // Made new, never through a link, and for the user alone until it holds what it should.
    return DataFile::Open(folder.PathOf(name), 4, RecordLength, false, O_EXCL | O_NOFOLLOW, 0600,
                          false, ask, folder.fd(), name);
}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void Folder::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int Folder::Open(const QString& path, bool followLinks, Folder& folder) {
    folder.Close();
    folder.path_ = path;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd = -1;
    if (const int err = Guarded(Op::Open, path,
                                [&] { return fd = ::open(NativePath(path).constData(), flags); }))
        return err;
    folder.fd_ = fd;
    return 0;
}

DataFile OpenUnnamedFileIn(const Folder& folder, const QString& shown, Interaction* ask) {
    return DataFile::Open(shown, 4, RecordLength, false, O_TMPFILE, 0600, false, ask, folder.fd(),
                          QStringLiteral("."));
}

DataFile MemoryFile(const QString& shown, const QByteArray& bytes) {
    DataFile file;
    file.path_ = shown;
    const int fd = ::memfd_create("beanie.ty", MFD_CLOEXEC);
    if (fd < 0) return file;
    file.fd_ = fd;
    file.recordLength_ = RecordLength;
    if (file.WriteAt(0, bytes.constData(), bytes.size()) != 0) file.Close();
    return file;
}

bool DataFile::CheckedRecordFile(int& error) const {
    if (fd_ < 0) {
        error = FailWith(BadFileNameOrNumber, EBADF);
        return false;
    }
    if (recordLength_ != RecordLength) {
        error = FailWith(BadRecordLength, 0);
        return false;
    }
    return true;
}

int DataFile::ReadAt(qint64 offset, char* buffer, qint64 size, qint64& got) const {
    got = 0;
    if (fd_ < 0) return FailWith(BadFileNameOrNumber, EBADF);
    while (got < size) {
        ssize_t r = 0;
        const int err = Guarded(Op::Read, path_, [&] {
            r = ::pread(fd_, buffer + got, size_t(size - got), off_t(offset + got));
            return r < 0 ? -1 : 0;
        });
        if (err) return Fail(err);
        if (r == 0) break;
        got += r;
    }
    return 0;
}

int DataFile::WriteAt(qint64 offset, const char* buffer, qint64 size) {
    if (fd_ < 0) return FailWith(BadFileNameOrNumber, EBADF);
    qint64 done = 0;
    while (done < size) {
        const qint64 allowed = faults::WriteAllowance(size - done);
        if (allowed == 0) return Fail(ENOSPC);
        ssize_t w = 0;
        const int err = Guarded(Op::Write, path_, [&] {
            w = ::pwrite(fd_, buffer + done, size_t(allowed), off_t(offset + done));
            return w < 0 ? -1 : 0;
        });
        if (err) return Fail(err);
        if (w == 0) return Fail(ENOSPC);
        done += w;
    }
    return 0;
}

int DataFile::ReadRecords(qint32 first, qint32 count, CollectionRecord* records) const {
    for (qint32 i = 0; i < count; ++i)
        records[i] = CollectionRecord{};
    int error = 0;
    if (!CheckedRecordFile(error)) return error;
    if (count <= 0) return 0;
    if (first < 1) return FailWith(InputPastEndOfFile, 0);
    std::vector<char> buf(size_t(count) * RecordLength);
    qint64 got = 0;
    if (const int e = ReadAt(RecordOffset(first), buf.data(), qint64(buf.size()), got)) return e;
    const qint32 whole = qint32(got / RecordLength);
    for (qint32 i = 0; i < whole; ++i)
        records[i] = DecodeRecord(reinterpret_cast<const unsigned char*>(buf.data()) +
                                  size_t(i) * RecordLength);
    return whole < count ? FailWith(InputPastEndOfFile, 0) : 0;
}

int DataFile::ReadRecord(qint32 n, CollectionRecord& record) const {
    return ReadRecords(n, 1, &record);
}

int DataFile::ReadRecordBytes(qint32 n, RecordBytes& bytes) const {
    bytes.fill(0);
    int error = 0;
    if (!CheckedRecordFile(error)) return error;
    if (n < 1) return FailWith(InputPastEndOfFile, 0);
    qint64 got = 0;
    if (const int e =
            ReadAt(RecordOffset(n), reinterpret_cast<char*>(bytes.data()), RecordLength, got))
        return e;
    return got < RecordLength ? FailWith(InputPastEndOfFile, 0) : 0;
}

int DataFile::WriteRecordSpan(qint32 n, const RecordBytes& bytes, int from, int to) {
    int error = 0;
    if (!CheckedRecordFile(error)) return error;
    if (n < 1 || from < 0 || to > RecordLength || from > to)
        return FailWith(BadRecordLength, EINVAL);
    return WriteAt(RecordOffset(n) + from, reinterpret_cast<const char*>(bytes.data()) + from,
                   to - from);
}

int DataFile::WriteRecordBytes(qint32 n, const RecordBytes& bytes) {
    return WriteRecordSpan(n, bytes, 0, RecordLength);
}

int DataFile::WriteRecord(qint32 n, const CollectionRecord& record) {
    return WriteRecordBytes(n, EncodeRecord(record));
}

qint64 DataFile::Length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

int DataFile::Truncate(qint64 length) {
    if (fd_ < 0) return FailWith(BadFileNameOrNumber, EBADF);
    if (const int err =
            Guarded(Op::Truncate, path_, [&] { return ::ftruncate(fd_, off_t(length)); }))
        return Fail(err);
    return 0;
}

int DataFile::Sync() {
    if (fd_ < 0) return FailWith(BadFileNameOrNumber, EBADF);
    if (const int err = Guarded(Op::Sync, path_, [&] { return ::fsync(fd_); })) return Fail(err);
    return 0;
}

int DataFile::LockForWriting() {
    if (fd_ < 0) return EBADF;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // An open file description's own lock: it conflicts with every other open of the file, in
    // this process too, and goes only when this open is closed.
    if (const int err = Guarded(Op::Lock, path_, [&] { return ::fcntl(fd_, F_OFD_SETLK, &whole); }))
        return err == EACCES ? EAGAIN : err;
    return 0;
}

int DataFile::LinkCount() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return int(st.st_nlink);
}

PathState DataFile::Compare(const QString& path) const {
    struct stat open {
    }, named{};
    if (fd_ < 0 || ::fstat(fd_, &open) != 0) return PathState::Missing;
    if (::stat(NativePath(path).constData(), &named) != 0) return PathState::Missing;
    if (open.st_dev != named.st_dev || open.st_ino != named.st_ino) return PathState::Replaced;
    return PathState::Same;
}

void DataFile::GiveOwnerAndModeTo(DataFile& other) const {
    struct stat st {};
    if (fd_ < 0 || other.fd_ < 0 || ::fstat(fd_, &st) != 0) return;
    GiveOwner(other.fd_, st.st_uid, st.st_gid);
    ::fchmod(other.fd_, st.st_mode & 07777);
}

int DataFile::CopyWithOwner(DataFile& to, qint64 length) const {
    const int e = CopyTo(to, length);
    if (!e) GiveOwnerAndModeTo(to);
    return e;
}

int DataFile::CopyTo(DataFile& to, qint64 length) const {
    // Byte for byte: the copy holds exactly what the file holds, zero bytes and all. A read
    // that comes up short means the file shrank under us: the copy is not claimed whole.
    auto shrank = [&] {
        failure_ = Failure{InputPastEndOfFile, 0, path_, false};
        to.failure_ = failure_;
        return InputPastEndOfFile;
    };
    if (fd_ < 0 || to.fd_ < 0) return to.FailWith(BadFileNameOrNumber, EBADF);
    qint64 at = 0;
    // In the kernel where the file system can (no trip through this process's memory, or a
    // shared extent on file systems that clone), a block at a time as the writes below.
    bool kernelCopies = true;
    while (kernelCopies && at < length) {
        if (const int err = faults::Check(Op::Read, path_)) {
            Fail(err);
            to.failure_ = failure_;
            return failure_.number;
        }
        const qint64 allowed = faults::WriteAllowance(std::min(CopyBlock, length - at));
        if (allowed == 0) return to.Fail(ENOSPC);
        loff_t in = at, out = at;
        ssize_t copied = 0;
        const int err = Guarded(Op::Write, to.path_, [&] {
            copied = ::copy_file_range(fd_, &in, to.fd_, &out, size_t(allowed), 0);
            return copied < 0 ? -1 : 0;
        });
        if (err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF) {
            kernelCopies = false; // this pair of files cannot: copied through memory below
            break;
        }
        if (err) return to.Fail(err);
        if (copied == 0) return shrank();
        at += copied;
    }
    std::vector<char> block(size_t(std::min(std::max<qint64>(length - at, 0), CopyBlock)));
    while (at < length) {
        const qint64 size = std::min(CopyBlock, length - at);
        qint64 got = 0;
        if (const int e = ReadAt(at, block.data(), size, got)) {
            to.failure_ = failure_;
            return e;
        }
        if (got < size) return shrank();
        if (const int e = to.WriteAt(at, block.data(), size)) return e;
        at += size;
    }
    return 0;
}

QString DirectoryOf(const QString& path) {
    if (!path.contains(u'/')) return QStringLiteral(".");
    const QString dir = path.left(path.lastIndexOf(u'/'));
    return dir.isEmpty() ? QStringLiteral("/") : dir;
}

QString NameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

int RenameFile(const QString& from, const QString& to) {
    const QByteArray nativeFrom = NativePath(from), nativeTo = NativePath(to);
    return Guarded(Op::Rename, to,
                   [&] { return ::rename(nativeFrom.constData(), nativeTo.constData()); });
}

namespace {

// The end of a writer: the new file's name is in the folder, and the folder is synced, so that
// the name survives a crash. With kept, the open file goes there, under its new name.
void Placed(WriteResult& result, const Folder& folder, const QString& target, DataFile& file,
            DataFile* kept) {
    result.replaced = true;
    if (kept) {
        file.Renamed(target);
        *kept = std::move(file);
    } else {
        file.Close();
    }
    // The rename is only durable once the directory that holds both names is on disk.
    if (const int err =
            Guarded(Op::SyncDirectory, folder.path(), [&] { return ::fsync(folder.fd()); }))
        result.failure = Failure{ErrorNumberFromErrno(err, false), err, target, false};
}

// Fills a new file and syncs it: 0, or the failure.
Failure Filled(DataFile& file, const QString& path, const std::function<int(DataFile&)>& fill) {
    if (const int e = fill(file)) {
        Failure why = file.LastFailure();
        if (!why.failed()) why = Failure{e, 0, path, false};
        return why;
    }
    // The new file is on disk before its name replaces the old one: a crash after the rename
    // must never leave a target whose blocks were not yet written.
    if (file.Sync()) return file.LastFailure();
    return {};
}

} // namespace

WriteResult WriteThroughTemp(const Folder& folder, const QString& tempName,
                             const QString& targetName, const std::function<int(DataFile&)>& fill,
                             DataFile* kept, Interaction* ask) {
    WriteResult result;
    const QString tempPath = folder.PathOf(tempName), target = folder.PathOf(targetName);
    const QByteArray nativeTemp = NativePath(tempName), nativeTarget = NativePath(targetName);
    auto failed = [&](const Failure& why) {
        result.failure = why;
        ::unlinkat(folder.fd(), nativeTemp.constData(), 0);
        return result;
    };
    // A leftover temporary file is removed, and the new one is made with O_EXCL and without
    // following a link: whatever stands in its place (an old copy, a link planted to some other
    // file), nothing but a new empty file of our own is ever written to.
    int err = Guarded(Op::Remove, tempPath,
                      [&] { return ::unlinkat(folder.fd(), nativeTemp.constData(), 0); });
    if (err && err != ENOENT) {
        // Nothing of ours to clean up: the entry could not even be removed.
        result.failure = Failure{ErrorNumberFromErrno(err, false), err, tempPath, false};
        return result;
    }
    DataFile file = OpenNewRecordFileIn(folder, tempName, ask);
    if (!file.isOpen()) {
        result.failure = file.LastFailure();
        if (result.failure.number == 0) result.failure.number = PathFileAccessError;
        return result; // O_EXCL made nothing of ours to remove
    }
    result.made = true;
    if (const Failure why = Filled(file, tempPath, fill); why.failed()) {
        file.Close();
        return failed(why);
    }
    err = Guarded(Op::Rename, target, [&] {
        return ::renameat(folder.fd(), nativeTemp.constData(), folder.fd(),
                          nativeTarget.constData());
    });
    if (err) {
        file.Close();
        return failed(Failure{ErrorNumberFromErrno(err, false), err, target, false});
    }
    Placed(result, folder, target, file, kept);
    return result;
}

WriteResult WriteThroughTemp(const QString& tempPath, const QString& target,
                             const std::function<int(DataFile&)>& fill, DataFile* kept,
                             Interaction* ask) {
    Folder folder;
    if (const int err = Folder::Open(DirectoryOf(target), true, folder)) {
        WriteResult result;
        result.failure = Failure{ErrorNumberFromErrno(err, true), err, tempPath, false};
        return result;
    }
    return WriteThroughTemp(folder, NameOf(tempPath), NameOf(target), fill, kept, ask);
}

WriteResult CreateThroughLink(const Folder& folder, const QString& targetName,
                              const std::function<int(DataFile&)>& fill, DataFile* kept,
                              Interaction* ask) {
    WriteResult result;
    const QString target = folder.PathOf(targetName);
    const QByteArray nativeTarget = NativePath(targetName);
    // Without a name, nothing of it is left behind whatever happens; where the file system
    // cannot make such a file, a name of this process's own that no other copy would remove.
    QString tempName;
    DataFile file = OpenUnnamedFileIn(folder, target, ask);
    const int unnamedFailed = file.LastFailure().sysError;
    if (!file.isOpen() &&
        (unnamedFailed == EOPNOTSUPP || unnamedFailed == EISDIR || unnamedFailed == EINVAL)) {
        tempName = QStringLiteral("%1-%2.Tmp").arg(TempFileName.chopped(4)).arg(::getpid());
        ::unlinkat(folder.fd(), NativePath(tempName).constData(), 0);
        file = OpenNewRecordFileIn(folder, tempName, ask);
    }
    if (!file.isOpen()) {
        result.failure = file.LastFailure();
        if (result.failure.number == 0) result.failure.number = PathFileAccessError;
        return result;
    }
    result.made = true;
    const QByteArray nativeTemp = NativePath(tempName);
    auto removeTemp = [&] {
        if (!tempName.isEmpty()) ::unlinkat(folder.fd(), nativeTemp.constData(), 0);
    };
    if (const Failure why = Filled(file, target, fill); why.failed()) {
        file.Close();
        removeTemp();
        result.failure = why;
        return result;
    }
    const QByteArray self = QByteArray("/proc/self/fd/") + QByteArray::number(file.fd());
    const int err = Guarded(Op::Link, target, [&] {
        return tempName.isEmpty() ? ::linkat(AT_FDCWD, self.constData(), folder.fd(),
                                             nativeTarget.constData(), AT_SYMLINK_FOLLOW)
                                  : ::linkat(folder.fd(), nativeTemp.constData(), folder.fd(),
                                             nativeTarget.constData(), 0);
    });
    removeTemp();
    if (err) {
        file.Close();
        result.failure = Failure{ErrorNumberFromErrno(err, false), err, target, false};
        return result;
    }
    Placed(result, folder, target, file, kept);
    return result;
}

WriteResult ReplaceFileContents(const QString& path, const QString& tempName,
                                const QByteArray& bytes, unsigned mode) {
    return ReplaceFileContents(path, tempName, {QByteArrayView(bytes)}, mode);
}

WriteResult ReplaceFileContents(const QString& path, const QString& tempName,
                                std::initializer_list<QByteArrayView> pieces, unsigned mode) {
    qint64 total = 0;
    for (const QByteArrayView piece : pieces)
        total += piece.size();
    QString target = path;
    const QString linked = QFile::symLinkTarget(path);
    if (!linked.isEmpty() && QFile::exists(path)) target = QFileInfo(path).canonicalFilePath();
    struct stat old {};
    const bool existed = ::stat(NativePath(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed && old.st_nlink > 1) {
        // In place: its other names must go on naming it.
        WriteResult result;
        int fd = -1;
        int err = Guarded(Op::Open, target, [&] {
            return fd = ::open(NativePath(target).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        });
        if (!err) {
            qint64 at = 0;
            for (const QByteArrayView piece : pieces) {
                qint64 done = 0;
                while (!err && done < piece.size()) {
                    const qint64 allowed = faults::WriteAllowance(piece.size() - done);
                    ssize_t w = 0;
                    err = allowed == 0 ? ENOSPC : Guarded(Op::Write, target, [&] {
                        w = ::pwrite(fd, piece.data() + done, size_t(allowed), off_t(at + done));
                        return w < 0 ? -1 : 0;
                    });
                    if (!err && w == 0) err = ENOSPC;
                    done += w;
                }
                at += done;
            }
            if (!err)
                err = Guarded(Op::Truncate, target, [&] { return ::ftruncate(fd, off_t(total)); });
            if (!err) err = Guarded(Op::Sync, target, [&] { return ::fsync(fd); });
            ::close(fd);
        }
        result.made = true;
        if (err)
            result.failure = Failure{ErrorNumberFromErrno(err, false), err, target, false};
        else
            result.replaced = true;
        return result;
    }
    return WriteThroughTemp(DirectoryOf(target) + u'/' + tempName, target, [&](DataFile& file) {
        qint64 at = 0;
        for (const QByteArrayView piece : pieces) {
            if (const int e = file.WriteAt(at, piece.data(), piece.size())) return e;
            at += piece.size();
        }
        if (existed) {
            GiveOwner(file.fd(), old.st_uid, old.st_gid);
            ::fchmod(file.fd(), old.st_mode & 07777);
        } else {
            ::fchmod(file.fd(), mode_t(mode));
        }
        return 0;
    });
}

int ReadOrdinaryFile(const QString& path, qint64 maxBytes, bool wholeOrNothing, QByteArray& bytes,
                     qint64* size) {
    bytes.clear();
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (!error && size) *size = st.st_size;
    if (!error && wholeOrNothing && st.st_size > maxBytes) error = EFBIG;
    if (!error) {
        bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes)));
        qsizetype got = 0;
        while (got < bytes.size()) {
            ssize_t r = 0;
            error = Guarded(Op::Read, path, [&] {
                r = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
                return int(r < 0 ? -1 : 0);
            });
            if (error || r == 0) break;
            got += r;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    if (error) bytes.clear();
    return error;
}

int OpenFolderIn(const Folder& parent, const QString& name, Folder& folder, bool make) {
    const QByteArray native = QFile::encodeName(name);
    if (make && ::mkdirat(parent.fd(), native.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    const int fd =
        ::openat(parent.fd(), native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err != ELOOP && err != ENOTDIR) return err;
        struct stat st {};
        const bool link =
            ::fstatat(parent.fd(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode);
        return link ? ELOOP : ENOTDIR;
    }
    folder.Adopt(fd, parent.PathOf(name));
    return 0;
}

int ReadFileIn(const Folder& folder, const QString& name, qint64 limit, QByteArray& bytes) {
    const int fd = ::openat(folder.fd(), QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if (st.st_size > limit)
        err = EFBIG;
    QByteArray read;
    while (!err) {
        char block[65536];
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) err = errno;
        if (got <= 0) break;
        if (read.size() + got > limit) err = EFBIG;
        read.append(block, got);
    }
    ::close(fd);
    if (!err) bytes = read;
    return err;
}

} // namespace store
