// Keeps the collection in a folder for a run of the program: opens it by the opening policy
// (with its lock), makes the day's backup before anything is written, keeps this run's
// collection in a recovery copy when another program takes the data file away, writes the
// value history and rewrites the data file at exit. The records themselves are the
// Collection's, which it holds. What must be told is told through the run's interaction.
#pragma once

#include "Backups.h"
#include "Clock.h"
#include "Collection.h"
#include "HistoryFile.h"
#include "Interaction.h"
#include "Messages.h"
#include "Outcomes.h"
#include "Recovery.h"

#include <QString>

#include <optional>

namespace store {

class Keeper : private WriteGuard {
  public:
    // The collection kept in directory, an absolute path; every file of the collection is
    // named from it.
    Keeper(const QString& directory, Interaction& interaction, Clock clock = {});
    ~Keeper() override;
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    // Opens the collection (making it from the catalogue where there is none), asking and
    // telling what the start must. False when the program cannot go on: Failure() says why.
    // A short collection is offered the catalogue's missing toys.
    bool Load();
    const OpenFailure& Failure() const { return failure_; }

    Collection& Records() { return collection_; }
    const Collection& Records() const { return collection_; }

    // The day's backup, made once a run before the collection is first written; anything
    // that writes makes it first. Told when it cannot be made. The old backups beyond those
    // kept are removed at once, or (later) left to PruneBackupsAside.
    enum class Pruning { Now, Later };
    void EnsureDailyBackup(Pruning pruning = Pruning::Now);
    // Removes them all in a thread of their own, never holding up the caller's; those left
    // when the keeper goes stay for the next day's backup to remove.
    void PruneBackupsAside() { pruner_.PruneAside(); }
    bool BackupsPruned() const { return pruner_.Done(); }
    // The rewrite at exit. A file taken away under the program is told (through the
    // interaction) and never written over.
    ExitOutcome RewriteDataFile();
    // The value history, read and checked the first time it is asked for (the window asks
    // once it shows) and kept for the run; the exit writes today's row after the bytes then
    // checked, when the file is still as it was.
    const HistoryCheck& History();
    // Today's row of the value history, as the collection is left.
    HistoryOutcome RecordHistory();
    // A sync tool's conflict copy of the value history merged into it (the history is read
    // again when next asked for); empty, or why nothing was written.
    QString MergeHistory(const QString& copyFile);
    // Lets go of the data file and its lock (the end of the run).
    void Close();

    // Whether another file now has the data file's name (a sync tool put the other computer's
    // collection in its place) while this run still has its own open.
    bool Replaced() const;
    // The toys as this run opened them, before anything was written: what this run's records
    // and such a file grew from.
    const QList<CollectionRecord>& StartRecords() const { return start_; }
    // Lets go of this run's file and opens the one now in its place, as a start opens it
    // (its lock, its questions). This run's records are first kept in a recovery copy, which
    // is then moved into the backups' "merged" folder (aside: where it went). Empty, or why
    // not: then nothing was let go of when the copy could not be made, and no collection is
    // open when the other file could not be opened (the copy names where this run's is).
    QString Adopt(QString& aside);

    const QString& Directory() const { return directory_; }
    QString DataFilePath() const { return directory_ + u'/' + DataFileName; }
    // Where the data file (a link's target) lies, and the files kept beside it.
    QString BackupFolderPath() const { return dataDirectory_ + u'/' + BackupFolderName; }
    QDate Today() const { return clock_.Today(); }
    // Where this run's records were saved after the data file was taken from the program;
    // empty while that has not happened.
    const QString& RecoveryPath() const { return recovery_.Path(); }

  private:
    bool BeforeWrite(qint64 length) override;
    void AfterWrite(qint32 record, const RecordBytes& bytes, int from, int to) override;
    // A step's records as one new data file, through the exit's safe path: a temporary file,
    // synced, locked and renamed over the data file, and taken as the run's (a data file with
    // other names, a file taken from the program or cut short under it: NotMade, in place).
    Whole WriteWhole(const QList<RecordChange>& changes, QString& why) override;
    // Before the first write of a step of many records (or of the records and the details):
    // the day's backup, then the collection and (with details) its details kept in the backups'
    // folder as "beanie-before-STEP-STAMP.ty" and ".db", then the note naming them. The note
    // goes at its end; the copies too unless keep.
    QString BeginStep(const QString& step, bool details, bool keep) override;
    void EndStep() override;
    // A step cut short (its note found at the start): both files put back from its copies, and
    // told.
    void PutBackCutShortStep();
    // The temporary files a writer of the collection's left behind (a run killed midway),
    // removed: only those no lock is held on and that were last changed before this run began.
    void RemoveStaleTemporaries();
    // Makes the data file anew as fill writes it, as the exit does, and takes the new file as
    // the run's; empty, or why not (nothing changed then).
    QString RewriteWhole(const std::function<int(DataFile& file)>& fill);
    // Notices another program's cutting the data file short: from then on this run works on
    // the collection as it knew it, in memory, and nothing is written into the short file.
    bool NoticeCut(qint64 length);
    // True while the data file's name still leads to the file this run has open, untouched;
    // otherwise this run's records go to the recovery copy (told once, then kept up to date).
    bool StillOurs();
    void OfferMissingEntries();
    void Tell(const Message& message);

    QString directory_;
    Interaction& interaction_;
    Clock clock_;
    Collection collection_;
    OpenFailure failure_;
    QString dataDirectory_;
    QString targetPath_;
    bool backupDone_ = false;
    QList<CollectionRecord> start_;
    QDateTime began_ = Clock::SystemNow(); // when this run began, by the system's time
    // The step under way: its note's path and what it keeps, and how deep its steps go.
    struct OpenStep {
        QString note;
        QStringList copies; // in the backups' folder
        bool keep = false;
        int depth = 0;
    };
    std::optional<OpenStep> step_;
    std::optional<HistoryCheck> history_;
    BackupPruner pruner_;
    RecoveryCopy recovery_;
    KnownBytes known_;
    DataFile cut_;          // the data file found cut short, held (with its lock) to the end
    qint32 cutRecords_ = 0; // the whole records it held then
    qint32 runRecords_ = 0; // the records the run had then
};

} // namespace store
