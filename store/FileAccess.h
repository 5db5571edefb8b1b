// The program's only door to the file system for collection data: the guarded open with its
// file-error messages, one object per open file that reads and writes records by number, and
// the one routine that makes a file anew through a synced temporary file.
#pragma once

#include "CollectionRecord.h"
#include "ErrorNumbers.h"
#include "Files.h"
#include "Interaction.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

#include <fcntl.h>

namespace store {

// The one place where the system's errors become standard error numbers. creating tells whether
// the failed call was allowed to create the file (so a missing entry is a missing directory).
int ErrorNumberFromErrno(int sysError, bool creating);

// The system's wording for errno, or for a standard error number when there is no errno.
QString FailureReason(int sysError, int number);

// Why a step with a file failed.
struct Failure {
    int number = 0;     // standard error number; 0 when nothing failed (or the mode was no mode)
    int sysError = 0;   // errno behind it, 0 when the failure did not come from the system
    QString path;       // the file the failing step worked on
    bool shown = false; // FileErrorPrompt has shown its message for it

    bool failed() const { return number != 0; }
    QString reason() const { return FailureReason(sysError, number); }
};

// What a name led to when a file was read: which file, how long, and its last change.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const QString& path);

// Whether a path still names an open file: another program may have replaced it (a backup
// restored with mv) or removed it, with its directory.
enum class PathState { Same, Replaced, Missing };

// An open directory. Files made, renamed and removed in it are named relative to it, so that a
// link put in the place of its path later leads nowhere else.
class Folder {
  public:
    Folder() = default;
    ~Folder() { Close(); }
    Folder(Folder&& other) noexcept { *this = std::move(other); }
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Opens path as a directory. Without followLinks a link in its place is refused (ELOOP),
    // as is anything but a directory (ENOTDIR). Returns 0 or an errno.
    static int Open(const QString& path, bool followLinks, Folder& folder);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    QString PathOf(const QString& name) const { return path_ + u'/' + name; }
    // Takes over a directory opened elsewhere.
    void Adopt(int fd, const QString& path) {
        Close();
        fd_ = fd;
        path_ = path;
    }
    void Close();

  private:
    int fd_ = -1;
    QString path_;
};

// Opens the folder name inside parent, never through a link: 0, or an errno; ELOOP when a link
// is in its place, ENOTDIR when something else is. It is made first where there is none and
// make says so.
int OpenFolderIn(const Folder& parent, const QString& name, Folder& folder, bool make = true);
// Reads the ordinary file name of folder whole, at most limit bytes, never through a link and
// never waiting on a FIFO: 0, ENOENT, ELOOP (a link), EINVAL (no ordinary file), EFBIG or an
// errno.
int ReadFileIn(const Folder& folder, const QString& name, qint64 limit, QByteArray& bytes);

// One open file: its descriptor, its path, whether its open asked for a new file, and why the
// last step with it failed. Closing is its end; it can be moved, never copied.
class DataFile {
  public:
    DataFile() = default;
    ~DataFile() { Close(); }
    DataFile(DataFile&& other) noexcept { *this = std::move(other); }
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    // The file is named path now (it was renamed or linked there).
    void Renamed(const QString& path) { path_ = path; }
    // Set by the open that was asked to make a new file, even when the open then failed.
    bool NewFileFlag() const { return newFileFlag_; }
    // Why the open, or the last failed step since, failed.
    const Failure& LastFailure() const { return failure_; }

    // Each returns 0 or a standard error number (the failure is LastFailure()). A read always
    // fills the record: a record beyond the end of the file, or one cut short, reads as a blank
    // record and returns InputPastEndOfFile, which callers that browse may ignore.
    int ReadRecord(qint32 n, CollectionRecord& record) const;
    int ReadRecords(qint32 first, qint32 count, CollectionRecord* records) const;
    // A record's bytes as they lie in the file, for copies that must be exact.
    int ReadRecordBytes(qint32 n, RecordBytes& bytes) const;
    int WriteRecord(qint32 n, const CollectionRecord& record);
    int WriteRecordBytes(qint32 n, const RecordBytes& bytes);
    // Writes bytes [from, to) of record n, and nothing else of it.
    int WriteRecordSpan(qint32 n, const RecordBytes& bytes, int from, int to);
    // Raw bytes at a place in the file.
    int ReadAt(qint64 offset, char* buffer, qint64 size, qint64& got) const;
    int WriteAt(qint64 offset, const char* buffer, qint64 size);

    qint64 Length() const; // -1 when no file is open
    int Truncate(qint64 length);
    int Sync();
    // Takes a write lock of the whole file for this open file: held until the file is closed,
    // wherever it is open from, and through every name the file has. Only an open for writing
    // can take it. Returns 0, EAGAIN when another open of the file holds it, or an errno.
    int LockForWriting();
    // How many names the file has (hard links); 0 when it has been removed or none is open.
    int LinkCount() const;
    PathState Compare(const QString& path) const;
    // Gives other the owner, group (where the system lets this process) and permissions of
    // this file.
    void GiveOwnerAndModeTo(DataFile& other) const;
    // The first length bytes of this file into the start of to, in large blocks: the one copy
    // of records there is (the exit's rewrite, backups, recovery copies).
    int CopyTo(DataFile& to, qint64 length) const;
    // The one fill of every copy of the data file (its backups, recovery copies, the exit's
    // rewrite): CopyTo, and the copy then takes this file's owner, group and permissions.
    int CopyWithOwner(DataFile& to, qint64 length) const;

    void Close();

  private:
    friend DataFile OpenDataFile(const QString&, int, int, bool, Interaction*);
    friend DataFile OpenNewRecordFileIn(const Folder&, const QString&, Interaction*);
    friend DataFile OpenUnnamedFileIn(const Folder&, const QString&, Interaction*);
    friend DataFile MemoryFile(const QString&, const QByteArray&);

    // The steps of the open; a retry runs the failed step again and goes on from there. A file
    // of a folder is opened by its name in it (atFd), and path names it in messages.
    static DataFile Open(const QString& path, int mode, int recordLength, bool newFileRequest,
                         int extraFlags, unsigned permissions, bool checkName, Interaction* ask,
                         int atFd = AT_FDCWD, const QString& name = {});
    int OpenAs(const QString& path, int mode, int recordLength, int extraFlags,
               unsigned permissions, int atFd, const QString& name);
    int Fail(int sysError, bool creating = false) const;
    int FailWith(int number, int sysError) const;
    bool CheckedRecordFile(int& error) const;

    int fd_ = -1;
    int recordLength_ = 0;
    QString path_;
    bool newFileFlag_ = false;
    mutable Failure failure_;
};

// Opens path in mode 1 to 5 (mode 4 is random access with recordLength) and returns it, open
// or with the failure that the user did not retry. The name check looks at the file's name,
// not at the directories that lead to it.
// Known errors are told through ask and may be retried there; without it, the open fails
// without a word.
DataFile OpenDataFile(const QString& path, int mode, int recordLength, bool newFileRequest,
                      Interaction* ask = nullptr);
// Makes a new record file named name in folder, for the program's own use (the temporary
// files): exclusively, never through a link, readable and writable by the user alone. Errors as
// OpenDataFile.
DataFile OpenNewRecordFileIn(const Folder& folder, const QString& name, Interaction* ask = nullptr);
// Makes a file without a name in folder, for the user alone, that a link can later name; shown
// is the path its messages name. Errors as OpenDataFile; a file system that cannot make such a
// file fails without a message.
DataFile OpenUnnamedFileIn(const Folder& folder, const QString& shown, Interaction* ask = nullptr);

// A record file in memory alone, holding bytes, that messages name as shown; closed if it
// could not be made.
DataFile MemoryFile(const QString& shown, const QByteArray& bytes);

// Shows the message for a known error number through ask and returns the action chosen
// (Action); Unlisted for an error that has no message of its own.
int FileErrorPrompt(int errorNumber, Interaction& ask);

QString DirectoryOf(const QString& path);
QString NameOf(const QString& path);
// Returns 0 or an errno.
int RenameFile(const QString& from, const QString& to);

// What became of a file made anew.
struct WriteResult {
    Failure failure;       // empty when every step went well
    bool made = false;     // the new file was made (its open did not fail)
    bool replaced = false; // the rename (or the link) happened: the target holds the new file
    bool ok() const { return !failure.failed(); }
};

// The one writer of whole files. Makes target anew through tempPath beside it: a leftover
// tempPath is removed, a new one is made with OpenNewRecordFileIn, fill writes it (returning 0 or
// a standard error number, with the failure kept in the file it was given), and it is synced,
// renamed over target, and the directory is synced. On a failure before the rename tempPath is
// removed and target is left as it was; a failed sync of the directory is reported with
// replaced set. With kept, the new file stays open in it once renamed, named as target, so that
// what fill took of it (a lock) is never let go. With ask, the temporary file's open tells
// known errors as OpenDataFile does.
WriteResult WriteThroughTemp(const Folder& folder, const QString& tempName,
                             const QString& targetName,
                             const std::function<int(DataFile& file)>& fill,
                             DataFile* kept = nullptr, Interaction* ask = nullptr);
// The same in the folder that holds target, as its path names it.
WriteResult WriteThroughTemp(const QString& tempPath, const QString& target,
                             const std::function<int(DataFile& file)>& fill,
                             DataFile* kept = nullptr, Interaction* ask = nullptr);
// Makes targetName in folder, whole, where there is no file of that name, and never over one:
// the new file is made without a name (or, where the file system cannot, under a name of this
// process's own), written by fill, synced, and then given targetName by a link, which fails
// with EEXIST when a file of that name came to be meanwhile; then the directory is synced.
// Nothing of the new file is left on a failure. With kept, as WriteThroughTemp.
WriteResult CreateThroughLink(const Folder& folder, const QString& targetName,
                              const std::function<int(DataFile& file)>& fill,
                              DataFile* kept = nullptr, Interaction* ask = nullptr);

// Makes the file that path names hold bytes, kept as the collection's own files are: a link's
// target is made anew beside itself and the link stays; a file with other names (hard links)
// is written in place, synced, so that they all keep it; any other is made anew through a
// synced temporary file (tempName, beside it). An existing file keeps its owner, group and
// permissions; a new one gets mode.
WriteResult ReplaceFileContents(const QString& path, const QString& tempName,
                                const QByteArray& bytes, unsigned mode);
// The same, the file holding pieces one after the other: a large file's bytes and a few more
// written without first being copied into one buffer.
WriteResult ReplaceFileContents(const QString& path, const QString& tempName,
                                std::initializer_list<QByteArrayView> pieces, unsigned mode);

// Reads at most maxBytes of an ordinary file, without ever waiting on a FIFO. With
// wholeOrNothing, a larger file is not read at all (EFBIG). Returns 0 or an errno: EINVAL for
// anything but an ordinary file. size, when given, receives the file's whole size.
int ReadOrdinaryFile(const QString& path, qint64 maxBytes, bool wholeOrNothing, QByteArray& bytes,
                     qint64* size = nullptr);

} // namespace store
