/*
 * Resolves a command's paths, loads the toys at once and the details only on request, and turns
 * the outcome into an exit status. The steps share ok and error: the constructor and Out set both,
 * while Details and OpenDetails set only error, so their callers must clear ok themselves. Finish
 * comes last and reads the two.
 */
#include "Reading.h"
#include "app/Words.h"

#include "details/DetailsJobs.h"

#include "exchange/Export.h"
#include "modules/ModuleLoader.h"
#include "store/Files.h"
#include "store/Interaction.h"

#include <cstdio>

namespace cli {

Reading::Reading(const store::Command& command, const QString& workingDirectory)
    : here(workingDirectory) {
    // Started in /home/a, a directory of "../b" becomes /home/b, and an empty one /home/a.
    dir = QDir::cleanPath(here.absoluteFilePath(command.directory.isEmpty() ? QStringLiteral(".")
                                                                            : command.directory));
    dataFile = QDir(dir).filePath(store::DataFileName);
    details = store::DetailsPathBeside(dataFile);
    file = command.file == u"-" ? command.file : here.absoluteFilePath(command.file);
    ok = exchange::ReadCollectionForExport(dir, toys, error);
}

const DetailsModuleTable* Reading::Details() {
    const auto* module = modules::LoadModule<DetailsModuleTable>("libplushkeep-details.so",
                                                                 "plushkeep_details_module", error);
    // The loader's reason is placed inside the new message before error is overwritten.
    if (!module) error = Words::tr("The collection's details cannot be read: %1.").arg(error);
    return module;
}

std::unique_ptr<details::Details> Reading::OpenDetails(const QString& path) {
    const DetailsModuleTable* module = Details();
    if (!module) return nullptr;
    std::unique_ptr<details::Details> store = module->store(path);
    if (!details::OpenToRead(*store, error)) return nullptr;
    return store;
}

bool Reading::Out(const QByteArray& bytes) {
    // Assigns ok, then returns it, so an earlier failure is forgotten.
    return ok = exchange::WriteExportFile(QStringLiteral("-"), bytes, dataFile, error);
}

int Reading::Finish() const {
    if (!ok) store::PrintTo(stderr, Words::tr("plushkeep: %1\n").arg(error));
    return ok ? 0 : 1;
}

} // namespace cli
