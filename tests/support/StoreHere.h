// The window's stores of details made in the test's own process rather than by the details'
// module, so that the write faults a test plans reach them (window::SetStoreMaker).
#pragma once

#include "details/DetailsStore.h"

#include <memory>

inline std::unique_ptr<details::Details> StoreHere(const QString& path, QString&) {
    return std::make_unique<details::Store>(path);
}
