// The shop and the level-up button of the bottom bar in a running battle scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/flow/FlowFixture.h"
#include "data/run/RunModel.h"
#include "board/BoardShapes.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "roles/Hero.h"
#include "skills/framework/BaseSkill.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/ShopView.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace wktest {
namespace {

using game::data::RoleRecord;

class ShopViewTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shop is looked up once the battle has come to its pause; before that the tests have
        // nothing stable to work on.
        ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
        shop = bar->shop.Get();
        ASSERT_NE(shop, nullptr);
        // These catalogs are static and some tests replace or extend them, so copies are kept here
        // and put back in TearDown.
        savedPool = game::data::DataMgr::rolesMap;
        savedMaps = game::data::DataMgr::mapLevels;
        savedShops = game::data::DataMgr::shops;
        // A fresh profile has no deck: the battle's pool is filled here and the shop rolled again.
        auto& pool = game::data::DataMgr::rolesMap;
        pool = {};
        for (const char* id : {"r_1_1_1", "r_1_2_1", "r_2_1_1", "r_2_2_1", "r_1_3_1", "r_2_3_1", "r_1_4_1"}) {
            RoleRecord r = game::data::DataMgr::GetRoleData(id, 1);
            ASSERT_NE(r, nullptr) << id;
            // Filed under the rarity the record itself carries, since a roll first draws a rarity
            // and then looks in that list.
            pool[r->int_rare].push_back(r);
        }
        shop->Init(1);
    }
    void TearDown() override {
        game::data::DataMgr::rolesMap = savedPool;
        game::data::DataMgr::mapLevels = savedMaps;
        game::data::DataMgr::shops = savedShops;
        FlowTest::TearDown();
    }

    // A skill of the player's wall carrying a record of class `type` (the shop finds its artifacts by class).
    game::skill::BaseSkill* GiveWall(const std::string& type, int intValue, const std::string& param1 = "") {
        // An empty param1 leaves map_num unset, as for an artifact without parameters; otherwise
        // the text goes under key 1.
        auto record = std::make_shared<game::data::SkillData>();
        record->string_type = type;
        if (!param1.empty()) {
            record->map_num.emplace();
            (*record->map_num)[1] = param1;
        }
        game::skill::SkillController* skills = mgr->wall->skill.Get();
        auto* object = platform::GameObject::Create(type, &skills->gameObject().transform());
        auto* s = object->AddComponent<game::skill::BaseSkill>();
        s->data = record;
        s->role = skills->role;  // the wall's artifacts count only while they can act for the wall
        s->intValue = intValue;
        // The shop finds the artifact through this list, but prices already on display stay as
        // they are, so tests call Refresh afterwards. The returned skill lets them watch intValue
        // being used up.
        skills->skills.push_back(s);
        return s;
    }
    // Whether a "not enough coins" tip is up.
    static bool NoCoinTipShown() {
        platform::Transform* root = game::UiMgr::Root();
        if (!root) return false;
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            // An object marked for destruction can still be among the children, and a tip on its
            // way out must not count as shown.
            if (child.IsDestroying()) continue;
            if (const platform::Text* t = game::FirstText(child); t && t->text == game::NoCoinTip) return true;
        }
        return false;
    }
    // Skips entries whose item is gone. The pointers fit the current roll, so tests fetch them
    // again after anything that rolls the row.
    std::vector<game::ShopItem*> Offers() const {
        std::vector<game::ShopItem*> out;
        for (const auto& ref : shop->items)
            if (game::ShopItem* item = ref.Get()) out.push_back(item);
        return out;
    }
    static RoleRecord Role(const std::string& id, int rare) {
        // Relies on GetRoleData giving a separate record for each call; with a shared one, making
        // a second role would rename the first.
        auto r = game::data::DataMgr::GetRoleData("r_1_1_1", 1);
        r->id = id;
        r->string_name = id;
        r->int_rare = rare;
        return r;
    }

    game::ShopView* shop = nullptr;
    game::data::OrderedMap<int, std::vector<RoleRecord>> savedPool;
    game::data::CatalogList<game::data::MapData> savedMaps;
    game::data::CatalogList<game::data::ShopData> savedShops;
};

TEST_F(ShopViewTest, OpensAtThePauseWithOffersFromThePool) {
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_TRUE(bar->IsSelect());
    const auto offers = Offers();
    ASSERT_FALSE(offers.empty());
    EXPECT_LE(static_cast<int>(offers.size()), shop->显示个数);
    for (game::ShopItem* item : offers) {
        // The offer must be the very record from the pool's list for its rarity, compared by
        // pointer and not by id.
        const auto& list = game::data::DataMgr::rolesMap[item->_data->int_rare];
        EXPECT_NE(std::find(list.begin(), list.end(), item->_data), list.end()) << item->_data->id;
    }
}

TEST_F(ShopViewTest, RefreshCostsTheSamePriceEveryTime) {
    // Two refreshes at 5 take 12 to 7 and then to 2; the third cannot be paid and leaves the 2
    // coins alone.
    game::data::RunModel::Current()->SetCoin(12);
    EXPECT_TRUE(shop->OnFlush());
    EXPECT_EQ(bar->coin(), 7);
    EXPECT_TRUE(shop->OnFlush());
    EXPECT_EQ(bar->coin(), 2);
    EXPECT_FALSE(shop->OnFlush());
    EXPECT_EQ(bar->coin(), 2);
    EXPECT_TRUE(NoCoinTipShown());
}

TEST_F(ShopViewTest, RefreshSurchargeAndFreeRefresh) {
    // The parameter "2" is added to the refresh price of 5, so 7 is shown and 12 coins drop to 5.
    GiveWall("商店刷新", 0, "2");
    shop->Refresh();
    EXPECT_EQ(shop->flushText->text, "7");
    game::data::RunModel::Current()->SetCoin(12);
    EXPECT_TRUE(shop->OnFlush());
    EXPECT_EQ(bar->coin(), 5);

    // intValue 1 stands for one free use. It covers the surcharge as well, and once it is spent
    // the price goes back to 7, because the first artifact is still on the wall.
    game::skill::BaseSkill* free = GiveWall("免费刷新", 1);
    shop->Refresh();
    EXPECT_EQ(shop->flushText->text, "免费");
    EXPECT_TRUE(shop->OnFlush());
    EXPECT_EQ(bar->coin(), 5);
    EXPECT_EQ(free->intValue, 0);
    EXPECT_EQ(shop->flushText->text, "7");
}

TEST_F(ShopViewTest, BuyingPaysAddsTheCardAndRollsAgain) {
    auto offers = Offers();
    ASSERT_FALSE(offers.empty());
    game::ShopItem* item = offers[0];
    // Id and price are noted before the purchase, which takes the item out of the row.
    const std::string id = item->_data->id;
    const int price = item->_data->int_cost;
    const size_t cards = scene->roles.size();
    // Three coins more than the price, so the remainder shows that exactly the price was taken.
    game::data::RunModel::Current()->SetCoin(price + 3);
    ASSERT_TRUE(item->Buy());
    EXPECT_EQ(bar->coin(), 3);
    ASSERT_EQ(scene->roles.size(), cards + 1);
    EXPECT_EQ(scene->roles.back()->id, id);
    EXPECT_NE(scene->roles.back(), item->_data);  // a new record, not the pool's
    EXPECT_TRUE(scene->isNotStartBuy);
    EXPECT_FALSE(bar->shopSelect->activeSelf());
    // The bought item has to leave the list within Buy itself; no frame has run yet.
    EXPECT_EQ(std::find(shop->items.begin(), shop->items.end(), platform::Ref<game::ShopItem>(item)),
              shop->items.end());
}

// A double tap on a price buys one card: the second tap reaches the bought offer (the row rolls at the
// frame's end) or, a frame later, an offer of the new roll while the card is still being placed; once the
// card stands on the board a tap buys again.
TEST_F(ShopViewTest, ADoubleTapOnAPriceBuysOneCard) {
    auto offers = Offers();
    ASSERT_FALSE(offers.empty());
    // Plenty of coins, so that a refused tap cannot be put down to a lack of money.
    game::data::RunModel::Current()->SetCoin(100);
    const size_t cards = scene->roles.size();
    game::ShopItem* first = offers[0];
    first->button->onClick.Invoke();
    first->button->onClick.Invoke();
    EXPECT_EQ(scene->roles.size(), cards + 1);
    Frames(1);
    auto rolled = Offers();
    ASSERT_FALSE(rolled.empty());
    EXPECT_EQ(std::find(rolled.begin(), rolled.end(), first), rolled.end());
    const int coins = bar->coin();
    // This offer is new and affordable; it is refused because the bought card is still being
    // placed, and no coins are taken.
    rolled[0]->button->onClick.Invoke();
    EXPECT_EQ(scene->roles.size(), cards + 1) << "the second tap bought an offer never seen";
    EXPECT_EQ(bar->coin(), coins);
    // Once the roles are idle the placement is over. The offers are then fetched again for the tap
    // that must succeed.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsRolesAllIdle(); }));
    Offers().at(0)->button->onClick.Invoke();
    EXPECT_EQ(scene->roles.size(), cards + 2);
}

TEST_F(ShopViewTest, BuyingWithoutTheCoinsChangesNothing) {
    auto offers = Offers();
    ASSERT_FALSE(offers.empty());
    game::ShopItem* item = offers[0];
    ASSERT_GT(item->_data->int_cost, 0);
    // One coin short is the tightest case. The check above makes sure the offer costs something,
    // since nothing could be short for a price of 0.
    game::data::RunModel::Current()->SetCoin(item->_data->int_cost - 1);
    const size_t cards = scene->roles.size();
    EXPECT_FALSE(item->Buy());
    EXPECT_EQ(bar->coin(), item->_data->int_cost - 1);
    EXPECT_EQ(scene->roles.size(), cards);
    EXPECT_TRUE(NoCoinTipShown());
}

TEST_F(ShopViewTest, FreePurchaseIsUsedOnceThenPricesShowAgain) {
    game::skill::BaseSkill* free = GiveWall("免费购买", 1);
    shop->Refresh();
    for (game::ShopItem* item : Offers()) EXPECT_EQ(item->text->text, "免费");
    // With no coins at all, the purchase can succeed only through the free use, and the balance
    // staying at 0 shows nothing was charged.
    game::data::RunModel::Current()->SetCoin(0);
    ASSERT_TRUE(Offers().at(0)->Buy());
    EXPECT_EQ(free->intValue, 0);
    EXPECT_EQ(bar->coin(), 0);
    for (game::ShopItem* item : Offers()) EXPECT_EQ(item->text->text, std::to_string(item->_data->int_cost));
}

TEST_F(ShopViewTest, WaveRowServesOnlyTheWavesFirstRoll) {
    auto& pool = game::data::DataMgr::rolesMap;
    pool = {};
    // Three records for each of two rarities: enough to fill the row of three from one rarity, so
    // the rarities on offer tell which shop row was used.
    pool[1] = {Role("low1", 1), Role("low2", 1), Role("low3", 1)};
    pool[5] = {Role("top1", 5), Role("top2", 5), Role("top3", 5)};
    auto shopRow = [](const std::string& id, int rare) {
        auto row = std::make_shared<game::data::ShopData>();
        row->id = id;
        row->map_rare.emplace();
        (*row->map_rare)[rare] = 100;
        return row;
    };
    game::data::DataMgr::shops.push_back(shopRow("h13_wave", 5));
    game::data::DataMgr::shops.push_back(shopRow("h13_board", 1));
    // The catalog's record is copied and the copy swapped into the list. Changing it in place
    // would also change what savedMaps points to, and TearDown could not undo that.
    auto level = std::make_shared<game::data::MapData>(*game::data::DataMgr::GetMapData(1));
    level->string_shop = "h13_board";
    std::replace(game::data::DataMgr::mapLevels.begin(), game::data::DataMgr::mapLevels.end(),
                 game::data::DataMgr::GetMapData(1), std::shared_ptr<const game::data::MapData>(level));
    auto wave = std::make_shared<game::data::SceneData>(*scene->curScene);
    wave->string_shop = "h13_wave";
    scene->curScene = wave;
    // Makes the next Init count as the wave's first roll. That roll uses the wave's row and sets
    // the flag, so the one after it falls back to the level's row.
    scene->isNotFirstBuyRound = false;

    auto rarities = [&] {
        std::vector<int> out;
        for (game::ShopItem* item : Offers()) out.push_back(item->_data->int_rare);
        return out;
    };
    shop->Init(1);
    EXPECT_TRUE(scene->isNotFirstBuyRound);
    EXPECT_EQ(rarities(), (std::vector<int>{5, 5, 5}));
    shop->Init(-1);
    EXPECT_EQ(rarities(), (std::vector<int>{1, 1, 1}));
}

TEST_F(ShopViewTest, AUniqueHeroBoughtOrDeadIsNeverOfferedAgain) {
    auto& pool = game::data::DataMgr::rolesMap;
    const RoleRecord hero = pool[3].at(0);
    // Guards the choice above: the test makes sense only while the first record of rarity 3 is
    // this hero.
    ASSERT_EQ(hero->id, "r_1_4_1");
    const auto heroOffered = [&] {
        const auto offers = Offers();
        return std::any_of(offers.begin(), offers.end(), [&](game::ShopItem* i) { return i->_data == hero; });
    };
    // A separate record of the same hero, not the pool's own, so the shop has to recognise it by
    // what it holds and not by pointer.
    scene->graveyards.push_back(game::data::DataMgr::GetRoleData("r_1_4_1", 1));  // bought once, then died
    // One roll could miss the hero by chance; thirty make a wrong offer very likely to show.
    for (int i = 0; i < 30; ++i) {
        shop->Init(-1);
        ASSERT_FALSE(heroOffered());
    }
}

TEST_F(ShopViewTest, LockedShopKeepsItsOffersAndTheNextRollUnlocks) {
    // Kept as pointers, so the later comparison shows that the same items stayed and not merely
    // that an equal row was rolled.
    const auto before = Offers();
    shop->toggle->SetIsOn(true);
    EXPECT_TRUE(shop->IsLocked());
    for (game::ShopItem* item : before) EXPECT_TRUE(item->lock->activeSelf());
    bar->OnStart(false);  // a new wave leaves a locked row alone
    EXPECT_EQ(Offers(), before);
    // Init rolls even though the row is locked and releases the lock, unlike the start of a wave
    // above.
    shop->Init(-1);
    EXPECT_FALSE(shop->IsLocked());
}

TEST_F(ShopViewTest, LevelUpPaysAndStopsAtFive) {
    ASSERT_EQ(bar->GetMapLevel(game::Camp::Blue), 1);
    auto map = game::data::DataMgr::GetMapData(1);
    ASSERT_TRUE(map && map->price > 0);
    // The record of the current level holds the price of leaving it; one coin less must refuse and
    // leave the level at 1.
    game::data::RunModel::Current()->SetCoin(map->price - 1);
    EXPECT_FALSE(bar->OnLevelUp());
    EXPECT_TRUE(NoCoinTipShown());
    EXPECT_EQ(bar->GetMapLevel(game::Camp::Blue), 1);

    bar->SetMapLevel(game::Camp::Blue, 4);
    game::data::RunModel::Current()->SetCoin(10000);
    // Read from level 4's record, since that is the level being left when the button is pressed.
    const int price4 = game::data::DataMgr::GetMapData(4)->price;
    ASSERT_TRUE(bar->OnLevelUp());
    EXPECT_EQ(bar->coin(), 10000 - price4);
    EXPECT_EQ(bar->GetMapLevel(game::Camp::Blue), 5);
    EXPECT_FALSE(bar->levelButton->activeSelf());
    // There are still coins enough, so it is the top level that refuses here. AddLevel below,
    // which bypasses the button, has to stop at 5 as well.
    EXPECT_FALSE(bar->OnLevelUp());
    bar->AddLevel();
    EXPECT_EQ(bar->GetMapLevel(game::Camp::Blue), 5);
}

TEST_F(ShopViewTest, LevelUpTakesOverNeutralRolesOnTheNewCells) {
    // Looks for a cell that level 2 has and level 1 lacks, which is where a neutral role gets
    // taken over. The -1 marks that none was found.
    game::Vector2Int cell{-1, -1};
    for (const auto& c : game::data::DataMgr::maps[2])
        if (!game::BoardShapes::Contains(1, c)) {
            cell = c;
            break;
        }
    ASSERT_NE(cell.x, -1);
    const RoleRecord record = Role("wanderer", 1);
    // A neutral role's record belongs in outRoles; the takeover has to move it from there to the
    // player's roles, besides changing the hero's camp.
    scene->outRoles.push_back(record);
    game::Hero* hero = game::Hero::Create(record, game::Camp::Neutral, cell);
    ASSERT_NE(hero, nullptr);
    game::data::RunModel::Current()->SetCoin(10000);
    ASSERT_TRUE(bar->OnLevelUp());
    EXPECT_EQ(hero->camp, game::Camp::Blue);
    EXPECT_NE(std::find(mgr->blues.begin(), mgr->blues.end(), platform::Ref<game::Hero>(hero)), mgr->blues.end());
    EXPECT_NE(std::find(scene->roles.begin(), scene->roles.end(), record), scene->roles.end());
    EXPECT_EQ(std::find(scene->outRoles.begin(), scene->outRoles.end(), record), scene->outRoles.end());
}

}  // namespace
}  // namespace wktest
