// The catalog: lookups, role levelling, the role pool, board shapes and
// ranges, rarity rolls, text substitution and the battle's card operations.
#include <gtest/gtest.h>

#include <map>

#include "TableDir.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/GameData.h"
#include "data/run/RunModel.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace game::data::test {
namespace {

// Two roles with level steps, an enemy and a small deck.
constexpr const char* kRoles = R"({"RoleData": [
    {"id": "knight", "int_att": 10, "int_cost": 3, "int_coin": 1, "int_rare": 2, "string_levelUp": "lv_knight",
     "int_att1": 100, "int_coin1": 100, "int_health1": 100},
    {"id": "archer", "int_att": 5, "int_rare": 1, "string_levelUp": "lv_archer"},
    {"id": "mage", "int_att": 7, "int_rare": 2},
    {"id": "goblin", "int_att": 4, "int_coin": 2, "int_health": 1, "int_att1": 2, "int_coin1": 1, "int_health1": 3,
     "string_levelUp": "lv_knight"}
]})";
// Both knight and goblin name lv_knight, so the same steps can be shown to change a role and to
// leave an enemy alone. At level 5 a knight has taken all four steps: attack 10 + 2 + 3 = 15, cost
// 3 + 1 = 4 and skill 2.
constexpr const char* kLevels = R"({"RoleLevelData": [
    {"id": "lv_knight", "map_level2": {"type": "battle", "num": 2}, "map_level3": {"type": "battle", "num": 3},
     "map_level4": {"type": "cost", "num": 1}, "map_level5": {"type": "unlock2"}},
    {"id": "lv_archer", "map_level2": {"type": "produce", "num": 4}, "map_level3": {"type": "unlock3"},
     "map_level4": {"type": "sharpen", "num": 50}}
]})";

// The player's profile held by a GameMgr of a headless engine, as the catalog reads it.
struct Catalog : ::testing::Test {
    // Members are destroyed after TearDown has run, so the table directory and the profile still
    // exist while the engine and the manager are taken down.
    TableDir dir;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<GameData> profile = std::make_shared<GameData>();

    // The player owns a card of a role at a level (0: not unlocked).
    void Own(const std::string& id, int level) {
        // emplace on a filled optional would throw away the cards of earlier calls, and tests call
        // Own several times in a row, so the map is made just once per profile.
        if (!profile->cards) profile->cards.emplace();
        CardData card;
        card.level = level;
        // Calling Own again for the same id replaces the card. The deck test uses this to unlock
        // the archer it first owned at level 0.
        profile->cards->insert_or_assign(id, card);
    }
    // The current deck's card groups.
    void Deck(std::vector<std::string> groups) {
        // The profile holds one deck after this call, and the groups of an earlier call are
        // dropped. curGroupId 0 then selects that deck.
        profile->groups = std::vector<std::vector<std::string>>{std::move(groups)};
        profile->curGroupId = 0;
    }

    void TearDown() override {
        // The order is the reverse of SetUp: the engine goes first, then the manager's static
        // state is reset for the next test in the same process.
        engine.reset();
        GameMgr::ResetForNewEngine();
    }

    void SetUp() override {
        // The manager is static and outlives a single test, so whatever an earlier test left is
        // cleared before a new engine is built.
        GameMgr::ResetForNewEngine();
        // The flag is set before the engine is built and before GetMe is first asked, so it is in
        // force whichever of the two creates the manager.
        GameMgr::loadOnCreate = false;
        engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend());
        // A fatal failure here ends SetUp and keeps the test body from running, so the next line
        // cannot dereference null.
        ASSERT_NE(GameMgr::GetMe(), nullptr);
        // The manager shares this very object. Own and Deck can therefore be called after SetUp,
        // and the catalog reads their changes without another load.
        GameMgr::GetMe()->GameData = profile;
        dir.Write("Roles", kRoles);
        dir.Write("RoleLevels", kLevels);
        // knight is listed in both groups, so a deck that uses both yields it twice.
        dir.Write("Groups", R"({"ListData": [
            {"id": "list_1", "map_role": {"1": "knight", "2": "archer"}},
            {"id": "list_2", "map_role": {"1": "mage", "2": "knight"}}]})");
        // Load reads the files as they are at this moment, so each table has to be written before
        // it. A derived fixture that adds tables has to call Load again.
        TableDir::Load();
    }
};

// One row gives the state of the knight card, the level passed to GetRoleData and the values
// expected back. An asked level of -1 stands for the level of the player's card.
struct LevelCase {
    int cardLevel;  // -1: the player has no card of the role
    int asked;
    int att, cost, skill;
};

// Catalog already derives from ::testing::Test. WithParamInterface adds the parameter without a
// second Test base, which TestWithParam would bring in and which would make the fixture ambiguous.
class RoleLevels : public Catalog, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RoleLevels, StepsAreCumulativeAndCappedAtFive) {
    const auto& c = GetParam();
    // Level 0 still creates a card. A card that is owned but locked gives the plain row, while a
    // missing card gives the level 5 values, so the two cases must stay apart.
    if (c.cardLevel >= 0) Own("knight", c.cardLevel);
    const auto knight = DataMgr::GetRoleData("knight", c.asked);
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->int_att, c.att);
    EXPECT_EQ(knight->int_cost, c.cost);
    EXPECT_EQ(knight->skill, c.skill);
}

INSTANTIATE_TEST_SUITE_P(DataMgr, RoleLevels,
                         ::testing::Values(LevelCase{1, 1, 10, 3, 1},    // level 1: the table row as it is
                                           LevelCase{3, -1, 15, 3, 1},   // the card's level: +2 +3
                                           LevelCase{3, 2, 12, 3, 1},    // an asked level wins over the card's
                                           LevelCase{4, -1, 15, 4, 1},   // "cost" at 4
                                           LevelCase{7, -1, 15, 4, 2},   // owned at 7: built at 5
                                           LevelCase{0, -1, 10, 3, 1},   // owned, not unlocked: level 0
                                           LevelCase{-1, 1, 15, 4, 2},   // not owned: level 5 whatever is asked
                                           LevelCase{-1, -1, 15, 4, 2}));

TEST_F(Catalog, LevelStepWordsAndUnknownWords) {
    // lv_archer has no step for level 5. The missing step is passed over and the steps of levels 2
    // to 4 still apply.
    Own("archer", 5);
    const auto archer = DataMgr::GetRoleData("archer", -1);
    // The archer's row has no int_coin, so it starts at 0 and the whole 4 comes from the level 2
    // step.
    EXPECT_EQ(archer->int_coin, 4);  // "produce"
    EXPECT_EQ(archer->skill, 3);     // "unlock3"
    EXPECT_EQ(archer->int_att, 5);   // "sharpen" does nothing
    EXPECT_EQ(archer->int_cost, 0);
}

TEST_F(Catalog, RoleWithoutLevelRowKeepsItsTableValues) {
    // mage names no level row. Asking for level 5 therefore finds no steps to add, and this counts
    // as a normal role, not as a failed lookup.
    const auto mage = DataMgr::GetRoleData("mage", 5);
    ASSERT_TRUE(mage);
    EXPECT_EQ(mage->int_att, 7);
}

TEST_F(Catalog, MissingRoleLogsAndGivesNothing) {
    // The log history is shared by the whole process. Clearing it ties the message found below to
    // this lookup and not to an earlier test.
    platform::Log::ClearHistory();
    EXPECT_EQ(DataMgr::GetRoleData("dragon", 1), nullptr);
    EXPECT_TRUE(platform::Log::Contains("no RoleData:dragon"));
}

TEST_F(Catalog, EnemyLevelsAddGrowthAndIgnoreTheProfile) {
    // The card gives the profile something to contribute. If enemy lookups read it, the level 0
    // goblin below would come back stronger than its row.
    Own("goblin", 3);
    const auto plain = DataMgr::GetEnemyData("goblin", 0);
    EXPECT_EQ(plain->int_att, 4);
    EXPECT_EQ(plain->int_coin, 2);
    EXPECT_EQ(plain->int_health, 1);
    const auto strong = DataMgr::GetEnemyData("goblin", 2);
    // Growth is the level times the matching field ending in 1: 4 + 2 × 2 = 8 attack, 2 + 2 × 1 =
    // 4 coins and 1 + 2 × 3 = 7 health. A level 2 step from lv_knight would have raised the attack
    // to 10.
    EXPECT_EQ(strong->int_att, 8);
    EXPECT_EQ(strong->int_coin, 4);
    EXPECT_EQ(strong->int_health, 7);
    EXPECT_EQ(strong->int_cost, 0);  // no level steps
}

TEST_F(Catalog, UseRolesWalkTheDeckAndSkipLockedCards) {
    Own("knight", 2);
    Own("archer", 0);
    Own("mage", 1);
    // list_9 has no row in the Groups table and is passed over. list_1 gives knight, as its archer
    // is locked, and list_2 gives mage and then knight again.
    Deck({"list_1", "list_2", "list_9"});
    std::vector<std::string> ids;
    for (const auto& r : DataMgr::GetUseRoles()) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"knight", "mage", "knight"}));  // twice: listed in two groups

    // The same walk is grouped by int_rare. knight and mage both have rarity 2, so three records
    // end up under one key, in deck order.
    const auto byRarity = DataMgr::GetRolesMap();
    std::vector<int> rarities;
    for (const auto& [rare, list] : byRarity) rarities.push_back(rare);
    EXPECT_EQ(rarities, (std::vector<int>{2}));
    ASSERT_EQ(byRarity.at(2).size(), 3u);
    EXPECT_NE(byRarity.at(2)[0].get(), byRarity.at(2)[2].get());  // each a record of its own
    EXPECT_EQ(byRarity.at(2)[0]->int_att, 12);                     // at the card's level

    // AddRolesMap works on the static rolesMap, so the pool built above is stored there first.
    DataMgr::rolesMap = byRarity;
    Own("archer", 1);
    DataMgr::AddRolesMap("archer");
    DataMgr::AddRolesMap("dragon");  // no row: nothing added
    rarities.clear();
    for (const auto& [rare, list] : DataMgr::rolesMap) rarities.push_back(rare);
    // A rarity that is new to the pool goes behind the existing ones: archer's 1 follows 2. The
    // keys stay in order of arrival and are not sorted.
    EXPECT_EQ(rarities, (std::vector<int>{2, 1}));
}

TEST(DataMgrLookups, FirstMatchInTableOrderOrNothing) {
    TableDir dir;
    // Both rows carry the same number, so the result shows which of two matches wins. The Maps and
    // Tags tables below repeat their keys for the same reason.
    dir.Write("Bullets", R"({"BulletData": [{"id": "bullet_1", "help_num1": 7}, {"id": "bullet_2", "help_num1": 7}]})");
    dir.Write("Maps", R"({"MapData": [{"id": "m1", "int_level": 2}, {"id": "m2", "int_level": 2}]})");
    dir.Write("Tags", R"({"TagData": [{"id": "t", "string_type": "a"}, {"id": "t", "string_type": "b"}]})");
    TableDir::Load();
    EXPECT_EQ(DataMgr::GetBulletData(7)->id, "bullet_1");
    EXPECT_EQ(DataMgr::GetBulletData(8), nullptr);
    EXPECT_EQ(DataMgr::GetMapData(2)->id, "m1");
    EXPECT_EQ(DataMgr::GetMapData(1), nullptr);
    EXPECT_EQ(DataMgr::GetTagData("t")->string_type, "a");
    EXPECT_EQ(DataMgr::GetTagData("u"), nullptr);
    // No table of this test holds mall rows, so a lookup in an empty list must end in null and not
    // in an error.
    EXPECT_EQ(DataMgr::GetMallData("chest"), nullptr);
    // The shared pointers themselves are compared. A caller that changed such a record would
    // change it for everyone, unlike role records, which are built anew for each lookup.
    EXPECT_EQ(DataMgr::GetTagData("t"), DataMgr::GetTagData("t"));  // the catalog's own shared record
}

// --- Board shapes and ranges ---

std::vector<Vector2Int> Cells(std::initializer_list<int> xs) {
    // Every cell lies at y = 0, so a list of cells can be written and compared by its x values
    // alone.
    std::vector<Vector2Int> out;
    for (int x : xs) out.push_back({x, 0});
    return out;
}

TEST(DataMgrShapes, BoardLevelsHoldTheirCellsThenEveryEarlierLevelsNearestFirst) {
    TableDir dir;
    // The second cell of level 1 comes after the row of level 2. It must still join level 1, so
    // rows are grouped by level before the levels are accumulated.
    dir.Write("Pos", R"({"PosData": [
        {"level": 1, "v_pos": {"x": 1, "y": 0}}, {"level": 2, "v_pos": {"x": 2, "y": 0}},
        {"level": 1, "v_pos": {"x": 11, "y": 0}}, {"level": 3, "v_pos": {"x": 3, "y": 0}}]})");
    TableDir::Load();
    std::vector<int> levels;
    for (const auto& [level, cells] : DataMgr::maps) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DataMgr::maps.at(1), Cells({1, 11}));
    EXPECT_EQ(DataMgr::maps.at(2), Cells({2, 1, 11}));
    // Each earlier level adds its own cells once: 3, then 2 from level 2, then 1 and 11 from level
    // 1. Adding level 2's finished list and then level 1's again would repeat 1 and 11.
    EXPECT_EQ(DataMgr::maps.at(3), Cells({3, 2, 1, 11}));
}

TEST(DataMgrShapes, RangesLeaveTheFirstRangeOut) {
    TableDir dir;
    dir.Write("Dirs", R"({"DirectionData": [
        {"level": 0, "v_pos": {"x": 0, "y": 0}}, {"level": 1, "v_pos": {"x": 1, "y": 0}},
        {"level": 2, "v_pos": {"x": 2, "y": 0}}, {"level": 3, "v_pos": {"x": 3, "y": 0}}]})");
    TableDir::Load();
    EXPECT_EQ(DataMgr::directions.at(0), Cells({0}));
    EXPECT_EQ(DataMgr::directions.at(1), Cells({1}));
    // Cell 0 of the first range stays under its own key but is not handed on, so range 2 holds its
    // own cell and that of range 1.
    EXPECT_EQ(DataMgr::directions.at(2), Cells({2, 1}));
    EXPECT_EQ(DataMgr::directions.at(3), Cells({3, 2, 1}));
}

TEST(DataMgrShapes, LevelsKeepTheTableOrderEvenWhenNotSorted) {
    OrderedMap<int, std::vector<Vector2Int>> lists{{5, Cells({5})}, {2, Cells({2})}, {9, Cells({9})}};
    // With false the first list is handed on too. Earlier means earlier in the map, not a smaller
    // number: 2 takes over the cell of 5, and 9 takes 2 before 5 because 2 stands nearer.
    DataMgr::Accumulate(lists, false);
    EXPECT_EQ(lists.at(9), Cells({9, 2, 5}));
    EXPECT_EQ(lists.at(2), Cells({2, 5}));
}

// --- Rarity rolls ---

constexpr std::array<float, 5> kWeights = {10, 20, 40, 20, 10};

// The running sums of kWeights are 10, 30, 70, 90 and 100. For r = 30 the shop rule stops at the
// second sum, as 30 >= 30, while the artifact rule needs more than 30 and stops at the third, 70.
struct PickCase {
    float r;
    int shop;      // running sum >= r
    int artifact;  // running sum > r
};

class RarePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(RarePick, BoundariesOfTheRunningSum) {
    // The last argument selects the comparison: false accepts a running sum equal to r, true asks
    // for a larger one. The results differ just where r falls exactly on a sum.
    EXPECT_EQ(DataMgr::PickRare(kWeights, GetParam().r, false), GetParam().shop);
    EXPECT_EQ(DataMgr::PickRare(kWeights, GetParam().r, true), GetParam().artifact);
}

INSTANTIATE_TEST_SUITE_P(DataMgr, RarePick,
                         ::testing::Values(PickCase{0, 1, 1}, PickCase{10, 1, 2}, PickCase{29.99f, 2, 2},
                                           PickCase{30, 2, 3}, PickCase{70, 3, 4}, PickCase{99.9f, 5, 5},
                                           PickCase{100, 5, 1}));  // nothing above the total: rarity 1

TEST(DataMgrRolls, LuckMovesWeightTowardsTheMiddle) {
    const TableMap<int, int> rare = OrderedMap<int, int>{{1, 10}, {2, 20}, {3, 40}, {4, 20}, {5, 10}};
    const auto none = DataMgr::RareWeights(rare, 0);
    // The comparison is exact, so without luck the weights must come back unchanged, with no
    // rounding from a scaling step.
    EXPECT_EQ(none, kWeights);
    const auto lucky = DataMgr::RareWeights(rare, 10);
    // Luck 10 halves the outer weights, cuts 20 to two thirds and leaves the middle at 40. The
    // total falls from 100 to about 76.67, which lifts the middle's share from 40 to about 52
    // percent even though its weight stays the same.
    EXPECT_FLOAT_EQ(lucky[0], 5);
    EXPECT_NEAR(lucky[1], 13.333f, 1e-3);
    EXPECT_FLOAT_EQ(lucky[2], 40);
    EXPECT_NEAR(lucky[3], 13.333f, 1e-3);
    EXPECT_FLOAT_EQ(lucky[4], 5);
    // With r = 0 the shop rule is met by the first sum, as 0 >= 0. The artifact rule is met by
    // none and falls back to rarity 1, so an empty table gives 1 either way.
    EXPECT_EQ(DataMgr::PickRare({0, 0, 0, 0, 0}, 0, false), 1);
    EXPECT_EQ(DataMgr::PickRare({0, 0, 0, 0, 0}, 0, true), 1);
}

TEST(DataMgrRolls, RollsDrawEveryRarityWithWeightAndOnlyThose) {
    TableDir dir;
    dir.Write("Shops", R"({"ShopData": [{"id": "shop", "map_rare": {"1": 0, "2": 1, "3": 0, "4": 1, "5": 0}},
                                        {"id": "flat", "map_rare": {"1": 0, "2": 0, "3": 0, "4": 0, "5": 0}}]})");
    dir.Write("Rolls", R"({"RollData": [{"id": "roll", "map_rare": {"1": 1, "2": 0, "3": 0, "4": 0, "5": 1}}]})");
    TableDir::Load();
    // A fixed seed repeats the same draws in every run, so the counts below cannot fail by chance
    // from one run to the next.
    GameRandom::Init(12345);
    std::map<int, int> shop, artifact;
    for (int i = 0; i < 400; ++i) {
        ++shop[DataMgr::GetShopRare("shop")];
        ++artifact[DataMgr::GetArtifactRare("roll")];
    }
    EXPECT_EQ(shop.size(), 2u);
    // Two equal weights should give about 200 of 400 draws each. A bound of 100 checks that both
    // are drawn regularly without depending on the exact sequence.
    EXPECT_GT(shop[2], 100);
    EXPECT_GT(shop[4], 100);
    EXPECT_EQ(artifact.size(), 2u);
    EXPECT_GT(artifact[1], 100);
    EXPECT_GT(artifact[5], 100);
    EXPECT_EQ(DataMgr::GetShopRare("flat"), 1);

    // Luck shrinks the weights of rarities 2 and 4 but never gives weight to the empty ones.
    struct Lucky final : platform::Living, IBattle {
        float Luck() const override { return 30.0f; }
    } lucky;
    // GetShopRare takes no luck argument. The value reaches it through the bound battle, and lucky
    // stays alive until after the last roll.
    DataMgr::battle.Bind(lucky);
    // In this shop the odd rarities 1, 3 and 5 have weight 0, so the remainder tells a wrong
    // rarity from the two allowed ones, 2 and 4.
    for (int i = 0; i < 50; ++i) EXPECT_NE(DataMgr::GetShopRare("shop") % 2, 1);
}

TEST(DataMgrRolls, MissingRowLogsAndGivesRarityOne) {
    TableDir dir;
    // Loading an empty directory replaces the tables of earlier tests, so both lookups really find
    // no row.
    TableDir::Load();
    platform::Log::ClearHistory();
    EXPECT_EQ(DataMgr::GetShopRare("nowhere"), 1);
    EXPECT_EQ(DataMgr::GetArtifactRare("nowhere"), 1);
    EXPECT_TRUE(platform::Log::Contains("no ShopData:nowhere"));
}

// --- Text substitution ---

TEST(DataMgrText, EveryOccurrenceIsReplacedAndLaterRowsSeeEarlierResults) {
    TableDir dir;
    // The rows run in table order: {gold} first becomes 金币{unit}, and the following row then turns
    // that {unit} into 枚. The row with an empty id must be passed over, since an empty search text
    // matches at every position.
    dir.Write("Trans", R"({"TextTranData": [
        {"id": "{gold}", "string_name": "金币{unit}"}, {"id": "{unit}", "string_name": "枚"}, {"id": "", "string_name": "x"},
        {"id": "a", "string_name": "aa"}]})");
    TableDir::Load();
    EXPECT_EQ(DataMgr::GetTransText("得到{gold}，再得{gold}"), "得到金币枚，再得金币枚");
    EXPECT_EQ(DataMgr::GetTransText("banana"), "baanaanaa");  // replaced text is not scanned again
    EXPECT_EQ(DataMgr::GetTransText(""), "");
}

// --- Cards and artifacts during a battle ---

// A run at board level 1, the test answering the catalog's battle questions.
struct BattleCards : Catalog, platform::Living, IBattle {
    RunModel run;
    // These references are bound to lists inside run, so run has to be declared before them:
    // members are initialized in the order of their declaration.
    std::vector<RoleRecord>& roles = run.roles;
    std::vector<RoleRecord>& deleteRoles = run.deleteRoles;
    std::vector<SkillRecord>& treasures = run.treasures;
    std::vector<RoleRecord> onBoard;
    std::vector<SkillRecord> wallSkills;
    // true means the pause between waves, when cards may go onto the board at once. Tests set it
    // to false to act during a wave.
    bool none = true;
    int refreshes = 0, gold = 0, pay = 0;
    std::vector<std::string> calls;
    // The connections are members declared after the counters they write to and after run. They
    // are therefore destroyed first and cannot call into a fixture that is partly gone.
    platform::Connection refreshed = run.cardsChanged.Connect([this] { ++refreshes; });
    // gold takes the value last announced and does not add up, so a test sees the balance and not
    // the sum of the payments.
    platform::Connection paid = run.coinChanged.Connect([this](int coins) { gold = coins; });

    void SetUp() override {
        Catalog::SetUp();
        // Two cells at level 1 make a board for two heroes, which is the limit the full board test
        // runs into.
        dir.Write("Pos", R"({"PosData": [{"level": 1, "v_pos": {"x": 0, "y": 0}}, {"level": 1, "v_pos": {"x": 1, "y": 0}}]})");
        dir.Write("Skills", R"({"SkillData": [{"id": "art_1", "int_rare": 3}]})");
        // Catalog::SetUp has already loaded once, before the two tables above existed. This second
        // load brings them in along with the earlier ones.
        TableDir::Load();
        run.MakeCurrent();
        run.SetCoin(0);
        run.SetLevel(Camp::Blue, 1);
        DataMgr::battle.Bind(*this, *this);
    }

    bool IsNoneState() const override { return none; }
    bool IsOnBoard(const RoleData* r) const override {
        // Records are compared by address. Two knights built from the same row count as different
        // heroes.
        return std::any_of(onBoard.begin(), onBoard.end(), [r](const RoleRecord& o) { return o.get() == r; });
    }
    int BlueCount() const override { return static_cast<int>(onBoard.size()); }
    platform::Ref<platform::Living> PlaceHero(const RoleRecord& r) override {
        onBoard.push_back(r);
        calls.push_back("place " + r->id);
        // The battle stands in without real hero objects, so an empty reference is returned and
        // the call is recorded in onBoard and calls instead.
        return {};
    }
    void RemoveHero(const RoleRecord& r) override {
        // Erasing compares the shared pointers, so just this record leaves the board and another
        // card of the same role stays. A record that is not there changes nothing.
        std::erase(onBoard, r);
        calls.push_back("off " + r->id);
    }
    int RemovalPay() const override { return pay; }
    void CreateOnWall(const SkillRecord& s) override {
        wallSkills.push_back(s);
        calls.push_back("wall " + s->id);
    }
};

TEST_F(BattleCards, AddingBetweenWavesPlacesTheRoleThenTellsListenersInOrder) {
    const auto first = DataMgr::addCardCallback.Connect([this](const RoleRecord& r) { calls.push_back("first " + r->id); });
    auto second = DataMgr::addCardCallback.Connect([this](const RoleRecord& r) { calls.push_back("second " + r->id); });
    const auto knight = DataMgr::AddCard("knight");
    ASSERT_TRUE(knight);
    EXPECT_EQ(roles, std::vector<RoleRecord>{knight});
    // The hero is placed before any listener runs, so listeners already find it on the board. They
    // are then called in the order in which they connected.
    EXPECT_EQ(calls, (std::vector<std::string>{"place knight", "first knight", "second knight"}));
    EXPECT_EQ(refreshes, 1);

    none = false;  // during a wave the card waits for the next dealing
    second.Disconnect();
    calls.clear();
    DataMgr::AddCard("archer");
    EXPECT_EQ(calls, (std::vector<std::string>{"first archer"}));
    EXPECT_EQ(roles.size(), 2u);
}

TEST_F(BattleCards, AddHeroRefusesARecordOnTheBoardAndAFullBoard) {
    // The record comes straight from GetRoleData and not from AddCard, which would already have
    // placed it, so AddHero alone decides here.
    const auto knight = DataMgr::GetRoleData("knight", 1);
    DataMgr::AddHero(knight);
    EXPECT_EQ(onBoard.size(), 1u);
    DataMgr::AddHero(knight);  // the very same record is already there
    EXPECT_EQ(onBoard.size(), 1u);
    // GetRoleData builds a new record each time, so the check for a record already on the board
    // lets this second knight through.
    DataMgr::AddHero(DataMgr::GetRoleData("knight", 1));  // a second knight card fits
    DataMgr::AddHero(DataMgr::GetRoleData("mage", 1));    // two cells: full
    EXPECT_EQ(onBoard.size(), 2u);
}

TEST_F(BattleCards, RemovingPaysSendsTheRoleOffAndKeepsTheRecord) {
    const auto knight = DataMgr::AddCard("knight");
    // The pay is set after the card is added, so the coins that arrive can only come from the
    // removal: 0 + 3 = 3.
    pay = 3;
    DataMgr::RemoveCard(knight);
    EXPECT_EQ(gold, 3);
    EXPECT_TRUE(roles.empty());
    EXPECT_EQ(deleteRoles, std::vector<RoleRecord>{knight});
    EXPECT_TRUE(onBoard.empty());

    none = false;
    pay = 0;
    const auto mage = DataMgr::AddCard("mage");
    // During a wave AddCard does not place the role, so the test puts it on the board by hand to
    // have a hero that RemoveCard could send off.
    onBoard.push_back(mage);
    DataMgr::RemoveCard(mage);
    EXPECT_EQ(gold, 3);
    EXPECT_EQ(onBoard.size(), 1u);  // during a wave the hero stays until the pause
    EXPECT_EQ(deleteRoles.size(), 2u);
}

TEST_F(BattleCards, ReplaceKeepsOneEntry) {
    none = false;
    const auto oldRecord = DataMgr::AddCard("knight");
    const auto other = DataMgr::AddCard("archer");
    const auto newRecord = DataMgr::GetRoleData("mage", 1);
    DataMgr::ReplaceCard(oldRecord, newRecord);
    // The new record does not take over the old one's place. The old entry goes and the new one
    // joins at the end, so knight, archer becomes archer, mage.
    EXPECT_EQ(roles, (std::vector<RoleRecord>{other, newRecord}));
}

TEST_F(BattleCards, TreasuresJoinTheWallAndTellListeners) {
    std::vector<int> rares;
    auto heard = DataMgr::addTreasureCallback.Connect([&](const SkillRecord& s) { rares.push_back(s->int_rare); });
    DataMgr::AddTreasure("art_1");
    // An id without a row must stop before the lists, the wall and the listeners. All the counts
    // below show a single treasure.
    DataMgr::AddTreasure("art_missing");
    ASSERT_EQ(treasures.size(), 1u);
    // The lists hold shared pointers, so equality means the wall received the same records the run
    // keeps and not copies with equal values.
    EXPECT_EQ(wallSkills, treasures);
    EXPECT_EQ(rares, std::vector<int>{3});
    EXPECT_EQ(DataMgr::addTreasureCallback.listenerCount(), 1u);
    heard.Disconnect();
    EXPECT_EQ(DataMgr::addTreasureCallback.listenerCount(), 0u);
}

TEST_F(BattleCards, ListenerRemovedDuringACallIsNotCalled) {
    // Declared ahead of the first listener, which captures it by reference, and filled after that
    // one has connected. The disconnecting listener therefore runs before the one it removes.
    platform::Connection later;
    const auto first = DataMgr::addCardCallback.Connect([&](const RoleRecord&) { later.Disconnect(); });
    later = DataMgr::addCardCallback.Connect([&](const RoleRecord&) { calls.push_back("later"); });
    DataMgr::AddCard("knight");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "later"), 0);
}

TEST(DataMgrNoBattle, CardOperationsWithoutABattleDoNothingHarmful) {
    TableDir dir;
    // The level table is not written, so knight names a level row that is not loaded. The card
    // must still be built.
    dir.Write("Roles", kRoles);
    TableDir::Load();
    const auto knight = DataMgr::AddCard("knight");
    // The record is returned even though there is no battle to take it in, so callers cannot read
    // a valid pointer as proof that the card joined a run.
    EXPECT_TRUE(knight);
    DataMgr::RemoveCard(knight);
    DataMgr::ReplaceCard(knight, knight);
    EXPECT_FALSE(DataMgr::AddHero(knight));
}

}  // namespace
}  // namespace game::data::test
