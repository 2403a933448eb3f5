// The board grid: grid points as keys, the board model, cell positions and
// shading, board shapes per level and range offsets.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "board/BoardShapes.h"
#include "board/HexCoords.h"
#include "board/Map.h"
#include "board/RangeOffsets.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "platform/Assets.h"

using game::Vector2Int;
using game::data::DataMgr;
using testing::ElementsAre;

namespace {

TEST(GridPointTest, ComparesByValueAndServesAsAKeyOfEveryContainer) {
    const Vector2Int a{2, -3};
    EXPECT_EQ(a, Vector2Int(2, -3));
    EXPECT_NE(a, Vector2Int(-3, 2));
    EXPECT_EQ(a + Vector2Int(1, 1) - Vector2Int(1, 1), a);

    // Ordered by column, then row.
    std::set<Vector2Int> ordered{{1, 0}, {0, 5}, {0, -1}, {1, -7}};
    EXPECT_THAT(ordered, ElementsAre(Vector2Int(0, -1), Vector2Int(0, 5), Vector2Int(1, -7), Vector2Int(1, 0)));

    // Hashed: points that differ only by sign or by swapping must stay apart.
    std::unordered_map<Vector2Int, int> hashed;
    const std::vector<Vector2Int> points{{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1},
                                         {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    for (size_t k = 0; k < points.size(); ++k) hashed[points[k]] = static_cast<int>(k);
    ASSERT_EQ(hashed.size(), points.size());
    for (size_t k = 0; k < points.size(); ++k) EXPECT_EQ(hashed.at(points[k]), static_cast<int>(k));
    EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
}

TEST(MapTest, BuildsCellsRowByRowAndDrawsThemCentred) {
    const game::Map map(3, 2);
    EXPECT_EQ(map.GetMapSize(), Vector2Int(3, 2));
    struct Expected {
        Vector2Int point;
        platform::Vec3 position;
        bool select;
    };
    const std::vector<Expected> expected{
        {{0, 0}, {-1, -0.5f}, true}, {{1, 0}, {0, -0.5f}, false}, {{2, 0}, {1, -0.5f}, true},
        {{0, 1}, {-1, 0.5f}, false}, {{1, 1}, {0, 0.5f}, true},   {{2, 1}, {1, 0.5f}, false},
    };
    ASSERT_EQ(map.GetCells().size(), expected.size());
    size_t k = 0;
    for (const auto& [point, cell] : map.GetCells()) {
        SCOPED_TRACE(k);
        EXPECT_EQ(point, expected[k].point);
        EXPECT_EQ(cell.Point(), point);
        EXPECT_EQ(game::HexCoords::GetHexVisualCoords(point, map.GetMapSize()), expected[k].position);
        EXPECT_EQ(game::HexCoords::IsSelectCell(point), expected[k].select);
        EXPECT_EQ(map.GetCell(point), &cell);
        ++k;
    }
}

TEST(MapTest, PointsOutsideTheRectangleHaveNoCell) {
    const game::Map map(3, 2);
    for (const Vector2Int p : {Vector2Int(-1, -1), Vector2Int(3, 0), Vector2Int(0, 2), Vector2Int(-1, 0),
                               Vector2Int(INT32_MAX, INT32_MAX)})
        EXPECT_EQ(map.GetCell(p), nullptr) << p.x << "," << p.y;
    EXPECT_TRUE(game::Map(0, 4).GetCells().empty());
    EXPECT_TRUE(game::Map(-2, 4).GetCells().empty());
    EXPECT_EQ(game::Map(-2, 4).GetMapSize(), Vector2Int(0, 4));
}

TEST(HexCoordsTest, ShadingFollowsParityAlsoLeftOfAndBelowTheOrigin) {
    EXPECT_TRUE(game::HexCoords::IsSelectCell({-1, -1}));
    EXPECT_TRUE(game::HexCoords::IsSelectCell({-2, 0}));
    EXPECT_FALSE(game::HexCoords::IsSelectCell({-1, 0}));
    EXPECT_FALSE(game::HexCoords::IsSelectCell({3, -2}));
    // An even-sized board is centred between its middle cells.
    EXPECT_EQ(game::HexCoords::GetHexVisualCoords({0, 0}, {4, 1}), platform::Vec3(-1.5f, 0, 0));
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override { DataMgr::ClearCatalog(); }
    void TearDown() override { DataMgr::ClearCatalog(); }
};

// Ranges as the catalog derives them: range 0 is the own cell alone, every other range
// holds its own ring followed by the rings of the ranges before it (never range 0).
void FillRanges(int maxRange) {
    game::data::OrderedMap<int, std::vector<Vector2Int>> rings;
    rings[0].push_back({0, 0});
    for (int r = 1; r <= maxRange; ++r)
        for (int x = -r; x <= r; ++x)
            for (int y = -r; y <= r; ++y)
                if (std::max(std::abs(x), std::abs(y)) == r) rings[r].push_back({x, y});
    DataMgr::Accumulate(rings, true);
    DataMgr::directions = rings;
}

TEST_F(CatalogTest, RangesAboveEightUseTheOffsetsOfEight) {
    FillRanges(10);
    const auto& eight = game::RangeOffsets::GetDirections(8);
    EXPECT_EQ(eight.size(), 17u * 17u - 1u);
    EXPECT_EQ(&game::RangeOffsets::GetDirections(12), &eight);
    EXPECT_EQ(&game::RangeOffsets::GetDirections(9), &eight);
    const Vector2Int p{3, 3};
    EXPECT_TRUE(game::RangeOffsets::IsWithinRange(p, p + Vector2Int(8, -8), 12));
    EXPECT_FALSE(game::RangeOffsets::IsWithinRange(p, p + Vector2Int(9, 0), 12));  // 9 exists, but 12 is read as 8
}

TEST_F(CatalogTest, RangeTestsGoThroughTheOffsetsOnly) {
    FillRanges(2);
    const Vector2Int p{1, 1};
    struct Case {
        Vector2Int target;
        int range;
        bool within;
    };
    for (const Case c : {
             Case{{1, 1}, 0, true},    // range 0: the own cell
             Case{{2, 1}, 0, false},
             Case{{1, 1}, 1, false},   // the own cell is not within range 1
             Case{{0, 0}, 1, true},    // diagonal neighbours count
             Case{{3, 3}, 1, false},
             Case{{3, 3}, 2, true},
             Case{{2, 2}, 2, true},    // range 2 keeps range 1's ring
             Case{{1, 1}, 2, false},   // but not range 0's cell
             Case{{1, 1}, -1, false},  // a negative range has no offsets at all
             Case{{2, 1}, -5, false},
             Case{{2, 1}, 5, false},   // a range the catalog lacks reaches nothing
         }) {
        SCOPED_TRACE(testing::Message() << "(" << c.target.x << "," << c.target.y << ") range " << c.range);
        EXPECT_EQ(game::RangeOffsets::IsWithinRange(p, c.target, c.range), c.within);
    }
    EXPECT_TRUE(game::RangeOffsets::GetDirections(-1).empty());
    // Far-apart points neither overflow nor match.
    EXPECT_FALSE(game::RangeOffsets::IsWithinRange({INT32_MIN, 0}, {INT32_MAX, 0}, 2));
}

TEST_F(CatalogTest, BoardShapesAreReadPerLevel) {
    DataMgr::maps = {{1, {{2, 2}, {1, 2}}}, {5, {{0, 0}, {2, 2}, {1, 2}}}};
    ASSERT_NE(game::BoardShapes::GetCells(1), nullptr);
    EXPECT_THAT(*game::BoardShapes::GetCells(1), ElementsAre(Vector2Int(2, 2), Vector2Int(1, 2)));
    EXPECT_EQ(game::BoardShapes::GetCellCount(1), 2);
    EXPECT_EQ(game::BoardShapes::GetCellCount(game::BoardShapes::WholeBoardLevel), 3);
    EXPECT_TRUE(game::BoardShapes::Contains(1, {1, 2}));
    EXPECT_FALSE(game::BoardShapes::Contains(1, {0, 0}));
    EXPECT_TRUE(game::BoardShapes::Contains(5, {0, 0}));
    // A level the catalog lacks has no cells.
    EXPECT_EQ(game::BoardShapes::GetCells(3), nullptr);
    EXPECT_EQ(game::BoardShapes::GetCellCount(3), 0);
    EXPECT_FALSE(game::BoardShapes::Contains(3, {2, 2}));
}

// The shipped tables: range 0 is the own cell, range r adds the ring at distance r to
// the rings below it, and the whole board contains every smaller level's board.
TEST_F(CatalogTest, TheShippedTablesReadAsRingsAndNestedBoards) {
    const std::string oldRoot = platform::Assets::Root();
    platform::Assets::SetRoot(WK_SOURCE_ASSETS);
    game::data::JsonDataMgr::LoadResources();
    platform::Assets::SetRoot(oldRoot);

    EXPECT_THAT(game::RangeOffsets::GetDirections(0), ElementsAre(Vector2Int(0, 0)));
    for (int r = 1; r <= 8; ++r) {
        SCOPED_TRACE(r);
        const auto& offsets = game::RangeOffsets::GetDirections(r);
        EXPECT_EQ(offsets.size(), static_cast<size_t>((2 * r + 1) * (2 * r + 1) - 1));
        for (const Vector2Int o : offsets) EXPECT_LE(std::max(std::abs(o.x), std::abs(o.y)), r);
    }
    EXPECT_EQ(&game::RangeOffsets::GetDirections(20), &game::RangeOffsets::GetDirections(8));

    const auto* whole = game::BoardShapes::GetCells(game::BoardShapes::WholeBoardLevel);
    ASSERT_NE(whole, nullptr);
    for (int level = 1; level < game::BoardShapes::WholeBoardLevel; ++level) {
        SCOPED_TRACE(level);
        const auto* cells = game::BoardShapes::GetCells(level);
        ASSERT_NE(cells, nullptr);
        EXPECT_LE(cells->size(), whole->size());
        for (const Vector2Int p : *cells)
            EXPECT_TRUE(game::BoardShapes::Contains(game::BoardShapes::WholeBoardLevel, p));
    }
    game::data::JsonDataMgr::Clear();
}

}  // namespace
