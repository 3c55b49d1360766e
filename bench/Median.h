#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The middle sample, or the mean of the two middle ones; 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace bench
