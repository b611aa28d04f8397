/*
 * Checks that StableSort orders a vector by a given comparison while items that compare equal keep
 * their earlier order, and that it works on move-only items.
 */
#include "platform/core/StableSort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace vl {
namespace {

struct Item {
    int key;
    int place;  // where it stood before the sort
    // Compares place as well as key, so two equal keys that changed places make the lists differ.
    bool operator==(const Item&) const = default;
};

// Against the standard library's own stable sort: lists with many equal keys, of every small size.
TEST(StableSortTest, LeavesTheSameOrderAsTheStandardStableSort) {
    std::mt19937 random(7);
    for (int size = 0; size < 70; ++size) {
        // One key makes every item equal, so nothing may move; 1000 keys leave few ties.
        for (int keys : {1, 3, 1000}) {
            std::vector<Item> items;
            for (int i = 0; i < size; ++i)
                items.push_back({static_cast<int>(random() % keys), i});
            std::vector<Item> expected = items;
            auto less = [](const Item& a, const Item& b) { return a.key < b.key; };
            std::stable_sort(expected.begin(), expected.end(), less);
            StableSort(items, less);
            EXPECT_EQ(items, expected) << "size " << size << ", keys " << keys;
        }
    }
}

TEST(StableSortTest, MovesItemsThatCannotBeCopied) {
    std::vector<std::unique_ptr<int>> items;
    for (int v : {3, 1, 2, 1})
        items.push_back(std::make_unique<int>(v));
    // The address tells the two equal 1s apart, which their values cannot.
    int* firstOne = items[1].get();
    StableSort(items, [](const auto& a, const auto& b) { return *a < *b; });
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].get(), firstOne);
    EXPECT_EQ(*items[1], 1);
    EXPECT_EQ(*items[2], 2);
    EXPECT_EQ(*items[3], 3);
}

}  // namespace
}  // namespace vl
