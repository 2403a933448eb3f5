// 寻宝: finds of the run's new cards and artifacts, paid out between battles.
#include <gmock/gmock.h>

#include "ArtifactFixture.h"
#include "skills/artifact/TreasureHunt.h"

using game::Camp;
using game::TipType;

namespace {

using wktest::ArtifactTest;

class TreasureHuntTest : public ArtifactTest {
protected:
    // An artifact of rarity `rare` joins the run.
    static void Artifact(int rare) {
        auto record = std::make_shared<game::data::SkillData>();
        record->id = "ab_x";
        record->int_rare = rare;
        game::data::DataMgr::AddTreasure(record);
    }
    // What a role got from the hunt: its permanent coin plus attack bonus.
    static int Gained(const game::Hero* hero) { return hero->data->coin + hero->data->attackExtra; }
};

// Three finds during a battle wait; the fourth, between battles, pays 8 / 2 = 4 grants of 2 to every miner.
TEST_F(TreasureHuntTest, FindsOfABattleArePaidAtTheNextFindBetweenBattles) {
    game::Wall* wall = MakeWall(Camp::Blue);
    game::Hero* miners[] = {MakeRole(Camp::Blue), MakeRole(Camp::Blue)};
    for (game::Hero* m : miners) m->data->string_name = "miner";
    game::Hero* farmer = MakeRole(Camp::Blue);
    farmer->data->string_name = "farmer";
    auto* hunt = Give<game::skill::寻宝>(wall, "寻宝", {"2", "3", "miner"});
    ASSERT_NE(hunt, nullptr);

    Artifact(3);
    game::data::DataMgr::AddCard("crown");  // rarity 5
    Artifact(4);
    Artifact(2);  // below rarity 3: no find
    game::data::DataMgr::AddCard("sheep");  // rarity 1: no find
    EXPECT_EQ(hunt->intValue, 6);
    for (game::Hero* m : miners) EXPECT_EQ(Gained(m), 0) << "nothing is paid during a battle";

    betweenBattles = true;
    game::data::DataMgr::AddCard("gem");  // rarity 3
    EXPECT_EQ(hunt->intValue, 0);
    for (game::Hero* m : miners) EXPECT_EQ(Gained(m), 8);
    EXPECT_EQ(Gained(farmer), 0);
    const size_t grants = TipsOf(TipType::Coin).size() + TipsOf(TipType::Attack).size();
    EXPECT_EQ(grants, 8u);
    for (const auto& t : tips) EXPECT_EQ(t.text, "2");
}

TEST_F(TreasureHuntTest, NothingWaitingPaysNothing) {
    game::Wall* wall = MakeWall(Camp::Blue);
    game::Hero* miner = MakeRole(Camp::Blue);
    miner->data->string_name = "miner";
    auto* hunt = Give<game::skill::寻宝>(wall, "寻宝", {"2", "3", "miner"});
    betweenBattles = true;
    Artifact(1);
    hunt->End();
    EXPECT_EQ(Gained(miner), 0);
    EXPECT_TRUE(tips.empty());
}

TEST_F(TreasureHuntTest, AnEnemysHuntDoesNotListen) {
    MakeWall(Camp::Blue);
    game::Wall* boss = MakeWall(Camp::Red);
    auto* hunt = Give<game::skill::寻宝>(boss, "寻宝", {"2", "1", "miner"});
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(game::data::DataMgr::addCardCallback.listenerCount(), 0u);
    Artifact(5);
    EXPECT_EQ(hunt->intValue, 0);
}

TEST_F(TreasureHuntTest, StopsListeningWhenDeletedOrDestroyed) {
    auto& cardsHeard = game::data::DataMgr::addCardCallback;
    auto& treasuresHeard = game::data::DataMgr::addTreasureCallback;
    game::Wall* wall = MakeWall(Camp::Blue);
    auto* first = Give<game::skill::寻宝>(wall, "寻宝", {"1", "1", "x"});
    Give<game::skill::寻宝>(wall, "寻宝", {"1", "1", "x"});
    EXPECT_EQ(cardsHeard.listenerCount(), 2u);
    EXPECT_EQ(treasuresHeard.listenerCount(), 2u);
    first->Delete();
    EXPECT_EQ(cardsHeard.listenerCount(), 1u);
    EXPECT_EQ(treasuresHeard.listenerCount(), 1u);
    platform::GameObject::Destroy(&wall->gameObject());
    Frames(1);
    EXPECT_EQ(cardsHeard.listenerCount(), 0u);
    EXPECT_EQ(treasuresHeard.listenerCount(), 0u);
    Artifact(5);  // nobody left to tell
}

}  // namespace
