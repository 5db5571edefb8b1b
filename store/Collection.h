// The collection's records while the program runs: the open data file, the record last shown
// (RecordBuffer) and the copy it was shown from (Snapshot), and every rule of reading,
// ticking and saving records. It has no widgets and says nothing to anyone: what goes wrong is
// handed back as an outcome. Opening the file, its backups, recovery copies, history and the
// exit's rewrite belong to the Keeper, which watches every write through a WriteGuard.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"
#include "FileAccess.h"
#include "Outcomes.h"
#include "PaneValues.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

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

// The bytes [first, second) in which before and after differ; empty when they are the same.
std::pair<int, int> DifferingSpan(const RecordBytes& before, const RecordBytes& after);

// The outcome of a save from the pane, a tick, or a change taken back.
struct SaveResult {
    enum Kind { Unchanged, Written, Failed } kind = Unchanged;
    RecordFailure failure;              // for Failed
    std::optional<RecordChange> change; // for Written
    // Boxes whose typing could not be read as what the box holds (a price, a date): those
    // fields kept their stored values, and the user must be told, once.
    QList<PaneField> unreadable;
};

// Watches the data file being written: before each write (the day's backup is made first, a
// file cut short under the program is never written into), and after it (a file replaced
// under the program has this run's records kept elsewhere).
class WriteGuard {
  public:
    virtual ~WriteGuard() = default;
    // length: the open file's, in bytes, as the write found it. True when the guard has put
    // another file in the open one's place.
    virtual bool BeforeWrite(qint64 length) = 0;
    virtual void AfterWrite(qint32 record, const RecordBytes& bytes, int from, int to) = 0;
    // Writes the records' new bytes as a new data file put in the open one's place (every other
    // byte as the file holds it), whole or not at all. NotMade where the guard does not (the
    // records are then written in place, in turn); Failed with why when it could not be made,
    // and nothing changed.
    enum class Whole { NotMade, Written, Failed };
    virtual Whole WriteWhole(const QList<RecordChange>& changes, QString& why) {
        (void)changes;
        (void)why;
        return Whole::NotMade;
    }
    // A step of many records, or of the records and the details, begun (copies of both kept,
    // a note saying so) before its first write, and ended after its last: empty, or why it
    // cannot begin (then nothing may be written).
    virtual QString BeginStep(const QString& step, bool details, bool keep) {
        (void)step;
        (void)details;
        (void)keep;
        return {};
    }
    virtual void EndStep() {}
};

class Collection : public QObject {
    Q_OBJECT
  public:
    Collection() = default;

    // Takes the data file, open and locked; dataFilePath is its name in the collection's folder.
    // As the records are counted, record 1 becomes current and the snapshot what RecordBuffer
    // holds: lastWritten, the last record the start wrote (the catalogue's credits entry), or
    // a blank one.
    void Open(DataFile file, const QString& dataFilePath, const CollectionRecord& lastWritten = {});
    // Puts another file in the data file's place (the exit's new copy, the collection kept in
    // memory) and hands back the one it replaces.
    DataFile Replace(DataFile file);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }
    const DataFile& File() const { return file_; }
    DataFile& File() { return file_; }
    const QString& DataFilePath() const { return path_; }
    void SetGuard(WriteGuard* guard) { guard_ = guard; }

    // Counts the whole records the file holds now.
    void CountRecords();
    qint32 RecordCount() const { return recordCount_; }

    // Reads record n into RecordBuffer and Snapshot and returns what the pane shows of it, as
    // its boxes hold it (ShownPane); nothing when no data file is open. A record that could not be
    // read (for a reason other than the end of the file) shows empty and is never saved from the
    // pane: failed says why.
    std::optional<PaneValues> ShowRecord(qint32 n, RecordFailure* failed = nullptr);
    // The pane's values of the record last shown, as its boxes hold them: what counts as
    // unedited. Made from the Snapshot, once for each snapshot.
    const PaneValues& ShownPane() const;
    // Writes the fields of pane that differ from record n as it was shown, keeping every other
    // byte as stored. Browsing alone never writes; nor does a pane of another record than the
    // one last shown.
    SaveResult SaveIfChanged(qint32 n, const PaneValues& pane);
    // Stores "Got It!" of record n as ticked says, and nothing else of it.
    SaveResult Tick(qint32 n, bool ticked);
    // Writes bytes over record n from byte from on, the rest of it as the file holds it now (a
    // change taken back or made again).
    SaveResult RestoreSpan(qint32 n, int from, std::string_view bytes);
    // Record n's bytes as the file holds them now (beyond the end: blank); none when it cannot
    // be read.
    std::optional<RecordBytes> StoredBytes(qint32 n) const;
    // Writes each record's bytes (record, bytes): as one new data file where the guard makes
    // one, else in place in turn, those written put back when one cannot be. The changes
    // written, or failure (nothing changed, unless put back said it could not be).
    struct Written {
        QList<RecordChange> changes;
        QString failure;
    };
    Written WriteRecords(const QList<std::pair<qint32, RecordBytes>>& records);
    // The step the guard keeps whole (WriteGuard::BeginStep): with details when the step
    // writes them, its copies kept after it with keep.
    QString BeginStep(const QString& step, bool details, bool keep) {
        return guard_ ? guard_->BeginStep(step, details, keep) : QString();
    }
    void EndStep() {
        if (guard_) guard_->EndStep();
    }

    // Records as the checklist shows them, read with a cursor of their own: RecordBuffer and
    // Snapshot stay as they are. Slots beyond the end of a short file are blank.
    SlotState ReadSlot(int slot) const;
    void ReadChecklist(ChecklistState& state) const;
    std::array<CollectionRecord, ChecklistSlots> ReadSlotRecords() const;
    // The toys got, counted from the records: when first asked for after the collection is
    // opened and whenever the checklist reads them all, and kept up to date by every write of
    // the program's.
    int GotCount() const;

    // The colour scheme in record 1: its four colour texts as stored (padding and all), or
    // nothing when record 1 cannot be read.
    std::optional<ColourTexts> StoredScheme() const;
    // Stores the four texts into record 1's colour fields and nothing else of it; record 1 is
    // only written when it was read whole.
    SaveResult StoreScheme(const ColourTexts& texts);

    const CollectionRecord& RecordBuffer() const { return recordBuffer_; }
    const CollectionRecord& Snapshot() const { return snapshot_; }
    // The record last shown.
    qint32 CurrentRecord() const { return currentRecord_; }

  signals:
    // Record n of the data file was written by this program.
    void recordWritten(qint32 n);
    // What checklist slot n shows of its record (the name, got and retired) was changed by it.
    void slotChanged(int n);

  private:
    // Writes after over record n, whose bytes are before: only the bytes that differ, unless
    // the record lies beyond the end of the file.
    SaveResult WriteChange(qint32 n, const RecordBytes& before, const RecordBytes& after);
    // What follows a write of record n: the record shown, the count, the signals.
    void Wrote(qint32 n, const RecordBytes& before, const RecordBytes& after);
    // The record's bytes as the file holds them now; a record beyond the end reads blank.
    int CurrentBytes(qint32 n, RecordBytes& bytes) const;
    SaveResult Failed(qint32 n) const;
    void SetSnapshot(const CollectionRecord& record);

    DataFile file_;
    QString path_;
    WriteGuard* guard_ = nullptr;
    CollectionRecord recordBuffer_;
    CollectionRecord snapshot_;
    mutable PaneValues shownPane_; // of the snapshot, when made
    mutable bool shownPaneMade_ = false;
    qint32 currentRecord_ = 0;
    qint32 recordCount_ = 0;
    mutable std::optional<int> gotCount_;
    bool readFailed_ = false;
};

} // namespace store
