#pragma once

// Frame times of a page and of its bare counterpart, measured in one run,
// as a benchmark's counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace movra::bench {

inline std::pair<double, double> medianAndP95(std::vector<double> frames)
{
    if (frames.empty())
        return {0, 0};
    std::sort(frames.begin(), frames.end());
    return {frames[frames.size() / 2], frames[std::min(frames.size() - 1, frames.size() * 95 / 100)]};
}

// The page's and the bare side's frame times as the benchmark's counters:
// medians, 95th percentiles and their ratios.
inline void reportFramesAgainstBare(benchmark::State &state, const std::vector<double> &pageFrames,
                                    const std::vector<double> &bareFrames)
{
    const auto [pageMedian, pageP95] = medianAndP95(pageFrames);
    const auto [bareMedian, bareP95] = medianAndP95(bareFrames);
    state.counters["median_ms"] = pageMedian;
    state.counters["p95_ms"] = pageP95;
    state.counters["bare_median_ms"] = bareMedian;
    state.counters["bare_p95_ms"] = bareP95;
    state.counters["median_ratio"] = bareMedian > 0 ? pageMedian / bareMedian : 0;
    state.counters["p95_ratio"] = bareP95 > 0 ? pageP95 / bareP95 : 0;
}

} // namespace movra::bench
