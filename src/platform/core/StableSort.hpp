#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FunctionRef.hpp"

namespace vl {

// The order that sorts `count` items stably by `less` (given two positions), as std::stable_sort
// would leave them. The sort itself is compiled once for the whole game, not once per element
// type and comparison: the page carries one merge sort instead of one for every list it sorts.
std::vector<std::uint32_t> StableOrder(std::size_t count, FunctionRef<bool(std::size_t, std::size_t)> less);

// std::stable_sort(items.begin(), items.end(), less), through StableOrder.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less&& less) {
    if (items.size() < 2) return;
    const std::vector<std::uint32_t> order =
        StableOrder(items.size(), [&](std::size_t a, std::size_t b) { return less(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::uint32_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace vl
