// What the core's steps come to, as values: the window and the command line show them through
// the sentences of Messages.h, and tests look at them directly.
#pragma once

#include <QString>
#include <QtGlobal>

namespace store {

// What a path that is no ordinary file is.
enum class SpecialFile { NamedPipe, CharacterDevice, BlockDevice, Socket };

// A data file too short for one record, moved aside.
struct MovedAside {
    QString path; // the data file
    qint64 size = 0;
    QString keptAs; // where it lies now
};

// Why the collection could not be opened: the program ends without showing its window.
struct OpenFailure {
    enum class Kind {
        None,
        Shown,               // the file layer has shown its own message
        DanglingLink,        // detail: where the link points
        NotOrdinary,         // special: what it is
        TooLarge,            // size
        AnotherCopy,         // path: the folder the collection is in
        LockUnavailable,     // reason
        CannotOpen,          // reason
        ReadOnlyFolder,      // path: the folder; reason
        NotMovedAside,       // moved: where it was to go; reason
        CatalogueNotWritten, // reason; emptyFileKept; moved, when a file went aside first
    } kind = Kind::None;
    QString path; // the data file, or the folder where the failure names it
    QString detail;
    SpecialFile special = SpecialFile::NamedPipe;
    qint64 size = 0;
    QString reason; // the system's words
    bool emptyFileKept = false;
    MovedAside moved; // moved.keptAs empty: nothing was moved aside
    bool failed() const { return kind != Kind::None; }
};

// What the start asks before it goes on.
struct OpenQuestion {
    enum class Kind { OpenRecovered, AddMissing } kind = Kind::OpenRecovered;
    QString dataFile;
    QString recovered; // OpenRecovered: the file's name in the folder
    qint32 held = 0;   // AddMissing: the records the collection holds
};

// What the start tells once the collection is open.
struct OpenNote {
    enum class Kind {
        MovedAsideAndMade,    // moved
        RecoveredNotCopied,   // detail: the recovered file; reason
        MissingNotAdded,      // reason
        MissingAddedTailKept, // detail: where the file with its tail was kept
    } kind = Kind::MovedAsideAndMade;
    QString dataFile;
    MovedAside moved;
    QString detail;
    QString reason;
};

// A record that could not be read or written.
struct RecordFailure {
    enum class Kind { NotRead, NotSaved } kind = Kind::NotSaved;
    qint32 record = 0;
    QString dataFile;
    QString reason;
};

// The data file taken from the program while it ran; this run's collection went to a
// recovery copy (recovery, or error when it could not be saved).
struct FileTaken {
    enum class Kind { Replaced, Removed, CutShort } kind = Kind::Replaced;
    QString dataFile;
    qint32 holds = 0, of = 0; // CutShort: whole records left, and the run's count
    QString recovery;
    QString error;
};

// The day's backup.
struct BackupOutcome {
    enum class Kind { Made, AlreadyThere, Nothing, NotMade, FolderRefused } kind = Kind::Nothing;
    QString folder;        // the backups' folder
    QString reason;        // NotMade
    bool link = false;     // FolderRefused: a link to another place, else no folder
    QString detailsReason; // Made: why the details' backup beside it could not be made
    bool told() const {
        return kind == Kind::NotMade || kind == Kind::FolderRefused || !detailsReason.isEmpty();
    }
};

// Today's row of the value history.
struct HistoryOutcome {
    enum class Kind { Written, NotRead, NotKeptAside, NotWritten, None } kind = Kind::None;
    QString path;
    QString keptAside; // a file that could not be read whole, kept as it was
    int rowsRead = 0;
    QString reason;
};

// The rewrite at exit.
struct ExitOutcome {
    enum class Kind { Done, NotTidied, NotRewritten } kind = Kind::Done;
    QString path;   // the file the failing step worked on
    QString target; // the data file (a link's target)
    QString reason;
    bool replaced = false; // the new copy took the old one's place
};

} // namespace store
