// The attack and hit pipeline: damage, critical multipliers, tiers, reductions, bearers, sacrifices,
// readiness and cooldowns, and damage applied at the attack but shown on arrival.
#include <gmock/gmock.h>

#include "roles/Wall.h"
#include "roles/bullets/BulletMgr.h"
#include "roles/states/StateFixture.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"
#include "skills/attack/Attack.h"
#include "skills/attack/Hit.h"
#include "skills/attack/HitPlugs.h"
#include "skills/framework/SkillController.h"

using game::Camp;
using game::Hero;
using game::Vector2Int;
using game::skill::BaseSkill;
using game::skill::攻击;
using game::skill::牺牲;

namespace {

// Stand-ins for the skills the pipeline asks; each is placed on a role under the class name it answers to.
class Multiplier : public BaseSkill {
public:
    float factor = 1;
    // Scales the running float in place, so several multipliers compound before the attack turns
    // the result into an integer.
    void Deal(float& value) override { value *= factor; }
};
// Lowers the damage by a fixed amount when allowed to. Its return value tells the pipeline whether
// it applied, and that decides whether weaker reductions still get their turn.
class Reduction : public BaseSkill {
public:
    int by = 1;
    bool apply = true;
    int asked = 0;
    bool DealDamage(int& damage, Hero*) override {
        // Counted before the decision, so a test can tell a reduction that was skipped (0) from
        // one that was asked and refused (1).
        ++asked;
        if (apply) damage -= by;
        return apply;
    }
};
// Accepts each hit offered by returning true and only adds up the damage. It leaves its own role's
// record alone, so a test sees exactly what was diverted from the target.
class Bearer : public BaseSkill, public game::skill::IBearHit {
public:
    int took = 0;
    bool DealHit(int damage, game::ShowCallbacks&, Hero*, Hero*) override {
        took += damage;
        return true;
    }
};
class Able : public BaseSkill {
public:
    bool able = true;
    // The switch can only forbid: with able set, the base class conditions still have to hold.
    bool CanDeal() override { return able && BaseSkill::CanDeal(); }
};

class AttackTest : public wktest::StateTest {
protected:
    // The base set-up comes first because the root object and the settings used below belong to
    // it.
    void SetUp() override {
        StateTest::SetUp();
        game::RegisterBulletTemplates();
        game::RoleViews::Install(*root);
        bullets = platform::GameObject::Create("BulletMgr", &root->transform())->AddComponent<game::BulletMgr>();
        settings->moveMode = true;
        // One row per tier, with ids bullet_1 to bullet_6, the ids that GetBulletId is expected to
        // return. Without these rows a shot would find no bullet data.
        for (int tier = 1; tier <= 6; ++tier) {
            auto row = std::make_shared<game::data::BulletData>();
            row->id = "bullet_" + std::to_string(tier);
            row->path_image = row->id;
            row->float_speed = static_cast<float>(tier);
            row->float_size = 1;
            row->float_trail = 1;
            game::data::DataMgr::bullets.push_back(row);
        }
    }

    // Places a role on the board with its record filled in. Attack is also what a hit wears down:
    // a role of attack 3 struck for 5 ends at -2 and is dead. The attack passed here is therefore
    // both the role's damage and its life.
    Hero* Role(const std::string& name, Camp camp, Vector2Int cell, int att, int health = 0,
               const std::string& tag = "soldier") {
        auto d = Record(name, tag, att);
        d->int_health = health;
        d->string_bullet = "Bullet";
        Hero* h = Hero::Create(d, camp, cell);
        EXPECT_NE(h, nullptr);
        // The role is moved onto its cell's view when there is one, so projectiles start and land
        // at the right places.
        if (game::CellView* view = game::RoleMgr::GetCellView(camp, cell)) h->SetPosition(view->transform().position());
        return h;
    }

    // Builds a wall by hand, since it is not made through Hero::Create. The life goes in as the
    // record's attack, the value hits are taken from. Role and controller must point at each other
    // before the hit skill is created, and the manager must know the wall before a red role can
    // target it.
    game::Wall* MakeWall(int life) {
        auto* object = platform::GameObject::Create("Wall", &root->transform());
        auto* wall = object->AddComponent<game::Wall>();
        auto* skills = object->AddComponent<game::skill::SkillController>();
        skills->role = wall;
        wall->skill = skills;
        wall->camp = Camp::Blue;
        wall->data = Record("wall", "building", life);
        skills->hitSkill = skills->Create(game::skill::SkillController::MakeRecord("城墙被击", game::skill::ESkillTrigger::All));
        mgr->wall = wall;
        return wall;
    }

    // Puts a stand-in skill on a role under the class name of the skill it plays.
    template <class T>
    T* Give(Hero* h, const std::string& className) {
        auto* object = platform::GameObject::Create(className, &h->skill->transform());
        T* s = object->AddComponent<T>();
        s->role = h;
        h->skill->skills.emplace_back(s);
        return s;
    }

    // Gives null if the role's attack skill is of another class; the tests use the result
    // unchecked, so call it only for roles that have a normal attack.
    static 攻击* AttackOf(Hero* h) { return dynamic_cast<攻击*>(h->skill->attackSkill.Get()); }

    game::BulletMgr* bullets = nullptr;
};

TEST_F(AttackTest, BulletTierFollowsPowersOfThree) {
    // The rows sit on both sides of each threshold: 26 is still tier 3 and 27 is tier 4. Zero and
    // negative damage stay in tier 1, and tier 6 has no upper end.
    const std::pair<int, int> rows[] = {{-5, 1}, {0, 1}, {2, 1}, {3, 2}, {8, 2}, {9, 3}, {26, 3},
                                        {27, 4}, {80, 4}, {81, 5}, {242, 5}, {243, 6}, {100000, 6}};
    for (auto [damage, tier] : rows) {
        EXPECT_EQ(攻击::BulletTier(damage), tier) << damage;
        EXPECT_EQ(攻击::GetBulletId(damage)->id, "bullet_" + std::to_string(tier)) << damage;
    }
    // Each shot owns its copy of the row.
    EXPECT_NE(攻击::GetBulletId(3).get(), 攻击::GetBulletId(3).get());
}

TEST_F(AttackTest, CriticalMultipliersScaleTheAttackAndTruncate) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 7);
    Hero* e = Role("e", Camp::Red, {7, 8}, 50);
    EXPECT_EQ(AttackOf(a)->GetDamageAttack(e), 7);
    Give<Multiplier>(a, "概率暴击")->factor = 1.5f;
    EXPECT_EQ(AttackOf(a)->GetDamageAttack(e), 10);
    Give<Multiplier>(a, "角落暴击")->factor = 2.0f;
    // 7 * 1.5 * 2 = 21. Truncating after the first multiplier would give 10 * 2 = 20, so this
    // checks that the fraction is dropped once, at the end.
    EXPECT_EQ(AttackOf(a)->GetDamageAttack(e), 21);
}

TEST_F(AttackTest, DamageIsAppliedAtTheAttackAndShownWhenTheProjectileLands) {
    Hero* a = Role("a", Camp::Blue, {7, 3}, 5);
    Hero* e = Role("e", Camp::Red, {7, 10}, 3);
    攻击* attack = AttackOf(a);
    ASSERT_TRUE(attack->StartDeal(0));
    EXPECT_EQ(attack->target.Get(), e);
    EXPECT_EQ(e->data->GetAttack(), -2);
    EXPECT_TRUE(e->isDead);
    ASSERT_TRUE(attack->bulletData());
    EXPECT_EQ(attack->bulletData()->int_damage, 5);
    // Damage 5 lies between 3 and 8, hence tier 2.
    EXPECT_EQ(attack->bulletData()->id, "bullet_2");
    // The shot carries the target's attack as it stood after the hit, 3 - 5 = -2, so the later
    // display does not have to read the live record.
    EXPECT_EQ(attack->bulletData()->curAttack, -2);
    EXPECT_EQ(attack->bulletData()->bullet, "Bullet");
    EXPECT_NE(StateOf(e), "Death");  // nothing shown yet
    EXPECT_TRUE(e->views->tips.empty());

    Frames(2);  // the show queue launches the projectile
    EXPECT_FALSE(bullets->IsAllDead());
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    EXPECT_EQ(StateOf(e), "Death");
}

TEST_F(AttackTest, TheStrongestReductionSkipsTheOthersWhichOtherwiseApplyInTurn) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 6);
    Hero* e = Role("e", Camp::Red, {7, 8}, 20);
    auto* r1 = Give<Reduction>(e, "减伤");
    auto* r2 = Give<Reduction>(e, "减伤2");
    auto* r3 = Give<Reduction>(e, "减伤3");
    r3->by = 3;
    AttackOf(a)->Attack(e);
    // 20 - (6 - 3) = 17: only the strongest reduction counted.
    EXPECT_EQ(e->data->GetAttack(), 17);
    // Neither counter can go below zero, so a sum of 0 proves that both were skipped.
    EXPECT_EQ(r1->asked + r2->asked, 0);
    // Once the strongest one refuses, the pipeline falls back to the other two, each taking its
    // own 1 off the damage.
    r3->apply = false;
    auto shot = AttackOf(a)->Attack(e);
    EXPECT_EQ(e->data->GetAttack(), 13);  // 6 - 1 - 1
    EXPECT_EQ(r1->asked, 1);
    EXPECT_EQ(r2->asked, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->int_damage, 4);
    EXPECT_EQ(shot->callbacks.size(), 2u);  // the two reductions' displays
}

TEST_F(AttackTest, AnAllysBearerTakesTheHitAndNothingFlies) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 6);
    Hero* e = Role("e", Camp::Red, {7, 8}, 10);
    Hero* guard = Role("guard", Camp::Red, {6, 8}, 10);
    auto* bearer = Give<Bearer>(guard, "承伤");
    // Used here only as a probe: its counter shows whether the original target's own skills were
    // still consulted after the bearer took the hit.
    auto* thorns = Give<Reduction>(e, "反伤");
    EXPECT_EQ(AttackOf(a)->Attack(e), nullptr);
    EXPECT_EQ(bearer->took, 6);
    EXPECT_EQ(e->data->GetAttack(), 10);
    EXPECT_EQ(thorns->asked, 0);
}

TEST_F(AttackTest, NoDamageIsBorneWithoutAProjectile) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 6);
    Hero* e = Role("e", Camp::Red, {7, 8}, 10);
    // Replaces the normal damage calculation, so the attack reaches the hit with 0 even though the
    // role's attack is 6.
    AttackOf(a)->damageFunc = [](Hero*) { return 0; };
    EXPECT_EQ(AttackOf(a)->Attack(e), nullptr);
    EXPECT_EQ(e->data->GetAttack(), 10);
}

TEST_F(AttackTest, EachSacrificeSavesTheWallOnceThenTheWallFalls) {
    game::Wall* wall = MakeWall(5);
    Hero* first = Role("first", Camp::Blue, {6, 5}, 1);
    Hero* second = Role("second", Camp::Blue, {8, 5}, 1);
    auto* s1 = dynamic_cast<牺牲*>(first->skill->Create(game::skill::SkillController::MakeRecord("牺牲", game::skill::ESkillTrigger::All)));
    auto* s2 = dynamic_cast<牺牲*>(second->skill->Create(game::skill::SkillController::MakeRecord("牺牲", game::skill::ESkillTrigger::All)));
    ASSERT_TRUE(s1 && s2);
    Hero* orc = Role("orc", Camp::Red, {7, 8}, 100);
    AttackOf(orc)->Attack(wall);
    EXPECT_FALSE(wall->isDead);
    EXPECT_EQ(s1->might, 1);
    // One hit uses up one sacrifice. The second stays at 0 until the next hit finds the first
    // already spent.
    EXPECT_EQ(s2->might, 0);
    AttackOf(orc)->Attack(wall);
    EXPECT_FALSE(wall->isDead);
    EXPECT_EQ(s2->might, 1);
    AttackOf(orc)->Attack(wall);
    EXPECT_TRUE(wall->isDead);

    // A spent sacrifice costs its role at the end of the battle.
    s1->BattleEnd();
    EXPECT_TRUE(first->isDead);
}

TEST_F(AttackTest, ARedRoleAttacksThePlayersWall) {
    game::Wall* wall = MakeWall(20);
    Hero* orc = Role("orc", Camp::Red, {7, 8}, 4);
    ASSERT_TRUE(AttackOf(orc)->StartDeal(0));
    // No blue role is on the board, so the wall is the only thing the orc can aim at.
    EXPECT_EQ(AttackOf(orc)->target.Get(), wall);
    EXPECT_EQ(wall->data->GetAttack(), 16);
}

TEST_F(AttackTest, ANeutralRoleAttacksOnlyWhileItsWildnessCanAct) {
    // 野性 itself, or 狼群, a kind of 野性.
    int row = 5;
    for (const char* wildness : {"野性", "狼群"}) {
        // Each pass puts its wolf on a new row, because the wolf of the pass before still stands
        // on its cell.
        Hero* n = Role("wolf", Camp::Blue, {7, row++}, 4, 0, "neutral");
        EXPECT_FALSE(AttackOf(n)->CanDeal()) << wildness;
        auto* wild = Give<Able>(n, wildness);
        EXPECT_TRUE(AttackOf(n)->CanDeal()) << wildness;
        wild->able = false;
        EXPECT_FALSE(AttackOf(n)->CanDeal()) << wildness;
    }
}

TEST_F(AttackTest, ARoleWithoutAttackCannotAttack) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 0);
    EXPECT_FALSE(AttackOf(a)->CanDeal());
}

TEST_F(AttackTest, ACooldownOfTwoSkipsOneRoundAndFiresInTheNext) {
    Hero* a = Role("a", Camp::Blue, {7, 5}, 3);
    攻击* attack = AttackOf(a);
    attack->SetCooldown(2);
    std::vector<bool> fired;
    for (int round = 0; round < 3; ++round) {
        // A negative argument counts the cooldown down: 2 becomes 1 (blocked), then 0 (ready), and
        // further steps leave it at 0.
        attack->SetCooldown(-1);  // each round in which the role may attack
        fired.push_back(attack->CanDeal());
    }
    EXPECT_THAT(fired, ::testing::ElementsAre(false, true, true));
    attack->SetCooldown(-5);
    EXPECT_EQ(attack->Cooldown(), 0);
}

TEST_F(AttackTest, AKillFiresTheAttackersKillSkill) {
    // Counts how often the pipeline calls it through IDealSkill, the interface it has to implement
    // to be found as a kill skill.
    struct Kill : BaseSkill, game::skill::IDealSkill {
        int kills = 0;
        void DealSkill() override { ++kills; }
    };
    Hero* a = Role("a", Camp::Blue, {7, 5}, 9);
    Hero* e = Role("e", Camp::Red, {7, 8}, 3);
    auto* kill = Give<Kill>(a, "击杀");
    auto shot = AttackOf(a)->Attack(e);
    // 3 - 9 is below zero, so the kill is known inside Attack and the skill fires at once. Its
    // display waits on the shot as the single callback checked below.
    EXPECT_EQ(kill->kills, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->callbacks.size(), 1u);
}

}  // namespace
