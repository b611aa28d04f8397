/*
 * Sorts indices rather than items, asking the caller's comparison about positions.
 */
#include "platform/core/StableSort.hpp"

#include <algorithm>
#include <numeric>

namespace vl {

std::vector<std::uint32_t> StableOrder(std::size_t count, FunctionRef<bool(std::size_t, std::size_t)> less) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    // Equal items keep ascending indices: values 3, 1, 3 compared by < give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return less(a, b); });
    return order;
}

}  // namespace vl
