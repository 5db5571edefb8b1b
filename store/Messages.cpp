/*
 * Turns the outcome values of the store code into a text and a window title for the user. The
 * Describe overloads and Ask choose by the value's kind and fill a translatable sentence from its
 * fields; which fields count, and what a path field holds, depends on that kind. A Message with
 * empty text means there is nothing to tell. No state is kept here, so calls may come in any
 * order, but each sentence also states what the storing code has done or left alone, and has to
 * change when that behaviour does.
 */
#include "Messages.h"
#include "Words.h"

#include "Catalogue.h"
#include "CollectionRecord.h"
#include "Conversions.h"
#include "ErrorNumbers.h"
#include "Files.h"
#include "Interaction.h"

#include <QCoreApplication>

namespace store {

namespace {

// Gives only the middle of the NotOrdinary sentence, so each phrase carries its own article. A
// directory has no phrase here: opening it as the data file fails, and it is told through
// CannotOpen with the system's reason.
QString SpecialWords(SpecialFile kind) {
    switch (kind) {
    case SpecialFile::NamedPipe:
        return Words::tr("a named pipe");
    case SpecialFile::CharacterDevice:
        return Words::tr("a character device");
    case SpecialFile::BlockDevice:
        return Words::tr("a block device");
    case SpecialFile::Socket:
        return Words::tr("a socket");
    }
    return {};
}

// Formats through ReferenceLocale, as the MiB figure in the TooLarge sentence does, so that the
// figures of that sentence follow one locale. The byte counts of files moved aside go straight to
// arg, whose plain markers follow no locale.
QString Bytes(qint64 n) {
    return ReferenceLocale().toString(n);
}

// Shared by the failure and the note that can follow a move, so both tell it alike. The caller
// must know that a file was moved: with keptAs empty the sentence would end in an empty name.
QString MovedAsideWords(const MovedAside& moved) {
    return Words::tr("\"%1\" held only %2 bytes, too few for one record, so it "
                     "was no collection Plushkeep can open. It was kept as "
                     "\"%3\".")
        .arg(moved.path)
        .arg(moved.size)
        .arg(moved.keptAs);
}

} // namespace

// Tells why a start ended without an open collection. What f.path holds depends on the kind: the
// data file for most, but a folder for AnotherCopy, LockUnavailable and ReadOnlyFolder, so a new
// sentence has to be worded for what the opening code puts there.
Message Describe(const OpenFailure& f) {
    using K = OpenFailure::Kind;
    switch (f.kind) {
    // Shown means that the file layer has already told the user of the error, so a text here would
    // tell it twice.
    case K::None:
    case K::Shown:
        return {};
    // f.detail is the link's target. Both strings go into one arg call, which fills the markers in
    // a single pass, so a path that itself contains something like %2 comes out unchanged.
    case K::DanglingLink:
        return {Words::tr("\"%1\" is a link to \"%2\", which does not exist, so Plushkeep "
                          "will not make a collection there.\n\nPut the file it points to "
                          "back, or remove the link to start a new collection here.")
                    .arg(f.path, f.detail),
                ProgramTitle};
    case K::NotOrdinary:
        return {Words::tr("\"%1\" is %2, not an ordinary file, so Plushkeep will not keep "
                          "its collection in it.\n\nMove it away, or start Plushkeep in "
                          "another directory.")
                    .arg(f.path, SpecialWords(f.special)),
                FileErrorTitle()};
    // Two sizes are set side by side: the file's own, in bytes and in MiB to one decimal, and that
    // of a full catalogue, CatalogueSize times RecordLength. A file of 1572864 bytes would be
    // given as 1.5 MiB. The refusal itself is decided by MaxDataFileBytes, not by the size of a
    // whole collection quoted here.
    case K::TooLarge:
        return {
            Words::tr("\"%1\" is %2 bytes long (%3 MiB), far more than any collection (a whole one "
                      "is %4 bytes), so Plushkeep will not open it. Nothing was written.\n\nIt may "
                      "be another file saved under this name: move it away, or start Plushkeep in "
                      "another directory.")
                .arg(f.path, Bytes(f.size),
                     ReferenceLocale().toString(double(f.size) / (1024.0 * 1024.0), 'f', 1),
                     Bytes(CatalogueSize * RecordLength)),
            ProgramTitle};
    // The folder named is the one where the data file really lies, with links resolved, which can
    // differ from the folder this copy was started in.
    case K::AnotherCopy:
        return {Words::tr("Another copy of Plushkeep is already open on the collection in "
                          "\"%1\".\n\nUse that copy, or close it and start again. This copy "
                          "ends without changing anything.")
                    .arg(f.path),
                ProgramTitle};
    // f.path is the folder as the start was given it, while DataFileName is the bare file name, so
    // the sentence names the folder once and the file within it.
    case K::LockUnavailable:
        return {
            Words::tr("The collection in \"%1\" could not be locked for this copy of Plushkeep: "
                      "%2.\n\nNothing was changed. Plushkeep keeps one copy at a time on a "
                      "collection by locking \"%3\"; move the collection to a disk that allows it.")
                .arg(f.path, f.reason, DataFileName),
            ProgramTitle};
    case K::CannotOpen:
        return {Words::tr("The data file \"%1\" could not be opened: %2.").arg(f.path, f.reason),
                FileErrorTitle()};
    // Chosen when making a new file fails with EACCES, EPERM or EROFS and no empty data file was
    // there to replace. The folder is named instead of the file, because the folder is what the
    // user has to change.
    case K::ReadOnlyFolder:
        return {
            Words::tr("There is no collection in \"%1\", and a new one cannot be made there: the "
                      "folder is read-only for you (%2).\n\nStart Plushkeep in a folder you can "
                      "write to, or name one on the command line: plushkeep DIR.")
                .arg(f.path, f.reason),
            ProgramTitle};
    // Reads f.moved, not f.path, since the size and the intended name are there. Each arg call
    // fills the lowest markers still left: the path takes %1, the number %2, and the last call %3
    // and %4 together.
    case K::NotMovedAside:
        return {Words::tr("\"%1\" holds only %2 bytes, too few for one record, and it could "
                          "not be moved aside to \"%3\": %4.\n\nNothing was changed.")
                    .arg(f.moved.path)
                    .arg(f.moved.size)
                    .arg(f.moved.keptAs, f.reason),
                ProgramTitle};
    // Built from up to three parts: the failure, what became of the data file, and the file moved
    // aside, if there was one. emptyFileKept is true when the start was replacing an empty data
    // file, which then still stands; otherwise there is no data file under that name.
    case K::CatalogueNotWritten: {
        QString text =
            Words::tr("The catalogue could not be written to \"%1\": %2.").arg(f.path, f.reason) +
            QStringLiteral("\n\n") +
            (f.emptyFileKept ? Words::tr("The file was left as it was; the next start "
                                         "writes the catalogue again.")
                             : Words::tr("No collection was made; the next start writes "
                                         "the catalogue again."));
        // What became of a file moved aside is said whatever else happened.
        if (!f.moved.keptAs.isEmpty()) text += QStringLiteral("\n\n") + MovedAsideWords(f.moved);
        return {text, FileErrorTitle()};
    }
    }
    return {};
}

// Tells what the user should know although the collection did open. n.detail changes meaning with
// the kind: the recovered collection that could not be copied, or the name under which the old
// file was kept.
Message Describe(const OpenNote& n) {
    using K = OpenNote::Kind;
    switch (n.kind) {
    case K::MovedAsideAndMade:
        return {MovedAsideWords(n.moved) + u' ' +
                    Words::tr("A new collection was made from the catalogue."),
                ProgramTitle};
    // That a new collection was made is true only because the start drops this note when writing
    // the catalogue fails as well; the failure is then told instead.
    case K::RecoveredNotCopied:
        return {Words::tr("The collection saved in \"%1\" could not be copied to \"%2\": "
                          "%3.\n\nIt was kept as it is; a new collection was made from the "
                          "catalogue.")
                    .arg(n.detail, n.dataFile, n.reason),
                ProgramTitle};
    case K::MissingNotAdded:
        return {Words::tr(
                    "The missing toys could not be added to \"%1\": %2.\n\nIt was left as it was.")
                    .arg(n.dataFile, n.reason),
                ProgramTitle};
    case K::MissingAddedTailKept:
        return {Words::tr("The missing toys were added. The bytes after the last whole "
                          "record of \"%1\" were not part of any record; the file as it "
                          "was, with them, was kept as \"%2\".")
                    .arg(n.dataFile, n.detail),
                ProgramTitle};
    }
    return {};
}

// Only NotRead is tested, so a kind added later would be told as a failed save until it gets a
// branch of its own. The first sentence also promises that the pane is not saved to an unread
// record, which the code that saves the pane has to keep.
Message Describe(const RecordFailure& f) {
    if (f.kind == RecordFailure::Kind::NotRead)
        return {Words::tr("Record %1 could not be read from \"%2\": %3.\n\nIt is shown "
                          "empty, and nothing of the pane is saved to it until it can be "
                          "read.")
                    .arg(f.record)
                    .arg(f.dataFile, f.reason),
                FileErrorTitle()};
    return {Words::tr("Record %1 could not be saved to \"%2\": %3.")
                .arg(f.record)
                .arg(f.dataFile, f.reason),
            FileErrorTitle()};
}

// Joins two independent parts: what happened to the data file, chosen by kind, and whether this
// copy's collection could be saved elsewhere, chosen by t.error alone. A new kind needs a case
// here, or the message would start with the blank line between the parts.
Message Describe(const FileTaken& t) {
    QString what;
    switch (t.kind) {
    case FileTaken::Kind::CutShort:
        what = Words::tr("\"%1\" was cut short by another program while Plushkeep was "
                         "running: it holds %2 of its %3 records. It was left as it is.")
                   .arg(t.dataFile)
                   .arg(t.holds)
                   .arg(t.of);
        break;
    case FileTaken::Kind::Removed:
        what = Words::tr("\"%1\" was removed while Plushkeep was running.").arg(t.dataFile);
        break;
    case FileTaken::Kind::Replaced:
        what = Words::tr("\"%1\" was replaced by another program while Plushkeep was "
                         "running; the file now there was left as it is.")
                   .arg(t.dataFile);
        break;
    }
    // An empty t.error stands for a successful save, and only then is t.recovery used.
    // DataFileName is given without its folder, as the name to copy the saved file over.
    const QString kept =
        t.error.isEmpty()
            ? Words::tr("The collection as this copy of Plushkeep has it, with every change "
                        "of this run, was saved to \"%1\". Copy it over \"%2\" to go on "
                        "with it.")
                  .arg(t.recovery, DataFileName)
            : Words::tr("The collection as this copy of Plushkeep has it could not be saved: %1.")
                  .arg(t.error);
    return {what + QStringLiteral("\n\n") + kept, FileErrorTitle()};
}

Message Describe(const BackupOutcome& b) {
    switch (b.kind) {
    case BackupOutcome::Kind::NotMade:
        return {Words::tr("Today's backup of the collection could not be made in \"%1\": "
                          "%2.\n\nPlushkeep goes on; your collection itself is not touched "
                          "by this.")
                    .arg(b.folder, b.reason),
                FileErrorTitle()};
    // b.link only picks the wording, a link or something that is no folder; the refusal is the
    // same for both.
    case BackupOutcome::Kind::FolderRefused:
        return {Words::tr(
                    "Today's backup of the collection was not made: \"%1\" is %2, and Plushkeep "
                    "keeps its backups only in a folder of its own beside the collection. Nothing "
                    "was written or removed through it.\n\nMove it away to have daily backups "
                    "again; your collection itself is not touched by this.")
                    .arg(b.folder,
                         b.link ? Words::tr("a link to another place") : Words::tr("not a folder")),
                ProgramTitle};
    // The checklist and the details are backed up separately, so a backup that was made can still
    // have failed in part. A non-empty detailsReason marks that, and only then is there something
    // to tell.
    case BackupOutcome::Kind::Made:
        if (b.detailsReason.isEmpty()) return {};
        return {Words::tr("Today's backup of the collection's details (its copies) could "
                          "not be made in \"%1\": %2.\n\nThe backup of its checklist was "
                          "made; your collection itself is not touched by this.")
                    .arg(b.folder, b.detailsReason),
                FileErrorTitle()};
    // Other kinds stay silent, and so would a kind added later, without the compiler's warning
    // about a missing case that a switch with no default can give.
    default:
        return {};
    }
}

Message Describe(const HistoryOutcome& h) {
    // This local holds a whole sentence, while h.keptAside is the file name within it. With
    // rowsRead at 12 it speaks of the 12 days that could be read and today's.
    const QString keptAside =
        h.keptAside.isEmpty()
            ? QString()
            : Words::tr("The value history \"%1\" held lines Plushkeep cannot read. It was "
                        "kept as \"%2\", and a new one was written with the %3 days that "
                        "could be read and today's.")
                  .arg(h.path, h.keptAside)
                  .arg(h.rowsRead);
    switch (h.kind) {
    case HistoryOutcome::Kind::Written:
        // The title is left out along with the text, so an ordinary day's row gives a wholly empty
        // Message.
        return {keptAside, keptAside.isEmpty() ? QString() : ProgramTitle};
    case HistoryOutcome::Kind::NotRead:
        return {Words::tr("The value history \"%1\" could not be read: %2. It was left as it "
                          "is.")
                    .arg(h.path, h.reason),
                ProgramTitle};
    // Here h.keptAside is the name that was tried, not a file that exists, so the sentence built
    // above would be untrue and is not used.
    case HistoryOutcome::Kind::NotKeptAside:
        return {Words::tr("The value history \"%1\" holds lines Plushkeep cannot read, and "
                          "it could not be kept aside as \"%2\": %3. It was left as it is.")
                    .arg(h.path, h.keptAside, h.reason),
                ProgramTitle};
    case HistoryOutcome::Kind::NotWritten:
        return {(keptAside.isEmpty() ? QString() : keptAside + QStringLiteral("\n\n")) +
                    Words::tr("Today's row of the value history could not be written to "
                              "\"%1\": %2.\n\nThe collection itself is not touched by this.")
                        .arg(h.path, h.reason),
                ProgramTitle};
    case HistoryOutcome::Kind::None:
        return {};
    }
    return {};
}

Message Describe(const ExitOutcome& e) {
    switch (e.kind) {
    case ExitOutcome::Kind::Done:
        return {};
    case ExitOutcome::Kind::NotTidied:
        return {Words::tr("The collection could not be tidied up at exit: \"%1\": %2.\n\nIt "
                          "holds every record saved so far.")
                    .arg(e.path, e.reason),
                FileErrorTitle()};
    // e.replaced tells whether the new copy had already taken the collection's name when the
    // failure came. The closing sentence depends on it, so that the user knows which file holds
    // the records; e.target names that file, while e.path goes with the reason.
    case ExitOutcome::Kind::NotRewritten: {
        const QString kept =
            e.replaced ? Words::tr("The new copy of \"%1\" holds every record.").arg(e.target)
                       : Words::tr("\"%1\" was left as it was; it holds every record saved so far.")
                             .arg(e.target);
        return {Words::tr("The collection could not be rewritten at exit: "
                          "\"%1\": %2.")
                        .arg(e.path, e.reason) +
                    QStringLiteral("\n\n") + kept,
                FileErrorTitle()};
    }
    }
    return {};
}

// Returns bare text with no title, unlike Describe. An empty result tells the caller that the
// number has no sentence here, so it must be checked before it is shown.
QString FileErrorText(int errorNumber) {
    switch (errorNumber) {
    case BadFileNameOrNumber:
    case BadFileName:
        return Words::tr("That filename is illegal.");
    case BadFileMode:
        return Words::tr("Can't open your file for that type of access.");
    case FileAlreadyOpen:
        return Words::tr("That file is already open.");
    case DeviceIOError:
        return Words::tr("The disk is full.");
    case InputPastEndOfFile:
        return Words::tr("This file has a nonstandard end-of-file marker,"
                         "or an attempt was made to read beyond the "
                         "end-of-file marker.");
    case DeviceUnavailable:
        return Words::tr("That device appears to be unavailable.");
    case DiskNotReady:
        return Words::tr("The disk is not ready.");
    case PathNotFound:
        return Words::tr("That path doesn't exist.");
    default:
        return {};
    }
}

// Any kind but OpenRecovered gets the question about missing toys, which needs q.held filled in.
// In the first text %2 stands twice, and arg puts the recovered file's name in both places.
Message Ask(const OpenQuestion& q) {
    if (q.kind == OpenQuestion::Kind::OpenRecovered)
        return {Words::tr("There is no collection in \"%1\" yet, but an earlier run of "
                          "Plushkeep saved one in \"%2\".\n\nOpen the collection saved in "
                          "\"%2\"?")
                    .arg(q.dataFile, q.recovered),
                ProgramTitle};
    // Records are numbered from 1 and the held ones come first, so the first missing toy is held +
    // 1: with 100 of 138 records held, the names are missing from number 101 on. The wording makes
    // sense only while held is below CatalogueSize.
    return {Words::tr("\"%1\" holds %2 of the %3 records of a whole collection, so the toys "
                      "from number %4 on show no names and nothing of them is kept.\n\nAdd "
                      "the missing toys from the catalogue?")
                .arg(q.dataFile)
                .arg(q.held)
                .arg(CatalogueSize)
                .arg(q.held + 1),
            ProgramTitle};
}

} // namespace store
