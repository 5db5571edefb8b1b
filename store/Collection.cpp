#include "Collection.h"
#include "Words.h"

#include <algorithm>

namespace store {

SlotState SlotOf(const CollectionRecord& r) {
    return SlotState{r.ItemName, r.GotIt, r.RetiredFlag};
}

void Collection::Open(DataFile file, const QString& dataFilePath,
                      const CollectionRecord& lastWritten) {
    file_ = std::move(file);
    path_ = dataFilePath;
    recordBuffer_ = lastWritten;
    SetSnapshot(lastWritten);
    currentRecord_ = 1;
    readFailed_ = false;
    CountRecords();
    gotCount_.reset(); // counted when first asked for, mostly by the checklist's first read
}

DataFile Collection::Replace(DataFile file) {
    DataFile old = std::move(file_);
    file_ = std::move(file);
    return old;
}

void Collection::Close() {
    // The lock goes with the data file's descriptor, as it does when the process dies.
    file_.Close();
}

void Collection::CountRecords() {
    const qint64 length = file_.Length();
    recordCount_ = length < 0 ? 0 : qint32(std::min<qint64>(length / RecordLength, INT32_MAX));
}

std::optional<PaneValues> Collection::ShowRecord(qint32 n, RecordFailure* failed) {
    if (!file_.isOpen()) return std::nullopt;
    currentRecord_ = n;
    // A read past the end gives a blank record, which shows as an empty pane; only a failing
    // read counts as a failed step.
    const int error = file_.ReadRecord(n, recordBuffer_);
    readFailed_ = error != 0 && error != InputPastEndOfFile;
    if (readFailed_ && failed)
        *failed =
            RecordFailure{RecordFailure::Kind::NotRead, n, path_, file_.LastFailure().reason()};
    SetSnapshot(recordBuffer_);
    return ShownPane();
}

int Collection::CurrentBytes(qint32 n, RecordBytes& bytes) const {
    const int error = file_.ReadRecordBytes(n, bytes);
    if (error == InputPastEndOfFile) {
        bytes = EncodeRecord(CollectionRecord{}); // a record beyond the end is written whole
        return 0;
    }
    return error;
}

void Collection::SetSnapshot(const CollectionRecord& record) {
    snapshot_ = record;
    shownPaneMade_ = false;
}

const PaneValues& Collection::ShownPane() const {
    // Made when first asked for: a tick renews the snapshot and shows the record again, and
    // the texts of a record are the dearest part of either.
    if (!shownPaneMade_) {
        shownPane_ = AsTheBoxesHoldIt(ShowValues(snapshot_));
        shownPaneMade_ = true;
    }
    return shownPane_;
}

SaveResult Collection::Failed(qint32 n) const {
    SaveResult failed;
    failed.kind = SaveResult::Failed;
    failed.failure =
        RecordFailure{RecordFailure::Kind::NotSaved, n, path_, file_.LastFailure().reason()};
    return failed;
}

std::pair<int, int> DifferingSpan(const RecordBytes& before, const RecordBytes& after) {
    int from = 0, to = RecordLength;
    while (from < to && before[size_t(from)] == after[size_t(from)])
        ++from;
    while (to > from && before[size_t(to - 1)] == after[size_t(to - 1)])
        --to;
    return {from, to};
}

SaveResult Collection::WriteChange(qint32 n, const RecordBytes& before, const RecordBytes& after) {
    SaveResult result;
    if (before == after) return result;
    qint64 length = file_.Length();
    if (guard_ && guard_->BeforeWrite(length)) length = file_.Length();
    // Only the bytes that differ: a field the change did not touch is never written, not even
    // with the bytes it holds. A record beyond the end of the file is written whole.
    auto [from, to] = std::pair{0, int(RecordLength)};
    if (RecordOffset(n) + RecordLength <= length) std::tie(from, to) = DifferingSpan(before, after);
    if (file_.WriteRecordSpan(n, after, from, to) != 0) return Failed(n);
    result.kind = SaveResult::Written;
    result.change = RecordChange{n, before, after};
    if (guard_) guard_->AfterWrite(n, after, from, to);
    Wrote(n, before, after);
    return result;
}

void Collection::Wrote(qint32 n, const RecordBytes& before, const RecordBytes& after) {
    if (n == currentRecord_) {
        recordBuffer_ = DecodeRecord(after.data());
        SetSnapshot(recordBuffer_);
    }
    // A record beyond the end was written whole; a file made shorter by another program is the
    // guard's to notice.
    recordCount_ = std::max(recordCount_, n);
    emit recordWritten(n);
    if (n <= ChecklistSlots) {
        const SlotState was = SlotOf(DecodeRecord(before.data()));
        const SlotState is = SlotOf(DecodeRecord(after.data()));
        if (gotCount_) *gotCount_ += (is.got() ? 1 : 0) - (was.got() ? 1 : 0);
        if (!(was == is)) emit slotChanged(n);
    }
}

Collection::Written Collection::WriteRecords(const QList<std::pair<qint32, RecordBytes>>& records) {
    Written out;
    if (!file_.isOpen()) {
        out.failure = Words::tr("the collection is not open");
        return out;
    }
    QList<RecordChange> changes;
    for (const auto& [n, after] : records) {
        RecordBytes before;
        if (n < 1 || CurrentBytes(n, before) != 0) {
            out.failure = Words::tr("toy %1 could not be read").arg(n);
            return out;
        }
        if (before != after) changes.append({n, before, after});
    }
    if (changes.isEmpty()) return out;
    if (guard_) {
        switch (guard_->WriteWhole(changes, out.failure)) {
        case WriteGuard::Whole::Written:
            for (const RecordChange& c : changes)
                Wrote(c.record, c.before, c.after);
            out.changes = changes;
            return out;
        case WriteGuard::Whole::Failed:
            return out;
        case WriteGuard::Whole::NotMade:
            break;
        }
    }
    // In place, in turn: those written go back when one cannot be.
    for (const RecordChange& c : changes) {
        const SaveResult r = WriteChange(c.record, c.before, c.after);
        if (r.kind == SaveResult::Written) {
            out.changes << c;
            continue;
        }
        out.failure = r.failure.reason.isEmpty()
                          ? Words::tr("toy %1 could not be written").arg(c.record)
                          : r.failure.reason;
        bool back = true;
        for (auto it = out.changes.crbegin(); it != out.changes.crend(); ++it)
            back =
                WriteChange(it->record, it->after, it->before).kind != SaveResult::Failed && back;
        if (!back) out.failure += Words::tr(", and what was written could not all be put back");
        out.changes.clear();
        return out;
    }
    return out;
}

SaveResult Collection::SaveIfChanged(qint32 n, const PaneValues& pane) {
    // What the pane shows is not always what the record holds (more decimals, a lone line
    // feed, leading spaces): only the fields the user changed are written, and never over a
    // record that could not be read.
    if (!file_.isOpen() || readFailed_ || n != currentRecord_) return {};
    const QList<PaneField> edited = EditedFields(pane, ShownPane());
    if (edited.isEmpty()) return {};
    RecordBytes before;
    if (CurrentBytes(n, before) != 0) return Failed(n);
    // Each edited field goes on top of the record as the file holds it now, so that what the
    // program wrote to it since it was shown (the colour scheme in record 1) is kept.
    QList<PaneField> unreadable;
    const CollectionRecord applied =
        ApplyEdits(DecodeRecord(before.data()), pane, edited, &unreadable);
    QList<PaneField> saved;
    for (PaneField f : edited)
        if (!unreadable.contains(f)) saved << f;
    SaveResult result = WriteChange(n, before, WithFields(before, EncodeRecord(applied), saved));
    result.unreadable = unreadable;
    return result;
}

SaveResult Collection::Tick(qint32 n, bool ticked) {
    if (!file_.isOpen() || n < 1) return {};
    RecordBytes before;
    if (CurrentBytes(n, before) != 0) {
        SaveResult failed = Failed(n);
        failed.failure.kind = RecordFailure::Kind::NotRead;
        return failed;
    }
    // The flag's two bytes, and nothing else of the record.
    CollectionRecord flagged;
    flagged.GotIt = qint16(ticked ? 1 : 0);
    return WriteChange(n, before, WithFields(before, EncodeRecord(flagged), {PaneField::GotIt}));
}

SaveResult Collection::RestoreSpan(qint32 n, int from, std::string_view bytes) {
    if (!file_.isOpen() || n < 1 || from < 0 || from + qsizetype(bytes.size()) > RecordLength)
        return {};
    RecordBytes before;
    if (CurrentBytes(n, before) != 0) return Failed(n);
    RecordBytes after = before;
    std::copy(bytes.begin(), bytes.end(), after.begin() + from);
    return WriteChange(n, before, after);
}

std::optional<RecordBytes> Collection::StoredBytes(qint32 n) const {
    RecordBytes bytes;
    if (!file_.isOpen() || n < 1 || CurrentBytes(n, bytes) != 0) return std::nullopt;
    return bytes;
}

SlotState Collection::ReadSlot(int slot) const {
    CollectionRecord r;
    file_.ReadRecord(slot, r);
    return SlotOf(r);
}

void Collection::ReadChecklist(ChecklistState& state) const {
    const auto records = ReadSlotRecords();
    int got = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        state[i] = SlotOf(records[i]);
        got += records[i].got() ? 1 : 0;
    }
    gotCount_ = got;
}

int Collection::GotCount() const {
    if (!gotCount_) {
        ChecklistState counted;
        ReadChecklist(counted);
    }
    return *gotCount_;
}

std::array<CollectionRecord, ChecklistSlots> Collection::ReadSlotRecords() const {
    // All slots in one read. Slots past the end of a short file show blank records.
    std::array<CollectionRecord, ChecklistSlots> records;
    file_.ReadRecords(1, ChecklistSlots, records.data());
    return records;
}

std::optional<ColourTexts> Collection::StoredScheme() const {
    CollectionRecord first;
    if (file_.ReadRecord(1, first) != 0) return std::nullopt;
    return ColourTexts{first.BackColorText.text(), first.ForeColorText.text(),
                       first.GotItColorText.text(), first.RetiredColorText.text()};
}

SaveResult Collection::StoreScheme(const ColourTexts& texts) {
    RecordBytes before;
    // Never write record 1 from a blank: only a record that was read whole is updated.
    if (!file_.isOpen() || file_.ReadRecordBytes(1, before) != 0) return {};
    CollectionRecord first = DecodeRecord(before.data());
    first.BackColorText.set(texts.back);
    first.ForeColorText.set(texts.fore);
    first.GotItColorText.set(texts.gotIt);
    first.RetiredColorText.set(texts.retired);
    const RecordBytes encoded = EncodeRecord(first);
    RecordBytes after = before;
    std::copy(encoded.begin() + ColourFieldBytes.first, encoded.begin() + ColourFieldBytes.second,
              after.begin() + ColourFieldBytes.first);
    return WriteChange(1, before, after);
}

} // namespace store
