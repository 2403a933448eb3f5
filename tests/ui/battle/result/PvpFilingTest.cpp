// Filing the run's board at a win: into the arena's opponents at once, under the level of the run's strength.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Scene.h"
#include "data/TableDir.h"
#include "data/profile/PvpBoards.h"
#include "data/records/StageData.h"
#include "kit/UiFixture.h"
#include "ui/battle/result/WinView.h"

namespace {

// The scene holds one board under key 25, the same number as the wave's help_num2, and the arena
// table has thresholds at 100 and 500.
class PvpFilingTest : public wktest::UiTest {
protected:
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("Arena3Data", R"({"Arena3Data": [
            {"id": "b3", "int_level": 3, "int_battle": 500},
            {"id": "b2", "int_level": 2, "int_battle": 100}]})");
        tables->Load();
        UiTest::SetUp();
        // Starting empty lets the tests count every board they find as newly filed.
        mgr->pvpMap = std::make_shared<game::data::PvpBoards>();  // no boards on the disk
        scene = platform::GameObject::Create("Scene")->AddComponent<game::Scene>();
        auto wave = std::make_shared<game::data::SceneData>();
        wave->help_num2 = 25;
        scene->curScene = wave;
        // The map has to exist before it can be indexed. Level 4 is the mark by which the filed
        // board is recognised.
        scene->pvpData.levels.emplace();
        (*scene->pvpData.levels)[25].mapLevel = 4;
    }
    void TearDown() override {
        UiTest::TearDown();
        tables.reset();
    }
    std::unique_ptr<game::data::test::TableDir> tables;
    game::Scene* scene = nullptr;
};

// A threshold belongs to its own level: 100 and 499 give level 2, 500 gives level 3. A strength of
// 50 is below the lowest row.
struct FilingCase {
    int strength;
    int level;  // 0: not filed
};

class PvpFilingLevelTest : public PvpFilingTest, public ::testing::WithParamInterface<FilingCase> {};

TEST_P(PvpFilingLevelTest, TheBoardJoinsTheOpponentsOfItsLevel) {
    scene->allDamageInRound = GetParam().strength;
    game::WinView::SetPvpData();
    size_t filed = 0;
    game::data::PvpMap& map = mgr->pvpMap->Get();
    // Counting across all levels also catches a board filed twice or under a wrong level.
    for (const auto& [level, boards] : map) filed += boards.size();
    if (GetParam().level == 0) {
        EXPECT_EQ(filed, 0u);
        return;
    }
    ASSERT_EQ(filed, 1u);
    // Indexing adds an empty list for an absent level, so the size is asserted before front() is
    // read.
    const auto& boards = map[GetParam().level];
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ((*boards.front()->levels)[25].mapLevel, 4);
}

INSTANTIATE_TEST_SUITE_P(Strength, PvpFilingLevelTest,
                         ::testing::Values(FilingCase{50, 0}, FilingCase{100, 2}, FilingCase{499, 2},
                                           FilingCase{500, 3}));

}  // namespace
