// The details module's one table, found by name when the program loads the module: the version
// of this table first, which the loader checks, then the one function that hands out a store.
// The command line loads it for what reads the collection's details (its copies), and the
// window when it first opens them, so that the program itself links no SQLite and the window
// loads it only then; what is made of the store is the jobs' (details/DetailsJobs.h).
#pragma once

#include "details/DetailsStore.h"

#include <QString>

#include <memory>

struct DetailsModuleTable {
    static constexpr int Version = 4;
    int version;
    // The store of the details file at path, not yet opened.
    std::unique_ptr<details::Details> (*store)(const QString& path);
};
