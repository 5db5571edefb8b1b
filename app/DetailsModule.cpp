// The details module's table: the figures of the collection's details that the command line
// gives.
#include "app/DetailsModule.h"

#include "details/CopiesReport.h"

#include <QtGlobal>

namespace {

bool CopiesCsv(const QString& path, const store::SlotRecords& toys, bool bom, QByteArray& csv,
               QString& error) {
    details::Store details(path);
    const details::OpenState state = details.Open();
    if (state == details::OpenState::Damaged || state == details::OpenState::Unread) {
        error = QStringLiteral("The collection's details in \"%1\" cannot be read: %2.")
                    .arg(path, details.Error());
        return false;
    }
    csv = details::CopiesCsv(details.Copies(), details.Entries(), toys, bom);
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT const DetailsModuleTable plushkeep_details_module{
    DetailsModuleTable::Version, &CopiesCsv};
