// With the runs of every benchmark interleaved, each is reported with its median and spread.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline void WithSpread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics(
        "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
