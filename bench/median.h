#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// How long one call of `action` takes.
inline double Milliseconds(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of `runs` calls of `action`, each given its run's number.
inline double MedianMilliseconds(int runs, const std::function<void(int)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(Milliseconds([&] { action(i); }));
    return Median(times);
}
