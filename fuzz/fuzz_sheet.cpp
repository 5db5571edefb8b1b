// Fuzzes the spreadsheet reader with the import's and the price list's plans over it, against the
// catalogue's toys: every planned row is a toy's, holds only what its record can, and changes
// only the fields it says it changes; what the copies would be counts the same however asked.
#include "details/ImportSteps.h"
#include "exchange/Import.h"
#include "exchange/Sheet.h"
#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Opening.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>

using namespace store;
using namespace exchange;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

const SlotRecords& Toys() {
    static const SlotRecords toys = [] {
        SlotRecords made;
        const auto catalogue = CatalogueRecords();
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = catalogue[i];
        return made;
    }();
    return toys;
}

void CheckPlan(const ImportPlan& plan) {
    for (const ImportPlan::Row& r : plan.rows) {
        Check(r.toy >= 1 && r.toy <= ChecklistSlots);
        Check(r.row >= 2);
        if (r.quantity) Check(*r.quantity >= 0 && *r.quantity <= 999);
        if (r.birthday) Check(!FormatDate(*r.birthday).isEmpty());
        if (r.name) Check(r.name->size() <= 15);
        if (r.animal) Check(r.animal->size() <= 15);
        if (r.poem) Check(r.poem->size() <= 500);
        const RecordBytes stored = EncodeRecord(Toys()[size_t(r.toy - 1)]);
        const RecordBytes applied = Applied(r, stored);
        Check(ChangedFields(r, Toys()[size_t(r.toy - 1)]).isEmpty() == (applied == stored));
    }
    const details::RowsWritten rows = details::WrittenRows(plan, Toys(), nullptr);
    Check(rows.rows.size() == plan.rows.size() && rows.adding.size() == plan.rows.size());
    Check(details::CountImport(plan, Toys(), nullptr).copiesAdded == rows.copiesAdded);
}
} // namespace

// The desktop's locale, as the program takes it (fuzz.sh runs once under a comma-decimal one).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Sheet sheet;
    if (ReadSheet(input, sheet) != SheetProblem::None) return 0;
    CheckPlan(PlanImport(sheet, Toys()));
    ImportChoices asked;
    asked.dates = size % 2 ? DateOrder::DayFirst : DateOrder::MonthFirst;
    CheckPlan(PlanImport(sheet, Toys(), asked));
    const ImportPlan prices = PlanPriceUpdate(sheet, Toys());
    for (const ImportPlan::Row& r : prices.rows)
        Check(!r.name && !r.got && !r.quantity && !r.paid);
    CheckPlan(prices);
    return 0;
}
