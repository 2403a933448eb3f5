// The deck screen: swapping a group into the deck (and a locked group refusing it), slots a short deck
// leaves empty, the card tiles' progress and marks, and a card's level-up reaching the battle's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/records/CardTables.h"
#include "kit/framework/OpenPanels.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/CardView.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/deck/DeckItemView.h"
#include "ui/menu/deck/DeckRules.h"
#include "ui/menu/deck/DeckView.h"
#include "ui/menu/deck/RoleListItemView.h"
#include "ui/menu/deck/RoleShowerMain.h"
#include "ui/menu/deck/UpgradeView.h"

namespace {

using game::DeckItemView;
using game::DeckView;
using Deck = std::vector<std::string>;

// Each test starts with g1 and g2 in the deck, g3 and g4 outside it, and the screen already drawn
// from that profile. A test that changes a card afterwards calls Init again or opens the panel it
// needs.
class DeckViewTest : public wktest::MenuTest {
protected:
    void WriteTables(const game::data::test::TableDir& dir) override {
        // a1 is the one role with a level-up table and skills. The others fill groups and need
        // just a name and a rarity.
        dir.Write("RoleData", R"({"RoleData": [
            {"id": "a1", "string_name": "骑士", "int_rare": 1, "int_att": 3, "int_coin": 1, "int_cost": 3,
             "string_levelUp": "lv", "skill": 1, "map_skill": {"1": "s1", "2": "s2"}},
            {"id": "a2", "string_name": "弓手", "int_rare": 1},
            {"id": "b1", "string_name": "农夫", "int_rare": 2},
            {"id": "c1", "string_name": "猎人", "int_rare": 1}, {"id": "c2", "string_name": "游侠", "int_rare": 1},
            {"id": "d1", "string_name": "牧师", "int_rare": 1}]})");
        // The steps of a1 by level: level 2 adds 2 attack in battle, so 3 becomes 5, and level 3
        // opens its second skill without touching the attack.
        dir.Write("RoleLevelData", R"({"RoleLevelData": [{"id": "lv",
            "map_level2": {"type": "battle", "num": 2}, "map_level3": {"type": "unlock2"},
            "map_level4": {"type": "produce", "num": 1}, "map_level5": {"type": "unlock3"}}]})");
        // The copies needed to reach each level, by rarity. Rarity 1 goes up to level 5, while
        // rarity 2 stops at level 2, which makes that its highest.
        dir.Write("CardLevelData", R"({"CardLevelData": [
            {"id": "1", "map_level": {"2": 2, "3": 4, "4": 8, "5": 16}}, {"id": "2", "map_level": {"2": 1}}]})");
        dir.Write("SkillData", R"({"SkillData": [
            {"id": "s1", "string_name": "火球", "string_des": "造成伤害"},
            {"id": "s2", "string_name": "冰冻", "string_des": "冻结敌人"}]})");
        // g4 is written before g3 on purpose, so a list in table order would differ from one
        // sorted by help_num1.
        dir.Write("ListData", R"({"ListData": [
            {"id": "g1", "string_name": "王国", "help_num1": 1, "map_role": {"1": "a1", "2": "a2"}},
            {"id": "g2", "string_name": "田园", "help_num1": 2, "map_role": {"1": "b1"}},
            {"id": "g4", "string_name": "教会", "help_num1": 4, "map_role": {"1": "d1"}},
            {"id": "g3", "string_name": "森林", "help_num1": 3, "map_role": {"1": "c1", "2": "c2"}}]})");
    }
    // The marker hook is set before the view opens, because the first Init already reports to it.
    // The cards are set before that as well, since the tiles are drawn from them.
    void SetUp() override {
        MenuTest::SetUp();
        DeckView::showDeckMarker = [this](bool shown) { deckMarker = shown; };
        game::data::GameData& p = profile();
        // Three saved decks, of which curGroupId picks the first. The second has the same groups
        // in the other order, so reading the wrong deck would show.
        p.groups = std::vector<Deck>{{"g1", "g2"}, {"g2", "g1"}, {"g1", "g2"}};
        p.curGroupId = 0;
        // Level 1 with no copies: the card is owned but cannot be levelled up yet.
        for (const char* id : {"a1", "a2", "b1", "c1", "d1"}) SetCard(id, 0, 1);
        SetCard("c2", 0, 0);  // g3 keeps one locked card
        view = Open<DeckView>(game::kDeckPanelTemplate);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use view
        // without checking it.
        ASSERT_NE(view, nullptr);
        view->Init();
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture. Left in place, it would write into
        // a destroyed object when a later test redraws a deck.
        DeckView::showDeckMarker = nullptr;
        MenuTest::TearDown();
    }
    game::data::CardData& Card(const std::string& id) { return (*profile().cards)[id]; }
    void SetCard(const std::string& id, int count, int level) {
        Card(id).count = count;
        Card(id).level = level;
    }
    // Read from the profile and not from the tiles, so a test can compare what is stored with what
    // is drawn.
    Deck CurrentDeck() { return game::DeckRules::CurrentDeck(profile()); }
    // The tiles of the deck's slots, then of the groups outside it.
    std::vector<DeckItemView*> Slots() const {
        // Hidden tiles are included, so an index here is the slot number in the deck whatever the
        // deck's length.
        auto slots = DeckView::Items(view->row1.Get());
        for (DeckItemView* item : DeckView::Items(view->row2.Get())) slots.push_back(item);
        return slots;
    }
    // Unlike Slots, this leaves out hidden tiles: a row has four, and the last row may have fewer
    // groups than that.
    std::vector<DeckItemView*> Others() const {
        std::vector<DeckItemView*> out;
        for (const auto& row : view->otherRows)
            for (DeckItemView* item : DeckView::Items(row.Get()))
                if (item->gameObject().activeSelf()) out.push_back(item);
        return out;
    }
    // Null when the group is not outside the deck, which the swap test uses to see where a group
    // ended up.
    DeckItemView* Other(const std::string& groupId) const {
        for (DeckItemView* item : Others())
            if (item->listData && item->listData->id == groupId) return item;
        return nullptr;
    }
    // The card tile of a role in a group tile's card list.
    static game::CardView* Tile(DeckItemView* item, int slot) { return item->roleList->Card(slot); }
    // Null counts as not active, so the result of Focus can be passed in unchecked.
    static bool Active(const platform::GameObject* o) { return o && o->activeSelf(); }
    // The mark is found by name. An object without one gives null, which Active reads as unlit.
    static platform::GameObject* Focus(platform::GameObject& o) {
        platform::Transform* t = o.transform().Find("Focus");
        return t ? &t->gameObject() : nullptr;
    }

    DeckView* view = nullptr;
    // Empty until the view first reports, which keeps "never told" apart from "told false".
    std::optional<bool> deckMarker;
};

TEST_F(DeckViewTest, AShortDeckHidesItsEmptySlotsAndListsTheOthersByTheirSortKey) {
    const auto slots = Slots();
    // Both rows keep all their tiles, so a deck of two still has 8 slots, 6 of them hidden.
    ASSERT_EQ(slots.size(), 8u);
    EXPECT_EQ(slots[0]->listData->id, "g1");
    EXPECT_EQ(slots[1]->listData->id, "g2");
    for (size_t i = 2; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->gameObject().activeSelf()) << i;
    std::vector<std::string> others;
    for (DeckItemView* item : Others()) others.push_back(item->listData->id);
    EXPECT_EQ(others, (Deck{"g3", "g4"}));  // help_num1 3 before 4, whatever the table order
}

// The first 8 groups need no other row, and the rest are rounded up to rows of four: 13 - 8 = 5
// takes 2 rows. Below 8 the result has to stay 0 and not go negative.
TEST(DeckRulesTest, OtherRowsAreRowsOfFourBeyondTheEightDeckSlots) {
    const std::pair<int, int> cases[] = {{4, 0}, {8, 0}, {9, 1}, {12, 1}, {13, 2}};
    for (const auto& [groups, rows] : cases) EXPECT_EQ(game::DeckRules::OtherRowCount(groups), rows) << groups;
}

// ---- swapping --------------------------------------------------------------------------------------------------

struct SwapCase {
    const char* group;  // the group outside the deck that is chosen
    int slot;           // the swap panel's slot tapped
    Deck deck;          // the deck afterwards
    bool refused;       // "需要全部解锁"
};

class DeckSwapTest : public DeckViewTest, public ::testing::WithParamInterface<SwapCase> {};

// Follows the whole path: tap a group outside the deck, ask for the change, then tap a deck slot
// in the swap panel.
TEST_P(DeckSwapTest, AGroupOutsideTheDeckTakesTheTappedSlotUnlessACardIsLocked) {
    const SwapCase& c = GetParam();
    DeckItemView* chosen = Other(c.group);
    ASSERT_NE(chosen, nullptr);
    // The first tap only selects: it opens the change button and the card list, and the deck stays
    // as it is.
    chosen->OnButton();
    EXPECT_TRUE(chosen->isSelect);
    EXPECT_TRUE(Active(&chosen->button2->gameObject()));
    EXPECT_TRUE(Active(&chosen->roleList->gameObject()));
    // A group with a locked card is already grey before the change is asked for.
    EXPECT_EQ(chosen->roleImage->gray, c.refused);

    chosen->OnChangeCardGroup();
    platform::GameObject* panel = UnderRoot(DeckItemView::kSwapPanelName);
    EXPECT_EQ(TipShown("需要全部解锁"), c.refused);
    // A refusal has to come before anything is touched: no panel, the same deck, no save.
    if (c.refused) {
        EXPECT_EQ(panel, nullptr);
        EXPECT_EQ(CurrentDeck(), (Deck{"g1", "g2"}));
        EXPECT_FALSE(Saved());
        return;
    }
    ASSERT_NE(panel, nullptr);
    std::vector<DeckItemView*> targets;
    panel->GetComponentsInChildren<DeckItemView>(targets);
    // The search also returns hidden tiles of empty slots. Dropping them leaves just the groups
    // that can be replaced, in slot order.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](DeckItemView* t) { return !t->gameObject().activeSelf(); }),
                  targets.end());
    ASSERT_EQ(targets.size(), 2u);  // the deck's two groups
    // This flag tells a tile of the swap panel from one on the deck screen; a tap on it carries
    // out the swap instead of selecting.
    EXPECT_TRUE(targets[static_cast<size_t>(c.slot)]->isOther2);
    targets[static_cast<size_t>(c.slot)]->OnButton();

    EXPECT_EQ(CurrentDeck(), c.deck);
    EXPECT_EQ(UnderRoot(DeckItemView::kSwapPanelName), nullptr);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Slots()[static_cast<size_t>(c.slot)]->listData->id, c.group);
    EXPECT_NE(Other(c.slot == 0 ? "g1" : "g2"), nullptr);  // the replaced group is outside now
    // The battle's pool now holds the new deck's cards.
    int pooled = 0;
    // rolesMap holds the pool by rarity. d1 is the one card of g4, so finding it once shows the
    // pool was rebuilt from the new deck: 0 would be the old pool, 2 a card added twice.
    for (const auto& [rare, roles] : game::data::DataMgr::rolesMap)
        for (const auto& role : roles) pooled += role->id == "d1";
    EXPECT_EQ(pooled, 1);
}

// g4 has its single card unlocked and can take either slot, leaving the other alone. g3 holds the
// locked c2, so the deck stays g1, g2.
INSTANTIATE_TEST_SUITE_P(Cases, DeckSwapTest,
                         ::testing::Values(SwapCase{"g4", 0, {"g4", "g2"}, false},
                                           SwapCase{"g4", 1, {"g1", "g4"}, false},
                                           SwapCase{"g3", 0, {"g1", "g2"}, true}));

// ---- card tiles and level-ups ----------------------------------------------------------------------------------

TEST_F(DeckViewTest, ACardWithItsNeedLightsItsTileItsGroupAndTheDeckTab) {
    // With no copies on any card, the Init in SetUp has to report false and not stay silent.
    EXPECT_EQ(deckMarker, std::optional<bool>(false));
    SetCard("a1", 2, 1);  // level 2 needs 2 copies
    // SetCard changes just the profile; the tiles and the marker follow on the next Init.
    view->Init();
    DeckItemView* g1 = Slots()[0];
    // Card slots count from 1 as in map_role, while the deck slots from Slots count from 0.
    game::CardView* tile = Tile(g1, 1);
    EXPECT_EQ(tile->barText->text, "2/2");
    EXPECT_EQ(tile->levelText->text, "1级");
    EXPECT_TRUE(Active(Focus(tile->gameObject())));
    // a2 has no copies, so its tile stays dark: the group lights up for one ready card without
    // lighting its neighbours.
    EXPECT_FALSE(Active(Focus(Tile(g1, 2)->gameObject())));
    EXPECT_TRUE(Active(Focus(g1->gameObject())));
    EXPECT_FALSE(Active(Focus(Slots()[1]->gameObject())));
    EXPECT_EQ(deckMarker, std::optional<bool>(true));
}

// c2 is at level 0, which means locked, so no need is looked up and the bar stays empty.
TEST_F(DeckViewTest, ALockedCardIsGreyWithoutProgress) {
    game::CardView* tile = Tile(Other("g3"), 2);
    EXPECT_EQ(tile->barText->text, "0/0");
    EXPECT_EQ(tile->levelText->text, "未解锁");
    EXPECT_FLOAT_EQ(tile->bar->fillAmount, 0.0f);
    EXPECT_TRUE(tile->image->gray);
    // c1 is in the same group at level 1, so the grey belongs to the card and not to its group.
    EXPECT_FALSE(Tile(Other("g3"), 1)->image->gray);
}

// With no next level there is no need to count towards: the 3 copies stand against an endless
// need, and the bar is simply full.
TEST_F(DeckViewTest, ACardAtItsHighestLevelIsFullAndRefusesALevelUp) {
    SetCard("b1", 3, 2);  // rarity 2 has no level 3
    view->Init();
    game::CardView* tile = Tile(Slots()[1], 1);
    EXPECT_EQ(tile->barText->text, "3/∞");
    EXPECT_EQ(tile->levelText->text, "满级");
    EXPECT_FLOAT_EQ(tile->bar->fillAmount, 1.0f);
    tile->OnButton();
    // GetMe returns the base type. The cast gives null both for no panel and for another kind of
    // panel, and the check below catches either.
    auto* shower = dynamic_cast<game::RoleShowerMain*>(game::RoleShower::GetMe());
    ASSERT_NE(shower, nullptr);
    EXPECT_TRUE(shower->IsOpen());
    shower->OnButton();
    EXPECT_TRUE(TipShown("已升至最高级"));
    // At the highest level the refusal comes in the detail panel, so the level-up panel never
    // opens.
    EXPECT_EQ(game::OpenPanels::Find<game::UpgradeView>(), nullptr);
}

// The copies and level of a1 before and after one press, whether it is refused, and the attack a
// battle then uses.
struct LevelUpCase {
    int count, level;        // the card before
    int countAfter, levelAfter;
    bool refused;            // "升级所需卡牌数不足"
    int attack;              // the battle's record of the role afterwards
};

class CardLevelUpTest : public DeckViewTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(CardLevelUpTest, TheLevelUpSpendsTheCopiesAndTheBattlesRecordCarriesTheStep) {
    const LevelUpCase& c = GetParam();
    SetCard("a1", c.count, c.level);
    view->Init();
    // From the card tile through the detail panel to the level-up panel.
    Tile(Slots()[0], 1)->OnButton();
    game::RoleShower* shower = game::RoleShower::GetMe();
    ASSERT_NE(shower, nullptr);
    // Grey is a hint and not a lock. Too few copies still lead on to the level-up panel, and it is
    // that panel's button which refuses.
    EXPECT_EQ(shower->button->gameObject().GetComponent<platform::Image>()->gray, c.refused);
    shower->OnButton();
    auto* upgrade = game::OpenPanels::Find<game::UpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->OnButton();

    EXPECT_EQ(TipShown("升级所需卡牌数不足"), c.refused);
    EXPECT_EQ(Card("a1").count, c.countAfter);
    EXPECT_EQ(Card("a1").level, c.levelAfter);
    // The profile is saved for a level-up that took place, not for a refused press.
    EXPECT_EQ(Saved(), !c.refused);
    // A battle starts: its pool and its cards are built at the player's card level.
    game::data::DataMgr::rolesMap = game::data::DataMgr::GetRolesMap();
    // a1 has rarity 1, so it is looked for in that part of the pool.
    const auto& pool = *game::data::DataMgr::rolesMap.Get(1);
    const auto record = std::find_if(pool.begin(), pool.end(), [](const auto& r) { return r->id == "a1"; });
    ASSERT_NE(record, pool.end());
    EXPECT_EQ((*record)->int_att, c.attack);
    // The pool and a direct lookup have to agree, or a card would fight with a different attack
    // depending on how it was fetched.
    EXPECT_EQ(game::data::DataMgr::GetRoleData("a1", -1)->int_att, c.attack);
    // The tile shows the new progress.
    EXPECT_EQ(Tile(Slots()[0], 1)->levelText->text, std::to_string(c.levelAfter) + "级");
}

// Level 2 costs 2 copies, so 3 leave 1 spare, and 1 copy is refused with nothing spent. Going from
// level 2 to 3 costs 4, so 5 leave 1; the attack stays at 5 because that step opens a skill.
INSTANTIATE_TEST_SUITE_P(Cases, CardLevelUpTest,
                         ::testing::Values(LevelUpCase{2, 1, 0, 2, false, 5},    // the battle step: +2 attack
                                           LevelUpCase{3, 1, 1, 2, false, 5},    // spare copies stay
                                           LevelUpCase{1, 1, 1, 1, true, 3},     // one copy short
                                           LevelUpCase{5, 2, 1, 3, false, 5}));  // level 3 unlocks a skill

// Two comparisons on one role: a step that changes just the skills, then one that changes just the
// attack. Each must leave the other half of the panel unmarked.
TEST_F(DeckViewTest, TheLevelUpPanelComparesTheLevelsAndDescribesTheSkillItUnlocks) {
    SetCard("a1", 4, 2);
    auto* upgrade = game::UpgradeView::Open(game::data::DataMgr::GetRoleData("a1", -1));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->text->text, "4/4");
    EXPECT_EQ(upgrade->levelText1->text, "等级2");
    EXPECT_EQ(upgrade->levelText2->text, "等级3");
    EXPECT_EQ(upgrade->attText1->text, "5");
    EXPECT_EQ(upgrade->attText2->text, "5");
    // The attack is 5 on both sides, so it keeps the plain colour.
    EXPECT_EQ(upgrade->attText2->color, platform::Color::White());
    // The second skill is still closed at level 2, so its name is grey with a locked note; the
    // next level's text turns it yellow and adds what it does.
    EXPECT_EQ(upgrade->skillText1->text, "火球\n<color=#CCCCCC>冰冻</color>(未解锁)");
    EXPECT_EQ(upgrade->skillText2->text, "火球\n<color=#FFFF00>冰冻</color>:冻结敌人");

    SetCard("a1", 2, 1);
    // The role is fetched again, because the new card level changes the attack in its record from
    // 5 to 3.
    upgrade = game::UpgradeView::Open(game::data::DataMgr::GetRoleData("a1", -1));
    EXPECT_EQ(upgrade->attText1->text, "3");
    EXPECT_EQ(upgrade->attText2->text, "5");
    EXPECT_EQ(upgrade->attText2->color, game::UpgradeView::kChanged);
    // The step to level 2 opens no skill, so both sides carry the same text.
    EXPECT_EQ(upgrade->skillText1->text, upgrade->skillText2->text);
}

}  // namespace
