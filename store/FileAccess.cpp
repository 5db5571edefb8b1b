#include "FileAccess.h"

#include "FaultInjection.h"
#include "Prompt.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

int NewFileFlag = 0;

namespace {

using faults::Op;

struct OpenFile {
    int fd = -1;
    int recordLength = 0;
    QString path;
};

constexpr int MaxFiles = 255;
std::array<OpenFile, MaxFiles + 1> Files; // index 0 is never used: file number 0 means none
OpenFailure LastFailure;
int LastErrno = 0;

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

// Runs a system call unless the fault plan fails it first; returns 0 or an errno.
template <typename Call> int Guarded(Op op, const QString& path, Call call) {
    if (const int injected = faults::Check(op, path))
        return injected;
    int rc;
    do {
        rc = call();
    } while (rc < 0 && errno == EINTR);
    return rc < 0 ? errno : 0;
}

int Fail(int sysError, bool creating = false) {
    LastErrno = sysError;
    return ErrorNumberFromErrno(sysError, creating);
}

OpenFile* FileFor(qint16 n) {
    if (n < 1 || n > MaxFiles || Files[n].fd < 0)
        return nullptr;
    return &Files[n];
}

// A name holding any of ; < = > ? [ * ] or a space is refused before any file is touched.
bool IllegalName(const QString& path) {
    for (QChar c : path)
        if ((c >= u';' && c <= u'?') || c == u'[' || c == u'*' || c == u' ' || c == u']')
            return true;
    return false;
}

qint16 FreeFileNumber() {
    for (int n = 1; n <= MaxFiles; ++n)
        if (Files[n].fd < 0)
            return qint16(n);
    return 0;
}

// Opens path as file number n; returns 0 or a standard error number. extraFlags and
// permissions serve the files the program makes new itself.
int OpenAs(qint16 n, const QString& path, int mode, int recordLength, int extraFlags = 0,
           mode_t permissions = 0666) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer; the file is checked for
    // being an ordinary one straight after.
    int flags = O_CLOEXEC | O_NONBLOCK | extraFlags;
    switch (mode) {
    case 1: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case 2: flags |= O_RDONLY; break;
    case 3: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    default: flags |= O_RDWR | O_CREAT; break;
    }
    const bool creating = (flags & O_CREAT) != 0;
    const QByteArray native = NativePath(path);
    int fd = -1;
    if (const int err = Guarded(Op::Open, path, [&] { return fd = ::open(native.constData(), flags, permissions); }))
        return Fail(err, creating);
    // Reading a directory opened for input fails only later; refuse it here like any other mode.
    // Records are kept in ordinary files only: a device, FIFO or socket is never written into.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Files[n] = OpenFile{fd, mode == 4 ? recordLength : 0, path};
    return 0;
}

int ReadAt(OpenFile& f, qint64 offset, unsigned char* buf, qint64 size, qint64& got) {
    got = 0;
    while (got < size) {
        ssize_t r = 0;
        const int err = Guarded(Op::Read, f.path, [&] {
            r = ::pread(f.fd, buf + got, size_t(size - got), off_t(offset + got));
            return r < 0 ? -1 : 0;
        });
        if (err)
            return Fail(err);
        if (r == 0)
            break;
        got += r;
    }
    return 0;
}

int WriteAt(OpenFile& f, qint64 offset, const unsigned char* buf, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 allowed = faults::WriteAllowance(size - done);
        if (allowed == 0)
            return Fail(ENOSPC);
        ssize_t w = 0;
        const int err = Guarded(Op::Write, f.path, [&] {
            w = ::pwrite(f.fd, buf + done, size_t(allowed), off_t(offset + done));
            return w < 0 ? -1 : 0;
        });
        if (err)
            return Fail(err);
        if (w == 0)
            return Fail(ENOSPC);
        done += w;
    }
    return 0;
}

bool CheckedRecordFile(qint16 n, OpenFile*& f, int& error) {
    f = FileFor(n);
    if (!f) {
        LastErrno = EBADF;
        error = BadFileNameOrNumber;
        return false;
    }
    if (f->recordLength != RecordLength) {
        LastErrno = 0;
        error = BadRecordLength;
        return false;
    }
    return true;
}

} // namespace

int ErrorNumberFromErrno(int sysError, bool creating) {
    switch (sysError) {
    case 0: return 0;
    case ENOENT: return creating ? PathNotFound : FileNotFound;
    case ENOTDIR: return PathNotFound;
    case ENAMETOOLONG: return BadFileName;
    case EBADF: return BadFileNameOrNumber;
    case EIO: return DeviceIOError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case ENXIO:
    case ENODEV: return DeviceUnavailable;
    case ENOMEDIUM: return DiskNotReady;
    case EACCES:
    case EPERM: return PermissionDenied;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    default: return PathFileAccessError; // EISDIR, EROFS, ELOOP, ETXTBSY and the rest
    }
}

QString FailureReason(int sysError, int number) {
    if (sysError)
        return QString::fromLocal8Bit(std::strerror(sysError));
    switch (number) {
    case BadFileName: return QStringLiteral("The name is not allowed for a file");
    case BadRecordLength: return QStringLiteral("The file is not open for records");
    case InputPastEndOfFile: return QStringLiteral("The file ended before the record");
    default: return QStringLiteral("Error %1").arg(number);
    }
}

int FileErrorPrompt(int errorNumber) {
    QString message;
    Buttons buttons = Buttons::Ok;
    switch (errorNumber) {
    case 52:
    case 64: message = QStringLiteral("That filename is illegal."); break;
    case 54: message = QStringLiteral("Can't open your file for that type of access."); break;
    case 55: message = QStringLiteral("That file is already open."); break;
    case 57: message = QStringLiteral("The disk is full."); break;
    case 62:
        message = QStringLiteral("This file has a nonstandard end-of-file marker,"
                                 "or an attempt was made to read beyond "
                                 "the end-of-file marker.");
        break;
    case 68:
        message = QStringLiteral("That device appears to be unavailable.");
        buttons = Buttons::RetryCancel;
        break;
    case 71: message = QStringLiteral("The disk is not ready."); break;
    case 76: message = QStringLiteral("That path doesn't exist."); break;
    default: return Unlisted;
    }
    switch (ShowPrompt(message, FileErrorTitle, buttons, Icon::Exclamation)) {
    case Answer::Ok:
    case Answer::Cancel:
    case Answer::Abort: return GiveUp;
    case Answer::Retry: return Retry;
    case Answer::Ignore: return Ignore;
    default: return Unlisted;
    }
}

namespace {
qint16 OpenWith(const QString& path, int mode, int recordLength, qint16 newFileRequest, int extraFlags,
                mode_t permissions, bool checkName = true) {
    // The steps of the open; a retry runs the failed step again and goes on from there.
    enum Step { NameCheck, FlagStep, Numbering, Open } step = NameCheck;
    qint16 fileNumber = 0;
    for (;;) {
        int error = 0;
        LastErrno = 0;
        if (step == NameCheck) {
            if (checkName && IllegalName(path))
                error = BadFileName;
            else
                step = FlagStep;
        }
        if (!error && step == FlagStep) {
            if (newFileRequest)
                NewFileFlag = 1;
            step = Numbering;
        }
        if (!error && step == Numbering) {
            fileNumber = FreeFileNumber();
            if (fileNumber == 0) {
                LastErrno = EMFILE;
                error = TooManyFiles;
            } else {
                step = Open;
            }
        }
        if (!error && step == Open) {
            if (mode < 1 || mode > 5) {
                LastFailure = OpenFailure{};
                return 0;
            }
            error = OpenAs(fileNumber, path, mode, recordLength, extraFlags, permissions);
            if (!error)
                return fileNumber;
        }
        const int sysError = LastErrno;
        const int action = FileErrorPrompt(error);
        if (action != Retry) {
            LastFailure = OpenFailure{error, sysError, action != Unlisted};
            LastErrno = sysError;
            return 0;
        }
    }
}
} // namespace

qint16 OpenDataFile(const QString& path, int mode, int recordLength, qint16 newFileRequest) {
    return OpenWith(path, mode, recordLength, newFileRequest, 0, 0666);
}

// The program's own paths (a link's target, files it makes beside the data file) may hold any
// character the system allows; the name check is for the fixed names.
qint16 OpenNewRecordFile(const QString& path) {
    // Made new, never through a link, and for the user alone until it holds what it should.
    return OpenWith(path, 4, RecordLength, 0, O_EXCL | O_NOFOLLOW, 0600, false);
}

qint16 ReopenDataFile(const QString& path) { return OpenWith(path, 4, RecordLength, 0, 0, 0666, false); }

void CopyOwnerAndMode(qint16 from, qint16 to) {
    OpenFile* a = FileFor(from);
    OpenFile* b = FileFor(to);
    struct stat st {};
    if (!a || !b || ::fstat(a->fd, &st) != 0)
        return;
    // The owner and group where the system lets this process give them.
    if (::fchown(b->fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(b->fd, uid_t(-1), st.st_gid);
    ::fchmod(b->fd, st.st_mode & 07777);
}

OpenFailure LastOpenFailure() { return LastFailure; }
int LastSystemError() { return LastErrno; }

int ReadRecords(qint16 fileNumber, qint32 first, qint32 count, CollectionRecord* records) {
    for (qint32 i = 0; i < count; ++i)
        records[i] = CollectionRecord{};
    OpenFile* f = nullptr;
    int error = 0;
    if (!CheckedRecordFile(fileNumber, f, error))
        return error;
    if (count <= 0)
        return 0;
    if (first < 1) {
        LastErrno = 0;
        return InputPastEndOfFile;
    }
    std::vector<unsigned char> buf(size_t(count) * RecordLength);
    qint64 got = 0;
    if (const int e = ReadAt(*f, RecordOffset(first), buf.data(), qint64(buf.size()), got))
        return e;
    const qint32 whole = qint32(got / RecordLength);
    for (qint32 i = 0; i < whole; ++i)
        records[i] = DecodeRecord(buf.data() + size_t(i) * RecordLength);
    return whole < count ? InputPastEndOfFile : 0;
}

int ReadRecordBytes(qint16 fileNumber, qint32 n, RecordBytes& bytes) {
    bytes.fill(0);
    OpenFile* f = nullptr;
    int error = 0;
    if (!CheckedRecordFile(fileNumber, f, error))
        return error;
    if (n < 1) {
        LastErrno = 0;
        return InputPastEndOfFile;
    }
    qint64 got = 0;
    if (const int e = ReadAt(*f, RecordOffset(n), bytes.data(), RecordLength, got))
        return e;
    if (got < RecordLength) {
        LastErrno = 0;
        return InputPastEndOfFile;
    }
    return 0;
}

int WriteRecordBytes(qint16 fileNumber, qint32 n, const RecordBytes& bytes) {
    OpenFile* f = nullptr;
    int error = 0;
    if (!CheckedRecordFile(fileNumber, f, error))
        return error;
    if (n < 1) {
        LastErrno = EINVAL;
        return BadRecordLength;
    }
    return WriteAt(*f, RecordOffset(n), bytes.data(), RecordLength);
}

int ReadRecord(qint16 fileNumber, qint32 n, CollectionRecord& record) {
    return ReadRecords(fileNumber, n, 1, &record);
}

int WriteRecord(qint16 fileNumber, qint32 n, const CollectionRecord& record) {
    return WriteRecordBytes(fileNumber, n, EncodeRecord(record));
}

PathState ComparePath(qint16 fileNumber, const QString& path) {
    OpenFile* f = FileFor(fileNumber);
    struct stat open {}, named {};
    if (!f || ::fstat(f->fd, &open) != 0)
        return PathState::Missing;
    if (::stat(NativePath(path).constData(), &named) != 0)
        return PathState::Missing;
    if (open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        return PathState::Replaced;
    return PathState::Same;
}

int LinkCount(qint16 fileNumber) {
    OpenFile* f = FileFor(fileNumber);
    struct stat st {};
    if (!f || ::fstat(f->fd, &st) != 0)
        return 0;
    return int(st.st_nlink);
}

QString DirectoryOf(const QString& path) {
    if (!path.contains(u'/'))
        return QStringLiteral(".");
    const QString dir = path.left(path.lastIndexOf(u'/'));
    return dir.isEmpty() ? QStringLiteral("/") : dir;
}

int SyncDirectoryOf(const QString& path) {
    const QString dir = DirectoryOf(path);
    const QByteArray nativeDir = NativePath(dir);
    const int dirFd = ::open(nativeDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int err = dirFd < 0 ? errno : Guarded(Op::SyncDirectory, dir, [&] { return ::fsync(dirFd); });
    if (dirFd >= 0)
        ::close(dirFd);
    return err;
}

int RenameFile(const QString& from, const QString& to) {
    const QByteArray nativeFrom = NativePath(from), nativeTo = NativePath(to);
    const int err = Guarded(Op::Rename, to, [&] { return ::rename(nativeFrom.constData(), nativeTo.constData()); });
    LastErrno = err;
    return err;
}

int RemoveFile(const QString& path) {
    const QByteArray native = NativePath(path);
    const int err = Guarded(Op::Remove, path, [&] { return ::unlink(native.constData()); });
    return err == ENOENT ? 0 : err;
}

int WriteThroughTemp(const QString& tempPath, const QString& path, const std::function<int(qint16)>& fill) {
    if (const int err = RemoveFile(tempPath)) {
        LastErrno = err;
        return ErrorNumberFromErrno(err, false);
    }
    const qint16 file = OpenNewRecordFile(tempPath);
    if (!file)
        return LastOpenFailure().number; // its errno is LastSystemError() already
    // A failing step leaves its errno in LastErrno; closing the file does not touch it.
    int error = fill(file);
    if (!error)
        error = SyncFile(file);
    CloseFile(file);
    if (!error) {
        if (const int err = RenameFile(tempPath, path))
            error = ErrorNumberFromErrno(err, false);
        else
            SyncDirectoryOf(path); // the rename is on disk once its directory is
    }
    if (error)
        ::unlink(NativePath(tempPath).constData());
    return error;
}

int ReadOrdinaryFile(const QString& path, qint64 maxBytes, bool wholeOrNothing, QByteArray& bytes) {
    bytes.clear();
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (!error && wholeOrNothing && st.st_size > maxBytes)
        error = EFBIG;
    if (!error) {
        bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes)));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t r = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                error = errno;
            if (r <= 0)
                break;
            got += r;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    if (error)
        bytes.clear();
    return error;
}

qint64 FileLength(qint16 fileNumber) {
    OpenFile* f = FileFor(fileNumber);
    struct stat st {};
    if (!f || ::fstat(f->fd, &st) != 0)
        return -1;
    return st.st_size;
}

int TruncateFile(qint16 fileNumber, qint64 length) {
    OpenFile* f = FileFor(fileNumber);
    if (!f)
        return Fail(EBADF);
    if (const int err = Guarded(Op::Truncate, f->path, [&] { return ::ftruncate(f->fd, off_t(length)); }))
        return Fail(err);
    return 0;
}

int SyncFile(qint16 fileNumber) {
    OpenFile* f = FileFor(fileNumber);
    if (!f)
        return Fail(EBADF);
    if (const int err = Guarded(Op::Sync, f->path, [&] { return ::fsync(f->fd); }))
        return Fail(err);
    return 0;
}

void CloseFile(qint16 fileNumber) {
    if (OpenFile* f = FileFor(fileNumber)) {
        ::close(f->fd);
        *f = OpenFile{};
    }
}

void CloseAllFiles() {
    for (int n = 1; n <= MaxFiles; ++n)
        CloseFile(qint16(n));
}

RewriteOutcome RewriteThroughTemp(qint16& dataFileNumber, qint32 recordCount,
                                  const QString& dataPath, const QString& tempPath) {
    RewriteOutcome out;
    qint16 temp = 0;
    auto failed = [&](const QString& file, int number) {
        out.ok = false;
        out.file = file;
        out.reason = FailureReason(LastErrno, number);
        if (temp)
            CloseFile(temp);
        ::unlink(NativePath(tempPath).constData());
        return out;
    };

    // A leftover temporary file is removed, and the new one is made with O_EXCL and without
    // following a link: whatever stands in its place (an old copy, a link planted to some other
    // file), nothing but a new empty file of our own is ever written to.
    if (const int err = RemoveFile(tempPath)) {
        LastErrno = err;
        // Nothing of ours to clean up: the entry could not even be removed.
        out.ok = false;
        out.file = tempPath;
        out.reason = FailureReason(err, 0);
        return out;
    }
    temp = OpenNewRecordFile(tempPath);
    if (!temp) {
        const OpenFailure why = LastOpenFailure();
        out.shown = why.shown;
        LastErrno = why.sysError;
        return failed(tempPath, why.number);
    }

    // Byte for byte: the copy holds exactly what the records hold, zero bytes and all.
    RecordBytes bytes;
    for (qint32 n = 1; n <= recordCount; ++n) {
        // A record that cannot be read whole must not be replaced by a blank one.
        if (const int e = ReadRecordBytes(dataFileNumber, n, bytes))
            return failed(dataPath, e);
        if (const int e = WriteRecordBytes(temp, n, bytes))
            return failed(tempPath, e);
    }

    // Written, the new file takes the old one's owner, group and permissions.
    CopyOwnerAndMode(dataFileNumber, temp);

    if (const int e = SyncFile(temp))
        return failed(tempPath, e);
    CloseFile(temp);
    temp = 0;

    if (const int err = RenameFile(tempPath, dataPath))
        return failed(dataPath, ErrorNumberFromErrno(err, false));
    out.replaced = true;
    CloseFile(dataFileNumber);
    dataFileNumber = 0;

    // The rename is only durable once the directory that holds both names is on disk.
    const int syncErr = SyncDirectoryOf(dataPath);
    dataFileNumber = ReopenDataFile(dataPath);
    if (syncErr) {
        out.ok = false;
        out.file = dataPath;
        out.reason = FailureReason(syncErr, 0);
    } else if (!dataFileNumber) {
        const OpenFailure why = LastOpenFailure();
        out.ok = false;
        out.shown = why.shown;
        out.file = dataPath;
        out.reason = FailureReason(why.sysError, why.number);
    }
    return out;
}

} // namespace store
