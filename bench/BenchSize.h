#pragma once

#include <cstdlib>

// How large a benchmark runs: its full size, or its small one when TRIBUTRA_BENCH_SMOKE is
// set, as the tests run every benchmark once to know that it still runs.
inline int benchSize(int full, int small) {
    return std::getenv("TRIBUTRA_BENCH_SMOKE") ? small : full;
}
