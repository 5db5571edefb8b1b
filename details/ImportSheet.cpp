/*
 * Carries one spreadsheet through an import or an update of prices alone, with job_ choosing the
 * branch where the two differ. Read fills sheet_, and Ask and Plan hand it to the exchange
 * planners. The plan is not kept here: the caller passes it back for the refusal, the price
 * changes, the count, the write and the report, so it has to go with the toys it was made against.
 * The counting and writing are done by CountImport and WriteImport.
 */
#include "ImportSheet.h"
#include "Words.h"

#include "store/Conversions.h"
#include "store/Figures.h"

#include <QFileInfo>

namespace details {

ImportSheet::ImportSheet(Job job, QString file) : job_(job), file_(std::move(file)) {}

bool ImportSheet::Read() {
    // Cleared first, so that a second read does not show the sentence of an earlier one.
    failure_.clear();
    return exchange::ReadSheetFile(file_, sheet_, failure_);
}

QString ImportSheet::FileName() const {
    return QFileInfo(file_).fileName();
}

ImportSheet::Questions ImportSheet::Ask(const store::SlotRecords& toys) const {
    Questions asked;
    if (job_ == Job::Prices) return asked;
    // A trial plan with no choices made, used for its questions and then dropped; Plan makes the
    // one that is written.
    const exchange::ImportPlan first = exchange::PlanImport(sheet_, toys);
    asked.dates = !first.ambiguousDates.isEmpty();
    asked.bothSeries = exchange::NamesInBothSeries(sheet_, first);
    return asked;
}

exchange::ImportPlan ImportSheet::Plan(const store::SlotRecords& toys,
                                       const exchange::ImportChoices& choices) const {
    return job_ == Job::Prices ? exchange::PlanPriceUpdate(sheet_, toys)
                               : exchange::PlanImport(sheet_, toys, choices);
}

QString ImportSheet::Refusal(const exchange::ImportPlan& plan) const {
    // An empty answer means there is nothing against the plan.
    if (job_ == Job::Prices && !plan.columns.contains(exchange::Column::Market))
        return Words::tr("\"%1\" has no price column (Price, Market, Market price, Value "
                         "or Worth).")
            .arg(file_);
    return {};
}

QStringList ImportSheet::PriceChanges(const exchange::ImportPlan& plan,
                                      const store::SlotRecords& toys) const {
    // An amount of zero or below reads as "no price", on either side of the arrow.
    const auto shown = [](double price) {
        return store::PriceAmount(price) > 0 ? store::Money(store::PriceAmount(price))
                                             : Words::tr("no price");
    };
    QStringList changes;
    for (const exchange::ImportPlan::Row& r : plan.rows) {
        // Toys are numbered from 1 and the records from 0, so toy 1 is toys[0].
        const store::CollectionRecord& t = toys[size_t(r.toy - 1)];
        // A row whose price is already the stored one gives no line. Each row is compared with the
        // stored toy, not with the rows before it, so two differing rows of one toy show the same
        // old price.
        if (r.market && !exchange::ChangedFields(r, t).isEmpty())
            changes << Words::tr("%1: %2 \u2192 %3")
                           .arg(t.ItemName.trimmed(), shown(t.MarketPrice), shown(*r.market));
    }
    return changes;
}

ImportOutcome ImportSheet::Count(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                                 const Details* copies) const {
    return CountImport(plan, toys, copies);
}

ImportOutcome ImportSheet::Write(const exchange::ImportPlan& plan, store::Collection& records,
                                 Details* copies) const {
    return WriteImport(plan, records, copies, StepText(),
                       job_ == Job::Prices ? QStringLiteral("price update")
                                           : QStringLiteral("import"));
}

QString ImportSheet::StepText() const {
    return job_ == Job::Prices ? Words::tr("Update Market Prices")
                               : Words::tr("Import %1").arg(FileName());
}

QString ImportSheet::Report(const exchange::ImportPlan& plan, const ImportOutcome& outcome) const {
    return job_ == Job::Prices ? exchange::PriceUpdateReport(outcome.toysUpdated, plan)
                               : exchange::ImportReport(outcome.toysUpdated, outcome.copiesAdded,
                                                        plan, int(outcome.notes.size()));
}

QStringList ImportSheet::ReportLines(const exchange::ImportPlan& plan,
                                     const ImportOutcome& outcome) const {
    return QStringList{Report(plan, outcome) + u'.'} + outcome.notes;
}

} // namespace details
