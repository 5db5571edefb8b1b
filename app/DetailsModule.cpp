// The details module's table: the store of the collection's details, which the command line and
// the window hand to the jobs that read or change them.
#include "details/DetailsModule.h"

#include <QtGlobal>

namespace {

// The store comes unopened and belongs to the caller, who has to call Open. Its code lives in this
// library, which must stay loaded as long as the store is used.
std::unique_ptr<details::Details> StoreAt(const QString& path) {
    return std::make_unique<details::Store>(path);
}

} // namespace

extern "C" Q_DECL_EXPORT const DetailsModuleTable plushkeep_details_module{
    DetailsModuleTable::Version, &StoreAt};
