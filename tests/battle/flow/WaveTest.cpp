// A stage's first waves played with the shipped content, from the pause to the next pause.
#include <algorithm>
#include <regex>
#include <set>

#include "board/BoardShapes.h"
#include "board/EnemyMap.h"
#include "battle/flow/FlowFixture.h"
#include "data/profile/GameData.h"
#include "data/run/RunModel.h"
#include "platform/ui/Text.h"
#include "skills/combat/CombatKit.h"

namespace wktest {
namespace {

using game::Camp;
using game::Vector2Int;

std::set<Vector2Int> CellsOf(const game::HeroList& list) {
    std::set<Vector2Int> cells;
    for (const auto& h : list)
        if (h) cells.insert(h->cell);
    return cells;
}

size_t Live(const game::HeroList& list) {
    size_t n = 0;
    for (const auto& h : list)
        if (h && !h->isDead) ++n;
    return n;
}

// The cycle of a wave: first strikes, rounds, and the end either through RoundEnd or straight from an
// attack state when the last enemy falls.
const std::regex& WaveCycle() {
    static const std::regex cycle(
        "None Move CountStart Count CountEnd Upgrade ProduceStart Produce ProduceEnd BattleStart"
        "( RoundStart( CommonAtt)?)*( RoundEnd)? BattleEnd None");
    return cycle;
}

TEST_F(FlowTest, TheFirstWaveIsSetUpAtThePause) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    ASSERT_TRUE(scene->curScene);
    EXPECT_EQ(scene->curScene->id, "s1_1_1");
    // Two slimes on two distinct cells of the enemy board, walking in to their cells.
    EXPECT_EQ(mgr->reds.size(), 2u);
    EXPECT_EQ(CellsOf(mgr->reds).size(), mgr->reds.size());
    for (const auto& h : mgr->reds) {
        ASSERT_TRUE(h);
        EXPECT_NE(game::EnemyMap::FindCellView(h->cell), nullptr);
        EXPECT_EQ(h->data->id, "e_1");
    }
    // The opening roles stand on distinct cells of the player's level-1 area and are the deck.
    EXPECT_EQ(mgr->blues.size(), 3u);
    EXPECT_EQ(scene->roles.size(), 3u);
    EXPECT_EQ(CellsOf(mgr->blues).size(), 3u);
    for (const auto& h : mgr->blues) EXPECT_TRUE(game::BoardShapes::Contains(1, h->cell));
    // The wall has the first level's life and this wave's production.
    EXPECT_EQ(mgr->wall->data->GetAttack(), 25);
    EXPECT_EQ(mgr->wall->data->int_coin, 3);
    EXPECT_EQ(scene->sceneCountText->text, "1/12");
    EXPECT_EQ(bar->goldText->text, "10");
    EXPECT_GT(scene->MaxAttack(), 0);
}

TEST_F(FlowTest, TwoWavesRunTheirCycleInOrder) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    path = {"None"};
    // While the roles are dealt, each heads for its own cell of the player's area.
    bool checkedDeal = false;
    onFrame = [&] {
        if (checkedDeal || GameState() != "CountStart") return;
        checkedDeal = true;
        EXPECT_EQ(CellsOf(mgr->blues).size(), mgr->blues.size());
        for (const auto& h : mgr->blues) EXPECT_TRUE(game::BoardShapes::Contains(1, h->cell)) << h->cell.x;
    };
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_TRUE(checkedDeal);
    EXPECT_TRUE(std::regex_match(Path(), WaveCycle())) << Path();
    // Dead enemies are gone; the second wave's three slimes are placed on distinct cells.
    ASSERT_TRUE(scene->curScene);
    EXPECT_EQ(scene->curScene->id, "s1_1_2");
    EXPECT_EQ(scene->sceneCountText->text, "2/12");
    EXPECT_EQ(mgr->reds.size(), 3u);
    EXPECT_EQ(Live(mgr->reds), 3u);
    EXPECT_EQ(CellsOf(mgr->reds).size(), 3u);
    EXPECT_EQ(roundMachine->IndexOf(roundMachine->curState.Get()) == game::RoundIndex::None ||
                  roundMachine->IndexOf(roundMachine->curState.Get()) == game::RoundIndex::AttEnd,
              true)
        << RoundState();
    // The board of the finished wave was filed for the arena; the stage remembers the wave reached.
    ASSERT_TRUE(scene->pvpData.levels);
    EXPECT_TRUE(scene->pvpData.levels->contains(1));
    EXPECT_EQ(game::GameMgr::GetMe()->GameData->scenes->Get("sl_1")->count, 1);

    path = {"None"};
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_TRUE(std::regex_match(Path(), WaveCycle())) << Path();
    EXPECT_EQ(scene->curScene->id, "s1_1_3");
    EXPECT_EQ(CellsOf(mgr->reds).size(), mgr->reds.size());
}

TEST_F(FlowTest, ARoleKilledButStillOnTheBoardIsTakenOffWhenTheBoardIsDealt) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    ASSERT_TRUE(PlayWave()) << Path();
    ASSERT_FALSE(mgr->blues.empty());
    const platform::Ref<game::Hero> corpse = mgr->blues[0];
    corpse->isDead = true;  // killed, and its dying never came to an end
    ASSERT_TRUE(PlayWave()) << "the next wave still ends: " << Path();
    EXPECT_TRUE(!corpse || corpse->IsDestroying());
}

TEST_F(FlowTest, TheNextButtonWorksOncePerPause) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    PressNext();
    EXPECT_FALSE(bar->nextButton->interactable);
    bar->OnNext();  // a second press before the machine moves is ignored
    ASSERT_TRUE(RunUntil([&] { return GameState() != "None"; }));
    Frames(3);
    EXPECT_EQ(GameState(), "Move");
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    EXPECT_TRUE(bar->nextButton->interactable);
}

}  // namespace
}  // namespace wktest

namespace wktest {
namespace {

TEST_F(FlowTest, TheWaveStripListsTheLaterWavesAndShowsTheNearestFive) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    platform::GameObject* strip = scene->enemyIconContent.Get();
    ASSERT_NE(strip, nullptr);
    auto counts = [&] {
        int all = 0, shown = 0;
        for (const auto& child : strip->children())
            if (!child->IsDestroying()) {
                ++all;
                shown += child->activeSelf() ? 1 : 0;
            }
        return std::pair{all, shown};
    };
    // Twelve waves: the eleven after the first, the next wave last; only the last five shown.
    EXPECT_EQ(counts(), (std::pair{11, 5}));
    auto* last = strip->children().back()->GetComponent<game::EnemyIcon>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->data->id, "s1_1_2");
    EXPECT_TRUE(last->battleText->activeSelf());  // the strength shows on the coming wave only
    EXPECT_FALSE(strip->children().front()->GetComponent<game::EnemyIcon>()->battleText->activeSelf());
    EXPECT_EQ(game::EnemyIcon::Strength(*last->data), 3 * 2);
    ASSERT_TRUE(PlayWave());
    EXPECT_EQ(counts(), (std::pair{10, 5}));
}

TEST_F(FlowTest, RangesAboveEightUseEight) {
    EXPECT_EQ(&game::Scene::GetDirections(12), &game::Scene::GetDirections(8));
    EXPECT_FALSE(game::Scene::GetDirections(8).empty());
}

// The hunting ground's wild deer is neutral: every dealing sends it to a random cell of the whole board,
// and it belongs to the player (its card in the deck) exactly while it stands inside the player's area.
// The pen is an environment: it keeps its cell and its card wave after wave.
TEST_F(FlowTest, TheNeutralDeerRoamsTheWholeBoardAndThePenStaysPut) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    const game::data::RoleRecord deer = game::data::DataMgr::AddCard("r_17_2_1");
    const game::data::RoleRecord pen = game::data::DataMgr::AddCard("r_17_3_1");
    ASSERT_TRUE(deer && pen);
    auto carrier = [&](const std::vector<std::string>& ids) -> game::Hero* {
        for (const auto& h : mgr->roles)
            if (h && !h->isDead && std::find(ids.begin(), ids.end(), h->data->id) != ids.end()) return h.Get();
        return nullptr;
    };
    auto holds = [](const std::vector<game::data::RoleRecord>& list, const game::data::RoleRecord& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    game::Hero* penHero = carrier({"r_17_3_1"});
    ASSERT_NE(penHero, nullptr);
    const Vector2Int penCell = penHero->cell;
    int outside = 0;
    for (int wave = 0; wave < 4; ++wave) {
        ASSERT_TRUE(PlayWave()) << Path();
        ASSERT_EQ(carrier({"r_17_3_1"}), penHero) << "wave " << wave;
        EXPECT_EQ(penHero->cell, penCell);
        EXPECT_EQ(penHero->camp, Camp::Blue);
        EXPECT_TRUE(holds(scene->roles, pen));
        game::Hero* wild = carrier({"r_17_2_1", "r_17_2_2"});
        ASSERT_NE(wild, nullptr) << "wave " << wave;
        const bool inside = game::BoardShapes::Contains(game::data::RunModel::CurrentLevel(Camp::Blue), wild->cell);
        EXPECT_EQ(wild->camp, inside ? Camp::Blue : Camp::Neutral) << "wave " << wave;
        EXPECT_EQ(holds(scene->roles, wild->data), inside);
        EXPECT_EQ(holds(scene->outRoles, wild->data), !inside);
        if (!inside) ++outside;
    }
    EXPECT_GT(outside, 0) << "the deer went to neutral land at least once";
}

// A blow may decide a role's death while its display is lost (the projectile that carried it lost its
// target): the battle's end shows that death, so the next dealing never walks a dead role and never waits.
TEST_F(FlowTest, ADeathWhoseDisplayWasLostIsShownAtTheBattlesEnd) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return GameState() == "BattleStart"; }));
    ASSERT_FALSE(mgr->blues.empty());
    const platform::Ref<game::Hero> fallen = mgr->blues.front();
    fallen->isDead = true;  // decided, never shown
    ASSERT_TRUE(RunUntil([&] { return AtPause(); })) << Path();
    EXPECT_TRUE(!fallen || fallen->IsDestroying() || !std::count(mgr->blues.begin(), mgr->blues.end(), fallen))
        << "the fallen role left the board";
    ASSERT_TRUE(PlayWave()) << Path();
}

// A boss brings the artifacts of its locked skill slots to its camp: the Hydra of the swamp enters with
// its thorns on itself and the Thorn Armour on the enemy camp, where the thorns look for it.
TEST_F(FlowTest, ABossBringsItsArtifactsToItsCamp) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    scene->curScene = game::data::DataMgr::GetSceneData("s1_4_19");  // the next wave is the swamp's last
    ASSERT_TRUE(scene->curScene);
    ASSERT_TRUE(PlayWave());
    ASSERT_EQ(scene->curScene->id, "s1_4_20");
    const game::Hero* hydra = nullptr;
    for (const auto& h : mgr->reds)
        if (h && h->data->id == "e_16") hydra = h.Get();
    ASSERT_NE(hydra, nullptr);
    EXPECT_NE(game::skill::CombatKit::Holds(hydra, "反伤"), nullptr);
    EXPECT_EQ(game::skill::CombatKit::Holds(hydra, "反伤强化"), nullptr);
    EXPECT_EQ(game::skill::CombatKit::Holds(mgr->boss.Get(), "反伤强化"),
              game::skill::CombatKit::WallHolds(hydra, "反伤强化"));
    ASSERT_NE(game::skill::CombatKit::WallHolds(hydra, "反伤强化"), nullptr);
    EXPECT_EQ(game::skill::CombatKit::WallHolds(hydra, "反伤强化")->ParamInt(1), 2);
    // The player's wall holds nothing of it.
    EXPECT_EQ(game::skill::CombatKit::Holds(mgr->wall.Get(), "反伤强化"), nullptr);
}

}  // namespace
}  // namespace wktest
