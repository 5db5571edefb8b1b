// The program's only door to the file system for collection data: the guarded open with its
// file-error messages, reading and writing records by number, and the safe rewrite at exit.
#pragma once

#include "CollectionRecord.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace store {

// The run time's standard error numbers that the program knows by name.
enum ErrorNumber : int {
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIOError = 57,
    BadRecordLength = 59,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// Action codes of FileErrorPrompt.
enum Action : int { Retry = 0, Ignore = 1, GiveUp = 2, Unlisted = 3 };

inline const QString TempFileName = QStringLiteral("~~Tmp~~.Tmp");
inline const QString FileErrorTitle = QStringLiteral("File Error");

// Set to 1 by the open that asked for it; 0 while empty. Nothing clears it during a run.
extern int NewFileFlag;

// Opens path under the lowest free file number (modes 1 to 5) and returns that number, or 0 when
// the open failed and the user did not retry it. Mode 4 is random access with recordLength.
qint16 OpenDataFile(const QString& path, int mode, int recordLength, qint16 newFileRequest);

// Makes a new record file for the program's own use (the temporary files): exclusively, never
// through a link, readable and writable by the user alone. Errors as OpenDataFile.
qint16 OpenNewRecordFile(const QString& path);
// Opens the data file again by a path the program made (a link's target). Errors as OpenDataFile.
qint16 ReopenDataFile(const QString& path);
// Gives to the owner, group (where the system lets this process) and permissions of from.
void CopyOwnerAndMode(qint16 from, qint16 to);

// Shows the message for a known error number and returns the action chosen (Action).
int FileErrorPrompt(int errorNumber);

// Why the last failed OpenDataFile failed.
struct OpenFailure {
    int number = 0;    // standard error number, 0 when the mode was not one of 1 to 5
    int sysError = 0;  // errno, 0 when the failure did not come from the system
    bool shown = false; // FileErrorPrompt showed its message
};
OpenFailure LastOpenFailure();

// The one place where the system's errors become standard error numbers. creating tells whether
// the failed call was allowed to create the file (so a missing entry is a missing directory).
int ErrorNumberFromErrno(int sysError, bool creating);

// The system's wording for errno, or for a standard error number when there is no errno.
QString FailureReason(int sysError, int number);

// Record access. Each returns 0 or a standard error number; the errno behind the last failure
// is LastSystemError(). A read always fills the record: a record beyond the end of the file, or
// one cut short, reads as a blank record and returns InputPastEndOfFile, which callers that
// browse may ignore.
int ReadRecord(qint16 fileNumber, qint32 n, CollectionRecord& record);
// A record's bytes as they lie in the file, for copies that must be exact.
int ReadRecordBytes(qint16 fileNumber, qint32 n, RecordBytes& bytes);
int WriteRecordBytes(qint16 fileNumber, qint32 n, const RecordBytes& bytes);
int ReadRecords(qint16 fileNumber, qint32 first, qint32 count, CollectionRecord* records);
int WriteRecord(qint16 fileNumber, qint32 n, const CollectionRecord& record);
qint64 FileLength(qint16 fileNumber); // -1 when the number names no open file
int TruncateFile(qint16 fileNumber, qint64 length);
int SyncFile(qint16 fileNumber);
void CloseFile(qint16 fileNumber);

// Whether path still names the file that is open as fileNumber: another program may have
// replaced it (a backup restored with mv) or removed it, with its directory.
enum class PathState { Same, Replaced, Missing };
PathState ComparePath(qint16 fileNumber, const QString& path);
// How many names the open file has (hard links); 0 when it has been removed.
int LinkCount(qint16 fileNumber);

QString DirectoryOf(const QString& path);
// Syncs the directory that holds path, so that a rename in it is on disk. Returns 0 or an errno.
int SyncDirectoryOf(const QString& path);
// Each returns 0 or an errno; a missing file is no error for RemoveFile.
int RenameFile(const QString& from, const QString& to);
int RemoveFile(const QString& path);

// Makes path anew through tempPath: a leftover tempPath is removed, a new one is made with
// OpenNewRecordFile, fill writes it (returning 0 or a standard error number), and it is synced
// and renamed over path, whose directory is then synced. On any failure tempPath is removed and
// path is left as it was. Returns 0 or a standard error number; the errno behind it is
// LastSystemError().
int WriteThroughTemp(const QString& tempPath, const QString& path, const std::function<int(qint16 file)>& fill);

// Reads at most maxBytes of an ordinary file, without ever waiting on a FIFO. With
// wholeOrNothing, a larger file is not read at all (EFBIG). Returns 0 or an errno: EINVAL for
// anything but an ordinary file.
int ReadOrdinaryFile(const QString& path, qint64 maxBytes, bool wholeOrNothing, QByteArray& bytes);
void CloseAllFiles();
int LastSystemError();

// Rewrites the data file through tempPath: every record 1 to recordCount is written to the
// emptied temporary file, which is synced and renamed over dataPath, and the data file is opened
// again (dataFileNumber receives the new number, 0 if that fails). If any step before the rename
// fails, the data file is left exactly as it was, still open, and the temporary file is removed.
struct RewriteOutcome {
    bool ok = true;
    bool replaced = false; // the rename happened: the data file holds the new copy
    bool shown = false;    // the failure was already told to the user by FileErrorPrompt
    QString file;          // the file the failing step worked on
    QString reason;
};
RewriteOutcome RewriteThroughTemp(qint16& dataFileNumber, qint32 recordCount,
                                  const QString& dataPath, const QString& tempPath);

} // namespace store
