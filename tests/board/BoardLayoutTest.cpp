// The battle's board layout: reading its description and building the boards from it.
#include <gmock/gmock.h>

#include "board/BoardLayout.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using game::BoardLayout;
using game::Vector2Int;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(BoardLayout, ReadsEveryKeyAndKeepsDefaultsForMissingOnes) {
    BoardLayout l;
    std::string error;
    // The text names only some keys, so one parse covers both values that are read and values that
    // keep their defaults.
    ASSERT_TRUE(BoardLayout::Parse(R"({"board": {"mMapSizeX": 9, "position": [1, -2]},
        "enemyBoard": {"scale": 0.8, "cells": [[0, 0], [1, 0]]},
        "MapPos": [[3, 0]], "camera": {"mMinHeight": 11}})", l, error)) << error;
    EXPECT_EQ(l.mMapSizeX, 9);
    // Absent from the text, so the default of 13 stays although its neighbour mMapSizeX was read.
    EXPECT_EQ(l.mMapSizeY, 13);
    // Two numbers are enough for a position; z stays 0.
    EXPECT_EQ(l.mapPosition, (platform::Vec3{1, -2, 0}));
    EXPECT_FLOAT_EQ(l.enemyScale, 0.8f);
    EXPECT_THAT(l.EnemyCells(), ElementsAre(Vector2Int{0, 0}, Vector2Int{1, 0}));
    // A list that is given replaces the default entries instead of adding to them, while the
    // absent EnemyPos keeps its three.
    EXPECT_THAT(l.mapPos, ElementsAre(Vector2Int{3, 0}));
    EXPECT_EQ(l.enemyPos.size(), 3u);
    EXPECT_FLOAT_EQ(l.cameraMinHeight, 11);
}

struct BadCase {
    const char* text;
    // A fragment the message must contain, mostly the name of the offending key.
    const char* error;
};
class BadLayoutTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayoutTest, IsRefusedAndChangesNothing) {
    BoardLayout l;
    // Marks the layout before the parse, so a refused text that still wrote or reset the field
    // would show up below.
    l.mMapSizeX = 4;
    std::string error;
    EXPECT_FALSE(BoardLayout::Parse(GetParam().text, l, error));
    EXPECT_THAT(error, HasSubstr(GetParam().error));
    EXPECT_EQ(l.mMapSizeX, 4);
    // Matters most for the case whose first MapPos pair is good and whose second is off the board:
    // a parser storing pairs as it reads them would leave one entry here.
    EXPECT_EQ(l.mapPos.size(), 3u);
}
// The sizes 0 and 100000 fall outside the accepted range on either side, 2.5 is no whole number,
// and 1e300 is a valid double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(BadCase{"[1, 2]", "not a JSON object"}, BadCase{"{\"board\": ", "not a JSON object"},
                      BadCase{R"({"board": {"mMapSizeX": 0}})", "mMapSizeX"},
                      BadCase{R"({"board": {"mMapSizeY": 100000}})", "mMapSizeY"},
                      BadCase{R"({"board": {"mMapSizeX": 2.5}})", "mMapSizeX"},
                      BadCase{R"({"board": {"scale": "big"}})", "scale"},
                      BadCase{R"({"board": {"position": [1]}})", "position"},
                      BadCase{R"({"MapPos": [[1, 2, 3]]})", "MapPos"},
                      BadCase{R"({"MapPos": [[1, 2], [99999, 0]]})", "off the board"},
                      BadCase{R"({"EnemyPos": {"x": 1}})", "EnemyPos"},
                      BadCase{R"({"camera": {"mMinWidth": 1e300}})", "mMinWidth"}));

TEST(BoardLayout, TheShippedLayoutLoads) {
    // The check below searches the log history, so messages left by earlier tests must go first.
    platform::Log::ClearHistory();
    const std::string old = platform::Assets::Root();
    platform::Assets::SetRoot(WK_SOURCE_ASSETS);
    const BoardLayout l = BoardLayout::Load();
    // The root is shared by the whole process; later tests need the old one back.
    platform::Assets::SetRoot(old);
    EXPECT_FALSE(platform::Log::Contains("board layout"));
    EXPECT_EQ(l.mMapSizeX, 15);
    EXPECT_EQ(l.mMapSizeY, 13);
    // The enemy board covers the full rectangle, 195 cells.
    EXPECT_EQ(l.EnemyCells().size(), 15u * 13u);
}

TEST(BoardLayout, AMissingLayoutIsLoggedAndTheDefaultsServe) {
    platform::Log::ClearHistory();
    const BoardLayout l = BoardLayout::Load("Scenes/NoSuchLayout");
    EXPECT_TRUE(platform::Log::Contains("board layout missing: Scenes/NoSuchLayout"));
    EXPECT_EQ(l.mMapSizeX, BoardLayout{}.mMapSizeX);
}

class BuildBoardsTest : public wktest::EngineTest {};

TEST_F(BuildBoardsTest, BothBoardsAndTheEntryPointsFollowTheLayout) {
    BoardLayout l;
    l.mMapSizeX = 3;
    l.mMapSizeY = 3;
    l.mapPosition = {0, -3, 0};
    l.enemyPosition = {0, 3, 0};
    l.mapScale = l.enemyScale = 2;
    // Only listed cells are built: two views here, against the full 3 x 3 = 9 of the player's
    // board.
    l.enemyCells = {{0, 2}, {1, 2}};
    l.mapPos = {{1, 0}};
    l.enemyPos = {{0, 2}};
    game::BoardObjects boards = game::BuildBoards(l, nullptr, nullptr);
    ASSERT_TRUE(boards.map && boards.enemyMap);
    EXPECT_EQ(boards.map->cellsView.size(), 9u);
    EXPECT_EQ(boards.enemyMap->cellsView.size(), 2u);
    // Cell (1, 2) of the enemy board: one unit above the centre, doubled, above the board's origin.
    EXPECT_EQ(boards.enemyMap->GetCellView({1, 2})->transform().position(), (platform::Vec3{0, 5, 0}));
    // The centre cell is (1, 1), so (0, 0) lies at (-1, -1), doubled to (-2, -2), then moved by
    // the origin (0, -3).
    EXPECT_EQ(boards.map->GetCellView({0, 0})->transform().position(), (platform::Vec3{-2, -5, 0}));
    // Entry points sit where the cells of their board would.
    auto* entry = boards.mapPos->GetComponentInChildren<game::CellView>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->point, (Vector2Int{1, 0}));
    // Both come to (0, -5, 0): one unit below the centre, doubled, below the origin at -3.
    EXPECT_EQ(entry->transform().position(), boards.map->GetCellView({1, 0})->transform().position());
    EXPECT_EQ(boards.enemyPos->GetComponentInChildren<game::CellView>()->transform().position(),
              boards.enemyMap->GetCellView({0, 2})->transform().position());
}

}  // namespace
