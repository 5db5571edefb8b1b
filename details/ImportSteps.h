// What an import writes, and the one step of the history that takes it back: the records its
// rows change (only the fields that change) and the copies its quantities, conditions and notes
// add. It asks no tick question: its Got column sets the tick; without one, a quantity above 0
// ticks the toy, and a quantity never unticks.
#pragma once

#include "details/DetailsStore.h"
#include "exchange/Import.h"
#include "store/Collection.h"

#include <QExplicitlySharedDataPointer>

namespace details {

// The row as its fields are written: with a quantity above 0 and no Got cell, the toy is ticked.
exchange::ImportPlan::Row AsWritten(exchange::ImportPlan::Row row);

// What an import makes of its planned rows, against the copies the toys own (copies may be
// none where the collection has no details yet). Each row with a quantity makes its own
// copies, with its condition and notes: a toy's rows take its owned copies in turn, each the
// copies its quantity asks for that the rows before it have not taken, so that a second
// import adds none. A condition or notes without a quantity make one copy for a toy that has
// none. A toy that owns a copy is never unticked: its Got cell is left out, and said.
struct RowsWritten {
    QList<exchange::ImportPlan::Row> rows; // the rows as their fields are written
    QList<int> adding;                     // the copies each row adds
    int copiesAdded = 0;
    QStringList notes; // "row 12: Congo is not unticked: 3 copies are owned"
};
RowsWritten WrittenRows(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                        const Details* copies);

// An import written, as the history keeps it: the records and copies as they were and as it
// made them.
class ImportChange : public store::OtherChange {
  public:
    ImportChange(store::Collection& records, QString text) : records_(records), text_(text) {}
    QString Text() const override { return text_; }
    bool Put(bool before) override;
    bool WritesRecords() const override { return !changes_.isEmpty(); }
    bool WritesDetails() const override { return bool(copies_); }

  private:
    friend struct ImportWriter;
    store::Collection& records_;
    QString text_;
    QList<store::RecordChange> changes_;
    QExplicitlySharedDataPointer<CopiesChange> copies_;
};

struct ImportOutcome {
    int toysUpdated = 0, copiesAdded = 0;
    QStringList notes; // the Got cells left out, as WrittenRows says them
    QExplicitlySharedDataPointer<ImportChange> step; // when written
    QString failure;                                 // why nothing was written
};
// What the plan would write (nothing is written): the toys it changes and the copies it adds.
// copies may be none where the collection has no details yet.
ImportOutcome CountImport(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                          const Details* copies);
// Writes the plan as a step kept whole (named step: "import", "price update"): the copies of
// the collection and its details kept first in the backups' folder (and kept after it), then
// the copies, then the records as one new data file; when any of it cannot be written, what was
// written is put back and failure says why. The history's step is named text ("Import
// sheet.csv").
ImportOutcome WriteImport(const exchange::ImportPlan& plan, store::Collection& records,
                          Details* copies, const QString& text,
                          const QString& step = QStringLiteral("import"));

} // namespace details
