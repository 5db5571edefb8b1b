// A spreadsheet brought into a collection: File > Import Spreadsheet… and File > Update Market
// Prices… in the window, --import and --update-prices on the command line, each through this.
// The sheet is read whole before anything of the collection is touched, planned against the
// toys, counted or written as one step of the history, and reported in the same words. What the
// sheet alone does not say (the order of its dates, which series a name of both series means)
// is handed back as questions: the window asks them, the command line refuses a sheet whose
// dates it cannot read and plans the rest as it stands.
#pragma once

#include "details/ImportSteps.h"
#include "exchange/Import.h"
#include "exchange/Sheet.h"

#include <QString>
#include <QStringList>

namespace details {

class ImportSheet {
  public:
    enum class Job { Import, Prices };
    // The sheet at file (a full path), not yet read.
    ImportSheet(Job job, QString file);

    // Reads the file whole; false, with failure() a sentence naming it, when it cannot.
    bool Read();
    const QString& failure() const { return failure_; }
    const exchange::Sheet& Sheet() const { return sheet_; }
    exchange::Sheet TakeSheet() { return std::move(sheet_); }
    const QString& File() const { return file_; }
    QString FileName() const;

    // What is to be asked before an import is planned: whether its birthdays could be day or
    // month first, and the names of a toy in each series. A price update asks nothing.
    struct Questions {
        bool dates = false;
        QStringList bothSeries;
        bool Any() const { return dates || !bothSeries.isEmpty(); }
    };
    Questions Ask(const store::SlotRecords& toys) const;
    // The plan against toys with what was chosen; a price update's takes the prices alone.
    exchange::ImportPlan Plan(const store::SlotRecords& toys,
                              const exchange::ImportChoices& choices = {}) const;
    // Why the plan cannot be written, worded: a price update of a sheet with no price column.
    QString Refusal(const exchange::ImportPlan& plan) const;
    // A price update's changes, before anything is written: "Congo: $5.00 → $7.50".
    QStringList PriceChanges(const exchange::ImportPlan& plan,
                             const store::SlotRecords& toys) const;

    // What the plan would write (nothing is written), and the plan written as one step of the
    // history ("Import sheet.csv", "Update Market Prices"); copies may be none where the
    // collection has no details and the plan adds no copy.
    ImportOutcome Count(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                        const Details* copies) const;
    ImportOutcome Write(const exchange::ImportPlan& plan, store::Collection& records,
                        Details* copies) const;
    QString StepText() const;
    // "Imported 3 toys, 2 copies; …", then what was said of the rows, a line each.
    QString Report(const exchange::ImportPlan& plan, const ImportOutcome& outcome) const;
    QStringList ReportLines(const exchange::ImportPlan& plan, const ImportOutcome& outcome) const;

  private:
    Job job_;
    QString file_, failure_;
    exchange::Sheet sheet_;
};

} // namespace details
