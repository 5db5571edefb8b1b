/*
 * Chooses where a details store comes from: a maker set beforehand, or else the table of the
 * details' module.
 */
#include "DetailsAccess.h"

#include "details/DetailsModule.h"
#include "modules/ModuleLoader.h"

namespace window {

namespace {
StoreMaker Maker = nullptr;
} // namespace

void SetStoreMaker(StoreMaker maker) {
    Maker = maker;
}

std::unique_ptr<details::Details> DetailsStoreAt(const QString& path, QString& error) {
    // A maker's answer is final: when it gives none, the module is not tried.
    if (Maker) return Maker(path, error);
    const auto* module = modules::LoadModule<DetailsModuleTable>("libplushkeep-details.so",
                                                                 "plushkeep_details_module", error);
    return module ? module->store(path) : nullptr;
}

} // namespace window
