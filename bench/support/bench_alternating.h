#pragma once

// The report of a benchmark that takes the product's side and a bare one
// in turns: each side's median, the product's 95th percentile and the
// ratio of the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace movra::bench {

inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

inline void reportAgainstBare(benchmark::State &state, std::vector<double> product, const std::vector<double> &bare)
{
    if (product.empty() || bare.empty())
        return;
    std::sort(product.begin(), product.end());
    const double productMedian = product[product.size() / 2];
    const double bareMedian = medianOf(bare);
    state.counters["median_ms"] = productMedian;
    state.counters["p95_ms"] = product[std::min(product.size() - 1, product.size() * 95 / 100)];
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? productMedian / bareMedian : 0;
}

} // namespace movra::bench
