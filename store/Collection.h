// The collection while the program runs: the open data file, the record the pane shows and the
// copy it was shown from, and every rule of reading, ticking, saving and rewriting records. It
// has no widgets; the main window moves values between its controls and this class, and shows
// the messages it hands back.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"
#include "FileAccess.h"
#include "PaneValues.h"

#include <QDate>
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
};
using ChecklistState = std::array<SlotState, ChecklistSlots>;

// The outcome of a save from the pane.
struct SaveResult {
    enum Kind { Unchanged, Written, Failed } kind = Unchanged;
    QString message; // for Failed: what the user must be told
};

// What the pane must show after a tick, and what became of the save.
struct TickResult {
    PaneValues shown;
    SaveResult save;
};

class Collection {
  public:
    static const QString DataFileName; // "beanie.ty"
    static const QString BackupFolder; // "beanie-backups", beside the data file
    static constexpr int BackupsKept = 14;

    Collection() = default;
    ~Collection();
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // Opens "beanie.ty" in the working directory, writes the catalogue into it when it holds no
    // records yet, and counts the records. False when the program cannot go on; failure then
    // holds the message to show, or is empty when the file layer has shown its own. One copy
    // of the program at a time works on a collection: the directory that holds the data file
    // is locked from here until Close.
    bool LoadCollection(QString& failure);
    // Writes catalogue entry n as record n of the given file, each packed as the pane packs a
    // record.
    bool SeedCatalogue(qint16 fileNumber);
    void CountRecords();

    // What the user must be told of, as it happens: a record that could not be read, the data
    // file replaced or removed by another program.
    void SetNotifier(std::function<void(const QString&)> notify) { notify_ = std::move(notify); }

    // Reads record CurrentRecord into RecordBuffer and Snapshot and returns what the pane shows
    // of it; nothing when no data file is open. readFailed tells a read that failed for a
    // reason other than the end of the file; such a record is never saved from the pane.
    std::optional<PaneValues> ShowRecord(bool* readFailed = nullptr);
    // The user changed something in the pane since the record was shown.
    void MarkPaneEdited() { paneEdited_ = true; }
    // Packs the pane into RecordBuffer and writes it as record CurrentRecord when the user
    // edited the pane and it differs from Snapshot. Browsing alone never writes.
    SaveResult SaveIfChanged(const PaneValues& pane, const ColourTexts& colours);
    CollectionRecord PackRecord(const PaneValues& pane, const ColourTexts& colours) const;

    void SetCurrentRecord(qint32 n) { currentRecord_ = n; }
    void Next();     // the first record after the last
    void Previous(); // the last record before the first

    // A click on slot i's tick box: the slot's record is shown, its "Got It!" set to ticked
    // and saved. The result is what the pane shows afterwards.
    TickResult Tick(int slot, bool ticked, const ColourTexts& colours);

    // Records 1 to 137 as the checklist shows them, read with a cursor of their own: the
    // current record, RecordBuffer and Snapshot stay as they are. Slots beyond the end of a
    // short file are blank.
    void ReadChecklist(ChecklistState& state) const;
    // The records of the checklist slots, whole.
    std::array<CollectionRecord, ChecklistSlots> ReadSlotRecords() const;

    int ReadRecord(qint32 n, CollectionRecord& record) const;
    int WriteRecord(qint32 n, const CollectionRecord& record);

    // The rewrite at exit. Returns the message to show when it failed or the file changed
    // under the program and the user has not been told yet; empty otherwise.
    QString RewriteDataFile();
    // Lets go of the data file and of the lock on the collection (the end of the run).
    void Close();

    // The day the daily backup is named for; today unless set (tests).
    void SetToday(const QDate& day) { today_ = day; }
    // The folder of the daily backups: "beanie-backups" beside the data file (a link's target).
    QString BackupDirectory() const;

    // Where this session's records were saved after the data file was replaced or removed
    // under the program; empty while that has not happened.
    const QString& RecoveryPath() const { return recoveryPath_; }

    // The full path of a file of the collection's directory, as messages name it.
    static QString FullPath(const QString& file);

    const CollectionRecord& RecordBuffer() const { return recordBuffer_; }
    const CollectionRecord& Snapshot() const { return snapshot_; }
    qint32 CurrentRecord() const { return currentRecord_; }
    qint32 RecordCount() const { return recordCount_; }
    const QString& DataFilePath() const { return dataFilePath_; }
    qint16 DataFileNumber() const { return dataFileNumber_; }

  private:
    QString ReportOpenFailure() const;
    bool SeedThroughTemp(QString& failure);
    // The file the data file's path leads to: the target of a link, else the path itself.
    QString TargetPath() const;
    // Notices another program's replacing or removing the data file; then this session's
    // records go to a recovery file (once told, then kept up to date). True while the path
    // still names the open file.
    bool StillOurs();
    QString SaveRecoveryCopy();
    // Copies the data file byte for byte to beanie-backups/beanie-YYYY-MM-DD.ty unless today's
    // is there, and keeps the newest BackupsKept. Returns what the user must be told, if anything.
    QString MakeDailyBackup();
    // Copies the data file's whole records, byte for byte, into a file made for it; with the
    // torn tail, all its bytes. Returns 0 or an error number.
    int CopyDataFileTo(qint16 file, bool withTornTail);
    void Notify(const QString& message) const;
    void Unlock();

    CollectionRecord recordBuffer_;
    CollectionRecord snapshot_;
    qint32 currentRecord_ = 0;
    qint32 recordCount_ = 0;
    QString dataFilePath_;
    qint16 dataFileNumber_ = 0;
    bool paneEdited_ = false;
    bool readFailed_ = false;
    int lockFd_ = -1;
    QString dataDirectory_; // where the data file (a link's target) lies, as a full path
    QString recoveryPath_;
    QDate today_;
    std::function<void(const QString&)> notify_;
};

} // namespace store
