// The collection while the program runs: the open data file in the collection's directory, the
// record the pane shows and the copy it was shown from, and every rule of reading, ticking,
// saving and rewriting records. It has no widgets; the main window moves values between its
// controls and this class, and shows the messages it hands back.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"
#include "Figures.h"
#include "FileAccess.h"
#include "Files.h"
#include "PaneValues.h"
#include "Prompt.h"

#include <QDate>
#include <QDir>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace store {

// What a checklist slot shows of its record.
struct SlotState {
    FixedText<15> name;
    qint16 gotIt = 0;
    qint16 retired = 0;
    bool got() const { return gotIt == 1; }
    bool isRetired() const { return retired == 1; }
    bool operator==(const SlotState&) const = default;
};
using ChecklistState = std::array<SlotState, ChecklistSlots>;
SlotState SlotOf(const CollectionRecord& record);

// One record changed by the program: its bytes before and after, so that the change can be
// taken back and made again exactly.
struct RecordChange {
    qint32 record = 0;
    RecordBytes before{};
    RecordBytes after{};
};

// The outcome of a save from the pane, a tick, or a change taken back.
struct SaveResult {
    enum Kind { Unchanged, Written, Failed } kind = Unchanged;
    QString message;                    // for Failed: what the user must be told
    std::optional<RecordChange> change; // for Written
    // Typing in a box that could not be read as what the box holds (a price, a date): those
    // fields kept their stored values. What the user must be told, once, when the record is
    // left; empty when every edit was saved.
    QString notSaved;
    QList<PaneField> unreadable;
};

// What the pane must show after a tick, and what became of the save.
struct TickResult {
    PaneValues shown;
    SaveResult save;
};

class Collection : public QObject {
    Q_OBJECT
  public:
    // The collection kept in directory, an absolute path; every file of the collection is
    // named from it.
    explicit Collection(const QString& directory);
    ~Collection() override;

    const QString& Directory() const { return directory_; }
    QString PathOf(const QString& name) const { return directory_ + u'/' + name; }
    QString DataFilePath() const { return PathOf(DataFileName); }
    // The data file of the collection kept in dir.
    static QString DataFileIn(const QString& dir) { return QDir(dir).filePath(DataFileName); }

    // Opens "beanie.ty" in the directory, writes the catalogue into it when it holds no records
    // yet, and counts the records. False when the program cannot go on; failure then holds the
    // message to show, or is empty when the file layer has shown its own. One copy of the
    // program at a time works on a collection: it is locked from here until Close.
    // A file too short for one record is moved aside and a new collection made; a collection
    // saved by an earlier run is offered in place of a new one; a short collection is offered
    // the catalogue's missing toys. Each of these asks or tells through the prompt seam.
    bool LoadCollection(QString& failure);
    // The title the failure of LoadCollection is shown under.
    const QString& FailureTitle() const { return failureTitle_; }

    // What the user must be told of, as it happens: a record that could not be read, the data
    // file replaced or removed by another program.
    void SetNotifier(std::function<void(const QString& text, const QString& title)> notify) {
        notify_ = std::move(notify);
    }

    // The day's backup, made once a run before the collection is first written; anything
    // that writes makes it first. Told through the notifier when it cannot be made.
    void EnsureDailyBackup();

    // Reads record CurrentRecord into RecordBuffer and Snapshot and returns what the pane shows
    // of it; nothing when no data file is open. readFailed tells a read that failed for a
    // reason other than the end of the file; such a record is never saved from the pane.
    std::optional<PaneValues> ShowRecord(bool* readFailed = nullptr);
    // What the pane's boxes hold once the record is in them, which a box may hold in its own
    // way (a poem's line breaks): a field counts as edited when the pane differs from this.
    void PaneShown(const PaneValues& onScreen) { shownPane_ = onScreen; }
    const PaneValues& ShownPane() const { return shownPane_; }
    // Writes the fields the user edited in the pane since the record was shown into record
    // CurrentRecord, keeping every other byte as stored. Browsing alone never writes.
    SaveResult SaveIfChanged(const PaneValues& pane);

    void SetCurrentRecord(qint32 n) { currentRecord_ = n; }
    void Next();     // the first record after the last
    void Previous(); // the last record before the first

    // A click on slot i's tick box: the slot's record is shown and its "Got It!" stored as the
    // box now is, and nothing else of the record. The result is what the pane shows afterwards.
    TickResult Tick(int slot, bool ticked);

    // Writes bytes as record n exactly (a change taken back or made again).
    SaveResult RestoreRecord(qint32 n, const RecordBytes& bytes);

    // Records as the checklist shows them, read with a cursor of their own: the current record,
    // RecordBuffer and Snapshot stay as they are. Slots beyond the end of a short file are blank.
    SlotState ReadSlot(int slot) const;
    void ReadChecklist(ChecklistState& state) const;
    // The records of the checklist slots, whole.
    std::array<CollectionRecord, ChecklistSlots> ReadSlotRecords() const;

    // The colour scheme in record 1: its four colour texts as stored (padding and all), or
    // nothing when record 1 cannot be read.
    std::optional<ColourTexts> StoredScheme() const;
    // Stores the four texts into record 1's colour fields and nothing else of it; record 1 is
    // only written when it was read whole.
    SaveResult StoreScheme(const ColourTexts& texts);

    // The rewrite at exit. Returns the message to show when it failed or the file changed
    // under the program and the user has not been told yet; empty otherwise.
    QString RewriteDataFile();
    // Puts today's row into the value history beside the collection (made first from the
    // daily backups when there is none yet), whole or not at all. Returns what the user must
    // be told when it could not be written.
    QString RecordHistory();
    // The value history beside the collection, and the folder of its daily backups.
    QString HistoryPath() const { return dataDirectory_ + u'/' + HistoryFileName; }
    QString BackupFolderPath() const { return dataDirectory_ + u'/' + BackupFolderName; }
    QDate Today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
    // Lets go of the data file and of the lock on the collection (the end of the run).
    void Close();

    // The day the daily backup is named for; today unless set (tests).
    void SetToday(const QDate& day) { today_ = day; }

    // Where this run's records were saved after the data file was replaced or removed under
    // the program; empty while that has not happened.
    const QString& RecoveryPath() const { return recoveryPath_; }

    const CollectionRecord& RecordBuffer() const { return recordBuffer_; }
    const CollectionRecord& Snapshot() const { return snapshot_; }
    qint32 CurrentRecord() const { return currentRecord_; }
    qint32 RecordCount() const { return recordCount_; }
    bool IsOpen() const { return dataFile_.isOpen(); }

  signals:
    // Record n of the data file was written by this program.
    void recordWritten(qint32 n);
    // What checklist slot n shows of its record (the name, got and retired) was changed by it.
    void slotChanged(int n);

  private:
    QString ReportOpenFailure(const Failure& why) const;
    // The start, once: raced tells that another copy made the collection meanwhile.
    bool OpenCollection(QString& failure, bool& raced);
    // The 138 records the catalogue writes into a new data file.
    static std::array<CollectionRecord, CatalogueSize> CatalogueRecords();
    void OfferMissingEntries();
    // Appends the catalogue's entries after the last whole record; returns what the user must
    // be told, if anything.
    QString AddMissingEntries();
    // Takes the collection's lock on file; false with failure (and its title) set.
    bool Lock(DataFile& file, QString& failure);
    // Why the lock could not be taken (err from LockForWriting), under the title it is shown
    // with.
    QString LockFailureMessage(int err);
    // Makes the data file anew with content, locked before it has its name, and opens it:
    // over the empty file this copy holds (overEmpty), or where there is none, never over a
    // file another copy made meanwhile (raced). False with failure (the message for a new
    // collection that could not be made) and reason (the system's words) set.
    bool MakeCollection(bool overEmpty, const std::function<int(DataFile&)>& content,
                        QString& failure, QString& reason, bool& raced);
    QString AnotherCopyMessage() const;
    QString ReadOnlyFolderMessage(const QString& reason) const;
    // Writes catalogue entry n as record n of the given file, each packed as the pane packs a
    // record.
    bool SeedCatalogue(DataFile& file);
    void CountRecords();
    // Writes after over record n, whose bytes are before: only the bytes that differ, unless
    // the record lies beyond the end of the file.
    SaveResult WriteChange(qint32 n, const RecordBytes& before, const RecordBytes& after);
    // The record's bytes as the file holds them now; a record beyond the end reads blank.
    int CurrentBytes(qint32 n, RecordBytes& bytes) const;
    // The file the data file's path leads to: the target of a link, else the path itself.
    QString TargetPath() const;
    // Notices another program's replacing or removing the data file; then this run's records
    // go to a recovery file (once told, then kept up to date). True while the path still names
    // the open file.
    bool StillOurs();
    QString SaveRecoveryCopy();
    // Reads the whole data file into what this run knows of it.
    void KnowFile();
    // Notices another program's cutting the data file short: from then on this run works on
    // the collection as it knew it, in memory, and its records go to a recovery file; nothing
    // is written into the short file. True when the file is (or was found) cut short.
    bool CutShort();
    // Copies the data file byte for byte to beanie-backups/beanie-YYYY-MM-DD.ty unless today's
    // is there, and keeps the newest BackupsKept. Returns what the user must be told, if anything,
    // and the title to tell it under.
    std::pair<QString, QString> MakeDailyBackup();
    void Notify(const QString& message, const QString& title = FileErrorTitle) const;

    QString directory_;
    DataFile dataFile_;
    CollectionRecord recordBuffer_;
    CollectionRecord snapshot_;
    PaneValues shownPane_;
    qint32 currentRecord_ = 0;
    qint32 recordCount_ = 0;
    bool readFailed_ = false;
    QString targetPath_; // the data file's path, or a link's target, as the run found it
    QString failureTitle_;
    bool backupDone_ = false;
    QString dataDirectory_; // where the data file (a link's target) lies, as a full path
    QString recoveryPath_;
    QByteArray known_;      // the data file's bytes as this run wrote or read them last
    DataFile cut_;          // the data file found cut short, held (with its lock) to the end
    qint32 cutRecords_ = 0; // the whole records it held then
    QDate today_;
    std::function<void(const QString&, const QString&)> notify_;
};

} // namespace store
