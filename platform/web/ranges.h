#pragma once

// Emscripten 3.1 (Debian 12) ships libc++ 13, which has no std::ranges
// algorithms yet: the few the sources use, for ranges and projections, as
// C++20 has them. Included before every source of the web build.

#include <algorithm>
#include <functional>
#include <iterator>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std::ranges {

namespace bq_detail {
struct identity {
    template <class T> constexpr T&& operator()(T&& value) const noexcept { return std::forward<T>(value); }
};
}  // namespace bq_detail

template <class Range, class Predicate, class Projection = bq_detail::identity>
auto find_if(Range&& range, Predicate predicate, Projection projection = {})
{
    return std::find_if(std::begin(range), std::end(range),
        [&](auto&& value) { return std::invoke(predicate, std::invoke(projection, value)); });
}

template <class Range, class Predicate, class Projection = bq_detail::identity>
bool any_of(Range&& range, Predicate predicate, Projection projection = {})
{
    return ranges::find_if(range, predicate, projection) != std::end(range);
}

template <class Range, class Compare = std::less<>, class Projection = bq_detail::identity>
auto stable_sort(Range&& range, Compare compare = {}, Projection projection = {})
{
    std::stable_sort(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
    });
    return std::end(range);
}

}  // namespace std::ranges

#endif
