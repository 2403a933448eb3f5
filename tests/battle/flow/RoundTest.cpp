// The attack phase with the shipped content: first strikes, the drop-out, rounds with no attack left,
// fills at the round start, and the wall's fall with its one continue.
#include <algorithm>

#include "data/profile/GameData.h"
#include "frame/ClassRegistry.h"
#include "platform/ui/Text.h"
#include "battle/flow/FlowFixture.h"
#include "roles/RoleStateIndex.h"
#include "skills/attack/Attack.h"
#include "skills/framework/SkillRegistry.h"

namespace wktest {
namespace {

using game::skill::BaseSkill;
using game::skill::ESkillTrigger;

// A first strike for builds that have no 先攻 of their own: parameter 1 uses per placement.
class TestFirstStrike : public BaseSkill {
    WK_CLASS_NAME(TestFirstStrike)

public:
    void Init() override { ReInit(); }
    void ReInit() override { intValue = ParamInt(1); }
    bool CanDeal() override { return BaseSkill::CanDeal() && intValue > 0; }
};

// A fill-in for builds that have no 补位 of their own.
class TestFill : public BaseSkill {
    WK_CLASS_NAME(TestFill)
};

void EnsureClass(const std::string& type, std::function<platform::Component*(platform::GameObject&)> add) {
    if (!game::ClassRegistry::Find("Game.Skill." + type)) game::ClassRegistry::Register("Game.Skill." + type, add);
}

game::data::SkillRecord SkillRecord(const std::string& type, const std::string& param1 = "") {
    auto record = std::make_shared<game::data::SkillData>();
    record->id = "test_" + type;
    record->string_name = type;
    record->string_type = type;
    record->tag_trigger = ESkillTrigger::All;
    if (!param1.empty()) {
        record->map_num.emplace();
        record->map_num->insert_or_assign(1, param1);
    }
    return record;
}

class RoundTest : public FlowTest {
protected:
    void BeforeScene() override {
        EnsureClass("先攻", [](platform::GameObject& o) { return o.AddComponent<TestFirstStrike>(); });
        EnsureClass("补位", [](platform::GameObject& o) { return o.AddComponent<TestFill>(); });
    }
    // The deck's records lose their attack: their roles cannot attack and drop out of the common attack.
    void DisarmDeck() {
        for (const auto& record : scene->roles) record->int_att = 0;
    }
    int RoleState(const game::Hero& hero) const {
        return hero.controller->IndexOf(hero.controller->curState.Get());
    }
    // Counts the attack sequences begun under each game state.
    void CountSequences() {
        onFrame = [this] {
            const std::string now = RoundState();
            if (now != _lastRound && now == "AttCountStart") ++sequences[GameState()];
            _lastRound = now;
        };
    }
    std::map<std::string, int> sequences;

private:
    std::string _lastRound;
};

TEST_F(RoundTest, FirstStrikesRepeatWhileUsesAreLeft) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    game::Hero* striker = mgr->blues.front().Get();
    BaseSkill* first = striker->skill->Create(SkillRecord("先攻", "2"));
    ASSERT_NE(first, nullptr);
    CountSequences();
    ASSERT_TRUE(PlayWave()) << Path();
    // Two uses: two first-strike sequences at the battle's start (each slime falls to one shot), none
    // at the round start, where no role holds a round first strike.
    EXPECT_EQ(sequences["BattleStart"], 2) << Path();
    EXPECT_EQ(sequences["RoundStart"], 0);
    EXPECT_EQ(first->intValue, 0);
    EXPECT_EQ(scene->curScene->id, "s1_1_2");
}

struct StrikeCase {
    const char* type;   // the first-strike class the striker holds
    const char* phase;  // the game state in which it attacks alone
};

class FirstStrikers : public RoundTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FirstStrikers, AttackAloneInTheirOpeningRounds) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    const platform::Ref<game::Hero> striker = mgr->blues.front();
    ASSERT_NE(striker->skill->Create(SkillRecord(GetParam().type, "1")), nullptr);
    bool strikerAttacked = false;
    std::string othersAttacking;
    onFrame = [&] {
        if (GameState() != GetParam().phase) return;
        for (const auto& ref : mgr->roles) {
            const game::skill::SkillController* skills = ref ? ref->skill.Get() : nullptr;
            if (!skills) continue;
            const auto& queue = skills->doList;
            if (std::find(queue.begin(), queue.end(), skills->attackSkill) == queue.end()) continue;  // not attacking
            if (ref == striker) strikerAttacked = true;
            else othersAttacking += ref->data->string_name + " ";
        }
    };
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_TRUE(strikerAttacked) << GetParam().type;
    EXPECT_EQ(othersAttacking, "") << GetParam().type;
}

INSTANTIATE_TEST_SUITE_P(Flow, FirstStrikers,
                         ::testing::Values(StrikeCase{"先攻", "BattleStart"}, StrikeCase{"回合先攻", "RoundStart"}));

TEST_F(RoundTest, WithoutFirstStrikesTheOpeningSequenceIsReleasedEmpty) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    CountSequences();
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_EQ(sequences["BattleStart"], 1);
    EXPECT_EQ(sequences["RoundStart"], 1);
    EXPECT_GE(sequences["CommonAtt"], 1);
}

TEST_F(RoundTest, RolesWithoutAttackDropOutOfTheCommonAttackOnly) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    game::data::RoleRecord weak = mgr->blues.front()->data;
    weak->int_att = 0;
    weak->int_health = 5;  // a shield does not keep a role without attack in the fight
    const platform::Ref<game::Hero> hero = mgr->blues.front();
    bool stayedThroughFirstStrikes = false;
    bool leftInCommonAttack = false;
    onFrame = [&] {
        if (!hero) return;
        if (GameState() == "RoundStart" && RoundState() == "AttStart")
            stayedThroughFirstStrikes = RoleState(*hero) != game::RoleState::GetOut;
        if (GameState() == "CommonAtt" && RoundState() == "AttStart" && RoleState(*hero) == game::RoleState::GetOut)
            leftInCommonAttack = true;
    };
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_TRUE(stayedThroughFirstStrikes);
    EXPECT_TRUE(leftInCommonAttack);
    // It walked off for this wave, but its card stays in the deck.
    EXPECT_TRUE(std::find(scene->roles.begin(), scene->roles.end(), weak) != scene->roles.end());
}

TEST_F(RoundTest, ARoundWithNoAttackLeftEndsTheBattleWithEnemiesAlive) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    DisarmDeck();
    for (const auto& enemy : mgr->reds)
        if (auto* attack = dynamic_cast<game::skill::攻击*>(enemy->skill->attackSkill.Get())) attack->SetCooldown(100);
    size_t aliveAtEnd = 0;
    onFrame = [&] {
        if (GameState() == "BattleEnd" && aliveAtEnd == 0)
            aliveAtEnd = std::count_if(mgr->reds.begin(), mgr->reds.end(), [](const auto& h) { return h && !h->isDead; });
    };
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_NE(Path().find("CommonAtt RoundEnd BattleEnd None"), std::string::npos) << Path();
    EXPECT_EQ(aliveAtEnd, 2u);
    EXPECT_EQ(mgr->wall->data->GetAttack(), 25);
    EXPECT_EQ(scene->curScene->id, "s1_1_2");
}

TEST_F(RoundTest, TheWallsFillInBringsTrainRolesAtTheRoundStart) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    ASSERT_NE(mgr->wall->skill->Create(SkillRecord("补位")), nullptr);
    game::data::RoleRecord recruit = game::data::DataMgr::GetRoleData("r_2_1_1", -1);
    ASSERT_TRUE(recruit);
    recruit->map_tag->insert_or_assign("9", "train");
    bool added = false;
    bool onBoardAtRound = false;
    onFrame = [&] {
        if (!added && GameState() == "CountStart") {
            scene->roles.push_back(recruit);  // joins the deck after the dealing
            added = true;
        }
        if (GameState() == "CommonAtt")
            onBoardAtRound = onBoardAtRound || std::any_of(mgr->blues.begin(), mgr->blues.end(),
                                                           [&](const auto& h) { return h && h->data == recruit; });
    };
    ASSERT_TRUE(PlayWave()) << Path();
    EXPECT_TRUE(onBoardAtRound);
}

TEST_F(RoundTest, AFullAreaGetsNoFillIn) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    // Cards bought between waves are placed at once, until the area is full.
    while (static_cast<int>(mgr->blues.size()) < game::Scene::GetMapCount())
        ASSERT_TRUE(game::data::DataMgr::AddCard("r_2_1_1"));
    game::data::RoleRecord recruit = game::data::DataMgr::GetRoleData("r_2_2_1", -1);
    recruit->map_tag->insert_or_assign("9", "train");
    scene->roles.push_back(recruit);
    const size_t before = mgr->blues.size();
    EXPECT_EQ(game::RoundStart::FillPlayer(), 0);
    EXPECT_EQ(mgr->blues.size(), before);
    // With one place free the same fill brings the recruit in.
    mgr->blues.front()->Delete();
    EXPECT_EQ(game::RoundStart::FillPlayer(), 1);
    EXPECT_TRUE(std::any_of(mgr->blues.begin(), mgr->blues.end(), [&](const auto& h) { return h && h->data == recruit; }));
}

TEST_F(RoundTest, TheWallsFallOffersOneContinueAndThenTheSameWave) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    DisarmDeck();
    mgr->wall->data->attackExtra = 1;  // one point of life: the first slime's blow fells it
    int answers = 0;
    int asked = -1;
    game::AndroidCall::host = [&](const std::string&, int kind) { asked = kind; };
    auto answer = [&] {
        if (asked < 0) return;
        const int kind = asked;
        asked = -1;
        ++answers;
        game::AndroidCall::GetMe()->Callback(std::to_string(kind) + "_reward");
    };
    int coinAtFall = -1;
    onFrame = [&] {
        if (scene->isOver && coinAtFall < 0) coinAtFall = bar->coin();
        answer();
    };
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return scene->isOver || answers > 0; }));
    EXPECT_TRUE(platform::Log::Contains("GameOver!!!"));
    ASSERT_TRUE(RunUntil([&] { return AtPause(); })) << Path();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(scene->IsRebirth());
    EXPECT_TRUE(game::GameMgr::GetMe()->GameData->isRebirth);
    EXPECT_FALSE(game::GameMgr::GetMe()->isPause);
    EXPECT_EQ(scene->curScene->id, "s1_1_1");  // the lost wave is played again
    EXPECT_EQ(scene->sceneCountText->text, "1/12");
    EXPECT_EQ(bar->coin(), coinAtFall + 100);
    EXPECT_GT(mgr->wall->data->GetAttack(), 0);
    EXPECT_EQ(mgr->reds.size(), 2u);
    EXPECT_EQ(scene->resultShown, -1);
    EXPECT_NE(Path().find("RoundEnd BattleEnd None"), std::string::npos) << Path();

    // The second fall in the same scene is a defeat.
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return scene->resultShown >= 0; })) << Path();
    EXPECT_EQ(scene->resultShown, 0);
    EXPECT_EQ(answers, 1);
}

TEST_F(RoundTest, AFailedAdvertIsADefeat) {
    ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
    DisarmDeck();
    mgr->wall->data->attackExtra = 1;
    bool asked = false;
    game::AndroidCall::host = [&](const std::string&, int) { asked = true; };
    onFrame = [&] {
        if (!asked) return;
        asked = false;
        game::AndroidCall::GetMe()->Callback("-1");
    };
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return scene->resultShown >= 0; })) << Path();
    EXPECT_EQ(scene->resultShown, 0);
    EXPECT_FALSE(scene->IsRebirth());
}

}  // namespace
}  // namespace wktest
