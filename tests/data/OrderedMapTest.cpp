// The insertion-ordered map of the tables and the grid point.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "data/GridPoint.h"
#include "data/OrderedMap.h"

namespace game::data::test {
namespace {

std::vector<int> Keys(const OrderedMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughAssignAndErase) {
    OrderedMap<int, std::string> map;
    map[3] = "c";
    map.insert_or_assign(1, "a");
    EXPECT_FALSE(map.insert(3, "again"));  // present: unchanged
    EXPECT_FALSE(map.insert_or_assign(3, "C"));  // present: new value, same place
    map[2] = "b";
    // Key 3 was given a new value after key 1 went in and still comes first, since only an
    // insertion picks a place.
    EXPECT_EQ(Keys(map), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(map.at(3), "C");
    EXPECT_TRUE(map.erase(1));
    EXPECT_FALSE(map.erase(1));
    // An erased key loses its place: 1 comes back behind 2, turning 3, 1, 2 into 3, 2, 1.
    map[1] = "a";
    EXPECT_EQ(Keys(map), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(map.Get(9), nullptr);
    EXPECT_THROW((void)map.at(9), std::out_of_range);
}

TEST(GridPoint, ComparesByValueAndHashes) {
    const Vector2Int a{1, 2}, b{1, 2}, c{2, 1};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // x decides before y: 1 is below 2 although the y values run the other way.
    EXPECT_LT(a, c);
    EXPECT_EQ(a + c, (Vector2Int{3, 3}));
    // b repeats a, so four points leave three cells, which needs equal points to hash alike.
    const std::unordered_set<Vector2Int> cells{a, b, c, Vector2Int{-1, 2}};
    EXPECT_EQ(cells.size(), 3u);
}

}  // namespace
}  // namespace game::data::test
