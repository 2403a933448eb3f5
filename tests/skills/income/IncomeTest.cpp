// Display, income with its flying coin, upgrades, and the skills that turn roles into others.
#include <gtest/gtest.h>

#include "battle/game/GameStates.h"
#include "state/GameStateController.h"
#include "frame/GameStateMgr.h"
#include "platform/view/WorldText.h"
#include "skills/framework/SkillController.h"
#include "skills/income/Display.h"
#include "skills/income/Income.h"
#include "skills/income/Transform.h"
#include "skills/income/Upgrade.h"
#include "IncomeFixture.h"

using game::Camp;
using game::Hero;
using game::TipType;
using game::Vector2Int;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

platform::GameObject* FlyingCoin() { return platform::GameObject::Find("coin"); }

// ---- 收益: the coin pays when it lands --------------------------------------------------------

TEST_F(IncomeTest, CoinPaysOnLandingNotBefore) {
    Hero* h = Card("knight", {2, 2});
    h->data->coin = 30;  // size 3: a coin of 30 flies for 1.2 / 1.7 s
    ASSERT_TRUE(Fire(h, ESkillTrigger::Coin));
    Frames(2);  // the show queue reaches 收益: the coin takes off
    ASSERT_NE(FlyingCoin(), nullptr);
    EXPECT_EQ(gold, 0);
    const float flight = game::skill::收益::FlightTime(3);
    // 1.2 / 1.7 s is about 0.706 s, or 42 whole frames at 60 per second; stopping 6 short, after
    // 36, leaves the coin still flying. The 12 frames that follow carry it past its landing.
    Frames(static_cast<int>(flight * 60) - 6);
    EXPECT_EQ(gold, 0) << "paid before the coin landed";
    EXPECT_NE(FlyingCoin(), nullptr);
    Frames(12);
    EXPECT_EQ(gold, 30);
    Frames(1);
    EXPECT_EQ(FlyingCoin(), nullptr);
}

TEST_F(IncomeTest, CoinPaysEvenWhenItsRoleLeavesInFlight) {
    Hero* h = Card("knight", {2, 2});
    h->data->coin = 5;
    ASSERT_TRUE(Fire(h, ESkillTrigger::Coin));
    Frames(2);
    // The role goes while its coin is in the air, and the payment must not depend on it. 120
    // frames are two seconds, long enough to land.
    h->Delete();
    Frames(120);
    EXPECT_EQ(gold, 5);
}

struct PayCase {
    const char* name;
    Camp camp;
    int coin;
    const char* tag;
    bool pays;
};

class IncomeWho : public IncomeTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(IncomeWho, OnlyLivingPlayerRolesWithCoinPay) {
    const PayCase& c = GetParam();
    Hero* h = Card("knight", {2, 2}, c.camp);
    h->data->coin = c.coin;
    // An empty tag adds nothing. Key 9 sits beside the row's own key 1, so the knight stays a
    // soldier as well.
    if (*c.tag) h->data->map_tag->insert_or_assign("9", c.tag);
    EXPECT_EQ(Fire(h, ESkillTrigger::Coin), c.pays);
}

// Each refused case differs from the paying one in a single property: the coin, the camp or an
// added tag.
INSTANTIATE_TEST_SUITE_P(Cases, IncomeWho,
                         ::testing::Values(PayCase{"blue", Camp::Blue, 4, "", true},
                                           PayCase{"noCoin", Camp::Blue, 0, "", false},
                                           PayCase{"red", Camp::Red, 4, "", false},
                                           PayCase{"neutral", Camp::Blue, 4, "neutral", false},
                                           PayCase{"environment", Camp::Blue, 4, "environment", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncomeTest, WallPaysItsOwnCoin) {
    auto* object = platform::GameObject::Create("wall");
    auto* wall = object->AddComponent<game::Wall>();
    wall->camp = Camp::Blue;
    wall->data = std::make_shared<game::data::RoleData>();
    wall->data->int_coin = 7;
    auto* skills = object->AddComponent<game::skill::SkillController>();
    skills->role = wall;
    wall->skill = skills;
    mgr->wall = wall;
    skills->Create(game::skill::SkillController::MakeRecord("收益", ESkillTrigger::Coin));
    // A knight with 50 stands by without its own trigger being fired, so a total of 57 would show
    // that the wall had collected for others.
    Card("knight", {2, 2})->data->coin = 50;
    ASSERT_TRUE(Fire(wall, ESkillTrigger::Coin));
    Frames(200);
    EXPECT_EQ(gold, 7);
}

// ---- 展示 ------------------------------------------------------------------------------------

TEST_F(IncomeTest, DisplayShowsCoinInProductionStartAndAttackOtherwise) {
    Hero* h = Card("knight", {2, 2});
    h->data->coin = 4;
    ASSERT_TRUE(Fire(h, ESkillTrigger::Show));
    Frames(2);
    // No game machine has been set up yet, so the display shows the knight's attack of 6.
    EXPECT_TRUE(HasTip("6", TipType::Attack));

    // A game machine standing in its production start state.
    auto* states = platform::GameObject::Create("GameStateMgr")->AddComponent<game::GameStateMgr>();
    auto* machine = platform::GameObject::Create("Game")->AddComponent<game::GameStateController>();
    auto* produce = platform::GameObject::Create("ProduceStart", &machine->transform())->AddComponent<game::ProduceStart>();
    states->game = machine;
    machine->curState = platform::Ref<game::BaseState>(produce);
    // Emptied so that the coin tip found next can only come from the second firing.
    tips.clear();
    ASSERT_TRUE(Fire(h, ESkillTrigger::Show));
    Frames(2);
    EXPECT_TRUE(HasTip("4", TipType::Coin));
    h->data->coin = 0;
    EXPECT_FALSE(Fire(h, ESkillTrigger::Show)) << "no coin, nothing shown";
}

// ---- 升级 ------------------------------------------------------------------------------------

TEST_F(IncomeTest, UpgradeSwapsOneFrameAfterCounterRunsOutKeepingGains) {
    Hero* h = Card("squire", {3, 3});
    auto* up = h->skill->Has<game::skill::升级>();
    ASSERT_NE(up, nullptr) << "an upgrade role gets 升级 at creation";
    h->data->coin = 3;
    h->data->attackExtra = 4;
    h->data->skillExtras["kills"] = 2;
    // Keeping the old record alive also keeps its address from being reused, so the later
    // comparison with the roster's record means something.
    const auto oldRecord = h->data;

    // The counter starts at 2 and drops by 3 to -1, past zero, which orders the swap. The swap
    // itself waits for the next frame, so the old hero is still on its cell after both calls.
    up->CalcUpgrade(3);
    EXPECT_EQ(h->data->map_upgrade->at("num"), "-1");
    EXPECT_EQ(h->timeText->text, "-1");
    up->CalcUpgrade(1);  // a second step in the same frame swaps only once
    EXPECT_EQ(At({3, 3}), h);
    Frames(1);

    Hero* next = At({3, 3});
    ASSERT_NE(next, nullptr);
    // The next form is a new hero on the same cell, not the old one changed, so coin, attack bonus
    // and counters have to be carried over to its record.
    ASSERT_NE(next, h);
    EXPECT_EQ(next->data->id, "knight");
    EXPECT_EQ(next->data->coin, 3);
    EXPECT_EQ(next->data->attackExtra, 4);
    EXPECT_EQ(next->data->skillExtras.at("kills"), 2);
    EXPECT_EQ(next->transform().position(), game::RoleMgr::GetCellView(Camp::Blue, {3, 3})->transform().position());
    // The deck's card is replaced, not joined by a second one: the roster keeps one entry, and it
    // is the new hero's own record.
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0], next->data);
    EXPECT_NE(roster[0], oldRecord);
    EXPECT_TRUE(HasTip("升级", TipType::None));
    EXPECT_EQ(mgr->blues.size(), 1u);
}

TEST_F(IncomeTest, UpgradePhaseCountsDownByOne) {
    Hero* h = Card("squire", {3, 3});
    ASSERT_TRUE(Fire(h, ESkillTrigger::Upgrade));
    Frames(2);
    // 2 - 1 = 1 is still above zero, so the tip shows what is left and the squire stays.
    EXPECT_EQ(h->data->map_upgrade->at("num"), "1");
    EXPECT_TRUE(HasTip("1", TipType::Upgrade));
    EXPECT_EQ(At({3, 3}), h);
}

TEST_F(IncomeTest, EndlessUpgradeAddsToTheNextForm) {
    Hero* h = Card("squire", {3, 3});
    h->data->attackExtra = 1;
    h->data->coin = 1;
    // The probes' own hooks change no numbers; renaming their objects lets the upgrade find them
    // by skill name and read their parameters. Attack becomes 1 + 5 + 10 = 16 and coin 1 + 2 + 20
    // = 23.
    Give(h, "Probe", {"5", "2"})->gameObject().name = "无限升级";
    Give(h, "Probe", {"10", "20"})->gameObject().name = "升级强化";
    h->skill->Has<game::skill::升级>()->CalcUpgrade(2);
    Frames(1);
    Hero* next = At({3, 3});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->data->attackExtra, 16);
    EXPECT_EQ(next->data->coin, 23);
}

TEST_F(IncomeTest, GraduationWithoutCandidatesKeepsTheRoleAndLogsEachStep) {
    Hero* h = Card("squire", {3, 3});
    Give(h, "Probe", {"4", "", ""})->gameObject().name = "毕业";  // the deck holds no role of rarity 4
    auto* up = h->skill->Has<game::skill::升级>();
    up->CalcUpgrade(2);
    Frames(1);
    EXPECT_EQ(At({3, 3}), h);
    EXPECT_TRUE(platform::Log::Contains("no role rare: 4"));
    // Cleared so that the second message must come from the second step: a failed graduation is
    // tried again at -1, not given up after 0.
    platform::Log::ClearHistory();
    up->CalcUpgrade(1);
    Frames(1);
    EXPECT_EQ(At({3, 3}), h);
    EXPECT_EQ(h->data->map_upgrade->at("num"), "-1");
    EXPECT_TRUE(platform::Log::Contains("no role rare: 4"));
}

TEST_F(IncomeTest, UpgradeWithoutOriginalCardStopsQuietly) {
    Hero* h = Card("squire", {3, 3});
    // The counter goes to 2 - 5 = -3, but without the original entry the squire stays as it is.
    h->data->map_upgrade->erase("original");
    h->skill->Has<game::skill::升级>()->CalcUpgrade(5);
    Frames(1);
    EXPECT_EQ(At({3, 3}), h);
}

// ---- 转职 ------------------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    const char* neighbour;  // rarity 1 owner; knight 2, captain 3, lord 4 (a hero)
    // The last parameter is the tag the neighbour needs; the numbers before it are chances by
    // rarity step. A captain is 3 - 1 = 2 steps above the squire, so the second number decides.
    // Chances of 0 and 1 make the outcome certain whatever is drawn.
    std::vector<std::string> params;
    const char* becomes;  // empty: no change
};

class ClassChange : public IncomeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ClassChange, TakesAHigherRoleOnlyWithTheChanceOfItsStep) {
    const ChangeCase& c = GetParam();
    Hero* owner = Card("squire", {3, 3});
    Card(c.neighbour, {4, 3});
    auto* change = Give(owner, "转职", c.params, 1, ESkillTrigger::Count);
    ASSERT_NE(change, nullptr);
    const bool fires = Fire(owner, ESkillTrigger::Count);
    EXPECT_EQ(fires, *c.becomes != 0);
    Frames(4);
    Hero* now = At({3, 3});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->data->id, *c.becomes ? c.becomes : "squire");
}

// The lord has the soldier tag and full chances, so it is the hero tag that stands in the way; a
// squire beside a squire is no step up at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassChange,
    ::testing::Values(ChangeCase{"stepTwoAlways", "captain", {"0", "1", "0", "0", "soldier"}, "captain"},
                      ChangeCase{"stepTwoNever", "captain", {"1", "0", "1", "1", "soldier"}, ""},
                      ChangeCase{"wrongTag", "knight", {"1", "1", "1", "1", "mage"}, ""},
                      ChangeCase{"heroNeverTaken", "lord", {"1", "1", "1", "1", "soldier"}, ""},
                      ChangeCase{"sameRarityNever", "squire", {"1", "1", "1", "1", "soldier"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 合体 ------------------------------------------------------------------------------------

TEST_F(IncomeTest, FusionConsumesTheFirstInRangeOrderAndMergesCounters) {
    Hero* owner = Card("knight", {3, 3});
    owner->data->skillExtras["kills"] = 1;
    Hero* a = Card("knight", {4, 3});
    Hero* b = Card("knight", {2, 3});
    Hero* c = Card("knight", {3, 4});
    a->data->attackExtra = 1;
    a->data->coin = 2;
    a->data->skillExtras["kills"] = 3;
    b->data->skillExtras["wins"] = 5;  // b is second in range order
    // The range offsets begin with {1, 0}, {-1, 0} and {0, 1}, so a, b and c come in that order.
    // The list is taken before the fusion removes two of them.
    const auto list = mgr->GetRolesByRange(owner, 1);
    ASSERT_EQ(list.size(), 3u);
    Give(owner, "合体", {"2"}, 1);
    ASSERT_TRUE(Fire(owner, ESkillTrigger::Count));
    Frames(4);
    int left = 0;
    for (const auto& h : list) left += h.Get() && !h->isDead ? 1 : 0;
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(list[2].Get() && !list[2]->isDead) << "the third in range order stays";
    EXPECT_EQ(list[2].Get(), c);
    // Two knights of attack 6 (one with a bonus of 1) and coin 2.
    EXPECT_EQ(owner->data->attackExtra, 13);
    EXPECT_EQ(owner->data->coin, 2);
    // Shared counters are added, 1 + 3 = 4, and one the owner lacked is taken over as it is.
    EXPECT_EQ(owner->data->skillExtras.at("kills"), 4);
    EXPECT_EQ(owner->data->skillExtras.at("wins"), 5);
    EXPECT_EQ(roster.size(), 2u);
    EXPECT_EQ(removed.size(), 2u);
}

// ---- 随机进化 --------------------------------------------------------------------------------

TEST_F(IncomeTest, EvolutionHandsEachHeroOutOnceAndStopsWhenNoneIsLeft) {
    auto& pool = game::data::DataMgr::rolesMap;
    // Only two roles of rarity 4 are on offer for three squires, so one has to be left as it was.
    pool[4] = {game::data::DataMgr::GetRoleData("lord", 1), game::data::DataMgr::GetRoleData("sage", 1)};
    Card("squire", {1, 1});
    Card("squire", {2, 1});
    Card("squire", {3, 1});
    auto* wallObject = platform::GameObject::Create("wall");
    auto* wall = wallObject->AddComponent<game::Wall>();
    wall->camp = Camp::Blue;
    wall->data = std::make_shared<game::data::RoleData>();
    auto* skills = wallObject->AddComponent<game::skill::SkillController>();
    skills->role = wall;
    wall->skill = skills;
    mgr->wall = wall;
    // No trigger is fired: creating the skill and running one frame is enough for the evolution.
    ASSERT_NE(Give(wall, "随机进化", {"4", "1"}), nullptr);
    Frames(1);
    std::vector<std::string> ids;
    for (Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 1}, Vector2Int{3, 1}}) ids.push_back(At(cell)->data->id);
    // Which squire gets which hero is left to chance, so the ids are sorted before comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"lord", "sage", "squire"}));
}

}  // namespace
}  // namespace wktest
