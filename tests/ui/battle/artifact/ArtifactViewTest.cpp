// The artifact offer: its pools and draws, the steering artifacts, re-rolls and takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "data/run/RunModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skills/framework/SkillRegistry.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/artifact/ArtifactItem.h"
#include "ui/battle/artifact/ArtifactView.h"
#include "ui/battle/artifact/TreasureMgr.h"
#include "ui/battle/cards/BattlePanelTest.h"

// Artifact classes of these tests only: they do nothing but exist on the wall.
namespace game::skill {
class 测试宝物甲 : public BaseSkill {
    WK_SKILL(测试宝物甲)
};
class 测试宝物乙 : public BaseSkill {
    WK_SKILL(测试宝物乙)
};
class 测试宝物丙 : public BaseSkill {
    WK_SKILL(测试宝物丙)
};
class 测试宝物丁 : public BaseSkill {
    WK_SKILL(测试宝物丁)
};
class 测试宝物戊 : public BaseSkill {
    WK_SKILL(测试宝物戊)
};
class 测试宝物己 : public BaseSkill {
    WK_SKILL(测试宝物己)
};
WK_REGISTER_SKILL(测试宝物甲);
WK_REGISTER_SKILL(测试宝物乙);
WK_REGISTER_SKILL(测试宝物丙);
WK_REGISTER_SKILL(测试宝物丁);
WK_REGISTER_SKILL(测试宝物戊);
WK_REGISTER_SKILL(测试宝物己);
}  // namespace game::skill

namespace wktest {
namespace {

using game::data::SkillRecord;

// Spelled exactly like the classes registered above, because a skill record names its class as
// text in string_type. AddArtifacts indexes this list with at(), so first + count must not exceed
// six or the call throws.
const std::vector<std::string> Classes = {"测试宝物甲", "测试宝物乙", "测试宝物丙",
                                          "测试宝物丁", "测试宝物戊", "测试宝物己"};

// Starts from the battle's first pause with empty role and skill tables, so a catalog holds just
// what a test puts there. The rarity drawn is fixed by one roll row, which leaves the choice
// within a pool as the part a test cannot predict. BattlePanelTest restores the role, skill and
// roll tables afterwards.
class ArtifactViewTest : public BattlePanelTest {
protected:
    // The base SetUp has to run first: it saves the tables that are emptied below, and TearDown
    // writes those copies back.
    void SetUp() override {
        BattlePanelTest::SetUp();
        view = bar->artifact.Get();
        ASSERT_NE(view, nullptr);
        game::data::DataMgr::rolesMap = {};
        game::data::DataMgr::skills.clear();
        SetWave("t_roll");
        SetRoll(2);
    }
    // The current wave, with `roll` as its artifact roll.
    void SetWave(const std::string& roll) {
        // Works on a copy, so the wave record the scene was using keeps its own artifact roll.
        auto wave = std::make_shared<game::data::SceneData>(*scene->curScene);
        wave->string_artifact = roll;
        scene->curScene = wave;
    }
    // The roll "t_roll" draws rarity `rare` only.
    static void SetRoll(int rare) {
        // The id must match the one SetUp passes to SetWave. The whole roll table is replaced, so
        // a later SetRoll in a test overrides the one from SetUp instead of adding to it.
        auto row = std::make_shared<game::data::RollData>();
        row->id = "t_roll";
        row->map_rare.emplace();
        // Gives all the weight to one rarity: SetRoll(2) yields weights 0, 100, 0, 0, 0 for
        // rarities 1 to 5. A value outside 1 to 5 would leave every weight at 0.
        for (int r = 1; r <= 5; ++r) (*row->map_rare)[r] = r == rare ? 100 : 0;
        game::data::DataMgr::rolls = {row};
    }
    // Artifacts of rarity `rare`, one per test class from `first` on.
    static std::vector<SkillRecord> AddArtifacts(int rare, int count, int first = 0) {
        std::vector<SkillRecord> out;
        for (int i = 0; i < count; ++i) {
            const std::string& type = Classes.at(static_cast<size_t>(first + i));
            // The id carries rarity and class index, which keeps records of several calls apart:
            // AddArtifacts(3, 3, 3) makes ab_t3_3, ab_t3_4 and ab_t3_5 with the last three
            // classes.
            auto s = Skill("ab_t" + std::to_string(rare) + "_" + std::to_string(first + i), type, rare);
            game::data::DataMgr::skills.push_back(s);
            out.push_back(s);
        }
        return out;
    }
    // The records behind the cards, in card order, so index 0 belongs to Items().front(). It is a
    // snapshot: after a re-roll or a take it has to be read again.
    std::vector<SkillRecord> Offered() const {
        std::vector<SkillRecord> out;
        for (game::ArtifactItem* item : view->Items()) out.push_back(item->_data);
        return out;
    }

    game::ArtifactView* view = nullptr;
};

// Five records minus the carried class leave four candidates for three cards. The offer is rebuilt
// thirty times, since a single draw could miss a repeat or the carried class by luck.
TEST_F(ArtifactViewTest, NeverRepeatsNorOffersACarriedArtifact) {
    const auto pool = AddArtifacts(2, 5);
    GiveWall(Classes[0], 0, 2);  // the wall already carries the first class
    for (int i = 0; i < 30; ++i) {
        view->Init(1);
        const auto offered = Offered();
        ASSERT_EQ(offered.size(), 3u);
        // Compares records by address, so two cards sharing one record shrink the set below three.
        std::set<const game::data::SkillData*> distinct;
        for (const auto& s : offered) {
            distinct.insert(s.get());
            EXPECT_NE(s->string_type, Classes[0]);
        }
        EXPECT_EQ(distinct.size(), 3u);
    }
    // The first card is selected and described.
    game::ArtifactItem* first = view->_curData.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, view->Items().front());
    EXPECT_TRUE(first->select->gameObject().activeSelf());
    EXPECT_EQ(view->desName->text, first->_data->string_name);
    EXPECT_EQ(view->des->text, first->_data->string_des2);
    // A tap on another card moves the selection.
    game::ArtifactItem* second = view->Items().at(1);
    second->OnPointerClick({});
    EXPECT_FALSE(first->select->gameObject().activeSelf());
    EXPECT_TRUE(second->select->gameObject().activeSelf());
    EXPECT_EQ(view->desName->text, second->_data->string_name);
}

// Pools() is static and works from the catalog, the role table and the deck as they are at the
// call, so it is called again after the deck changes.
TEST_F(ArtifactViewTest, PoolsLeaveOutTheSummonWhileTheDeckHasTheBraveAndTakeRoleArtifacts) {
    auto summon = Skill("ab_t_summon", Classes[0], 2);
    // Skill() sets the display name to the id; the rule under test goes by this name, so it is
    // overwritten. The same holds for the brave's name below.
    summon->string_name = "召唤勇者";
    game::data::DataMgr::skills.push_back(summon);
    auto roleArtifact = Skill("t_brought", Classes[1], 3);  // no "ab_": only a role brings it
    game::data::DataMgr::skills.push_back(roleArtifact);
    auto bringer = Role("bringer", 1);
    bringer->string_artifact = "t_brought";
    // The same role is listed twice on purpose: its artifact then enters the rarity 3 pool twice,
    // which makes the pool size 2.
    game::data::DataMgr::rolesMap[1] = {bringer, bringer};

    auto pools = game::ArtifactView::Pools();
    ASSERT_NE(pools.Get(2), nullptr);
    EXPECT_EQ(pools.Get(2)->size(), 1u);
    ASSERT_NE(pools.Get(3), nullptr);
    EXPECT_EQ(pools.Get(3)->size(), 2u);  // listed once per role that brings it

    auto brave = Role("brave", 1);
    brave->string_name = "勇者";
    scene->roles.push_back(brave);
    pools = game::ArtifactView::Pools();
    // A rarity whose last artifact is left out has no pool at all, so callers get null and not an
    // empty list.
    EXPECT_EQ(pools.Get(2), nullptr);
}

// The roll stays at rarity 3 throughout. With 更多神器 on the wall the offer comes from rarity 2, and
// its intValue counts the extra takes: 1 allows one take that offers again, and at 0 the next take
// ends the offer.
TEST_F(ArtifactViewTest, MoreArtifactsLowersTheRarityAndEveryTakeOffersAgain) {
    AddArtifacts(2, 3, 0);
    AddArtifacts(3, 3, 3);
    SetRoll(3);
    view->Init(1);
    for (const auto& s : Offered()) EXPECT_EQ(s->int_rare, 3);

    game::skill::BaseSkill* more = GiveWall("更多神器", 1, 4);
    // Opens the panel, so that the later checks on activeSelf can tell a panel kept open from one
    // that was closed by the last take.
    bar->OnArtifact();
    view->Init(1);
    auto offered = Offered();
    ASSERT_EQ(offered.size(), 3u);
    for (const auto& s : offered) EXPECT_EQ(s->int_rare, 2);

    // A take while takes are left: the artifact joins the wall and a new offer is built.
    const SkillRecord first = offered[0];
    view->Items().front()->button->onClick.Invoke();
    EXPECT_EQ(more->intValue, 0);
    EXPECT_NE(std::find(scene->treasures.begin(), scene->treasures.end(), first), scene->treasures.end());
    EXPECT_TRUE(game::ArtifactView::GetHero(first->string_type));
    EXPECT_TRUE(view->gameObject().activeSelf());
    offered = Offered();
    EXPECT_EQ(offered.size(), 2u);  // the pool of rarity 2 lost the artifact the wall now carries
    for (const auto& s : offered) EXPECT_NE(s->string_type, first->string_type);

    // The last take: the offer is spent and the bar switches to the shop.
    const SkillRecord second = offered[0];
    view->Items().front()->button->onClick.Invoke();
    EXPECT_TRUE(game::ArtifactView::GetHero(second->string_type));
    EXPECT_TRUE(view->Items().empty());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(bar->shop->gameObject().activeSelf());
    EXPECT_FALSE(bar->artifactButton->gameObject().activeSelf());
}

// Lowering by one stops at the lowest rarity: a roll of 1 still draws from rarity 1, and its three
// records fill three cards.
TEST_F(ArtifactViewTest, RarityOneStaysOneUnderMoreArtifacts) {
    AddArtifacts(1, 3);
    SetRoll(1);
    GiveWall("更多神器", 0, 4);
    view->Init(1);
    EXPECT_EQ(Offered().size(), 3u);
}

TEST_F(ArtifactViewTest, ReRollButtonNeedsAFreeReRollOrTheArtifactMerchant) {
    AddArtifacts(2, 6);
    view->Init(1);
    EXPECT_FALSE(view->buttonObj->activeSelf());
    // Starts at 0 to show that owning 免费神器 is not enough; its intValue is the number of free
    // re-rolls left.
    game::skill::BaseSkill* free = GiveWall("免费神器", 0, 5);
    // The wall and intValue are changed by hand here, so Refresh has to be called before the
    // button reflects them.
    view->Refresh();
    EXPECT_FALSE(view->buttonObj->activeSelf());  // no free re-roll left

    free->intValue = 1;
    view->Refresh();
    EXPECT_TRUE(view->buttonObj->activeSelf());
    EXPECT_EQ(view->flushText->text, "免费");
    // With no coins at all, the re-roll can succeed only by spending the free one.
    game::data::RunModel::Current()->SetCoin(0);
    ASSERT_TRUE(view->OnFlush());
    EXPECT_EQ(free->intValue, 0);
    EXPECT_EQ(bar->coin(), 0);
    EXPECT_EQ(Offered().size(), 3u);
    EXPECT_FALSE(view->buttonObj->activeSelf());

    // This class makes the button available with intValue 0, unlike the free re-roll, and the
    // label changes from 免费 to the price.
    GiveWall("神器刷新", 0, 2);
    view->Refresh();
    EXPECT_TRUE(view->buttonObj->activeSelf());
    EXPECT_EQ(view->flushText->text, std::to_string(view->刷新价格));
}

TEST_F(ArtifactViewTest, PaidReRollShortOfCoinsKeepsTheOffer) {
    AddArtifacts(2, 6);
    GiveWall("神器刷新", 0, 2);
    view->Init(1);
    // A copy of the card pointers. They are compared by address only, as the cards may be gone
    // after the second re-roll.
    const auto before = view->Items();
    const int price = view->FlushPrice();
    // The price must be positive, otherwise price - 1 would not be a purse that falls just short.
    ASSERT_GT(price, 0);
    game::data::RunModel::Current()->SetCoin(price - 1);
    EXPECT_FALSE(view->OnFlush());
    EXPECT_TRUE(NoCoinTipShown());
    EXPECT_TRUE(platform::Log::Contains("<color=red>no coin</color>"));
    EXPECT_EQ(bar->coin(), price - 1);
    EXPECT_EQ(view->Items(), before);

    // The refused attempt must not have changed the price: price + 2 coins leave exactly 2.
    game::data::RunModel::Current()->SetCoin(price + 2);
    EXPECT_TRUE(view->OnFlush());
    EXPECT_EQ(bar->coin(), 2);
    EXPECT_EQ(view->goldText->text, "2");
    EXPECT_EQ(view->Items().size(), 3u);
    for (game::ArtifactItem* item : view->Items())
        EXPECT_EQ(std::find(before.begin(), before.end(), item), before.end());
}

struct ExhaustCase {
    const char* name;
    int rollRare;                      // the rarity every draw gives
    std::map<int, int> artifacts;      // rarity -> artifacts in the catalog
    // Cards expected on the panel, fewer than three when the pools run out.
    size_t cards;
    // A log line that Init must write on the way, which tells apart cases that could end with the
    // same number of cards.
    const char* logged;
};

class ArtifactExhaustTest : public ArtifactViewTest, public ::testing::WithParamInterface<ExhaustCase> {};

TEST_P(ArtifactExhaustTest, ExhaustedPoolsGiveFewerCards) {
    const ExhaustCase& c = GetParam();
    int first = 0;
    // Moves first on by each count, so different rarities get different classes. All counts of one
    // case together must stay within the six test classes.
    for (const auto& [rare, count] : c.artifacts) {
        AddArtifacts(rare, count, first);
        first += count;
    }
    SetRoll(c.rollRare);
    // Drops earlier lines, so that the expected message has to come from this Init.
    platform::Log::ClearHistory();
    view->Init(1);
    EXPECT_EQ(Offered().size(), c.cards);
    EXPECT_TRUE(platform::Log::Contains(c.logged)) << c.logged;
}

// TwoLeft asks for three cards from two records, so the draw that finds none left logs its rarity.
// The two fallback cases roll 5 while the catalog holds a lower rarity alone, and the cards come
// from there. The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtifactExhaustTest,
    ::testing::Values(ExhaustCase{"TwoLeft", 2, {{2, 2}}, 2, "<color=red>no card:2</color>"},
                      ExhaustCase{"NoneAtAll", 2, {}, 0, "<color=red>no 2</color>"},
                      // No pool for the drawn rarity: the fallback counter names the pool to try.
                      ExhaustCase{"FallbackToRarityOne", 5, {{1, 1}}, 1, "<color=red>no 5</color>"},
                      ExhaustCase{"FallbackWalksUp", 5, {{3, 3}}, 3, "<color=red>no card:2</color>"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ArtifactViewTest, AWaveWithoutAnArtifactRollLeavesThePanelEmpty) {
    AddArtifacts(2, 6);
    // Builds a real offer first, so the empty panel later shows that the new wave removed the old
    // cards.
    view->Init(1);
    ASSERT_FALSE(view->Items().empty());
    bar->Clear();
    EXPECT_TRUE(bar->artifactButton->gameObject().activeSelf());

    SetWave("");
    // 神器刷新 would normally show the re-roll button; here it stays hidden because there is no offer
    // to re-roll.
    GiveWall("神器刷新", 0, 2);
    bar->OnStart(true);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_TRUE(view->Items().empty());
    EXPECT_FALSE(view->buttonObj->activeSelf());
    bar->Clear();
    EXPECT_FALSE(bar->artifactButton->gameObject().activeSelf());
}

TEST_F(ArtifactViewTest, ABossWaveOpensTheOfferBuiltForTheNewWave) {
    AddArtifacts(2, 6);
    // Leaves a count from an earlier wave. OnStart must set it back to 1 and build the offer
    // itself, as this test never calls Init.
    view->_flushNum = 3;
    bar->OnStart(true);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_FALSE(bar->shop->gameObject().activeSelf());
    EXPECT_EQ(view->_flushNum, 1);
    EXPECT_EQ(Offered().size(), 3u);
    EXPECT_TRUE(bar->IsSelect());
}

TEST_F(ArtifactViewTest, TreasureKeeperTimesTheSkillsSetInTheScene) {
    game::TreasureMgr* keeper = game::TreasureMgr::GetMe();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->treasures.empty());  // the wall's artifacts are timed by the wall
    game::skill::BaseSkill* s = GiveWall(Classes[0], 0);
    // Added by hand, because giving the wall a skill does not enter it in the keeper's list.
    keeper->treasures.push_back(s);
    // The keeper's list still holds the entry after this, so the frames below run over a skill
    // that is gone.
    platform::GameObject::Destroy(&s->gameObject());
    Frames(2);  // a destroyed skill is skipped
    EXPECT_TRUE(keeper->Loop(1.0f / 60));
}

}  // namespace
}  // namespace wktest
