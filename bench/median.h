#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// The median time of `runs` calls of `action`, each given its run's number.
inline double MedianMilliseconds(int runs, const std::function<void(int)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        action(i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
