// Projectiles: flight, arrival, lost targets, and the hold on a dead shooter.
#include <gmock/gmock.h>

#include "platform/ObjectPool.h"
#include "roles/bullets/Bullet.h"
#include "roles/bullets/BulletTrail.h"
#include "roles/bullets/BulletMgr.h"
#include "roles/states/Death.h"
#include "roles/states/GetIn.h"
#include "roles/states/StateFixture.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"

using game::Bullet;
using game::Camp;
using game::Hero;
using game::Vector2Int;

namespace {

// Follows a projectile from Bullet::Create through Init and flight to its landing on a live, dying
// or deleted target. Stand puts heroes on the board, Shot builds the record and Fire launches it
// from the shooter's position; frames then run until BulletMgr reports that nothing is in flight.
// On landing the shot runs its callbacks, shows its damage and may knock out the target. Shots
// with a trail are also listed in the shooter's Death state, which keeps a dead shooter until that
// list is empty.
class BulletTest : public wktest::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Bullet::Create builds from these templates and returns null for an unknown kind, so they
        // are registered before a test fires.
        game::RegisterBulletTemplates();
        game::RoleViews::Install(*root);
        bullets = platform::GameObject::Create("BulletMgr", &root->transform())->AddComponent<game::BulletMgr>();
        settings->moveMode = true;  // heroes stand on their cells at once
    }

    Hero* Stand(const std::string& name, Camp camp, Vector2Int cell) {
        Hero* h = Make(name, camp, cell);
        // The target view goes in before the state change, because GetIn without a target drops
        // straight to Idle and the hero would not be placed on its cell.
        dynamic_cast<game::GetIn*>(h->controller->states[game::RoleState::GetIn].Get())
            ->SetTarget(game::RoleMgr::GetCellView(camp, cell));
        h->controller->NextState(true, game::RoleState::GetIn);
        RunUntil([&] { return StateOf(h) == "Idle"; });
        return h;
    }

    // The record's figures are multipliers: speed 1 flies at 10 units a second, so 1.5 gives 15
    // and 0.2 gives 2.
    static game::BulletRecord Shot(const std::string& kind, int damage, float speed = 1) {
        auto shot = std::make_shared<game::BulletData>();
        shot->path_image = "bullet_1";
        shot->float_speed = speed;
        shot->float_size = 1;
        shot->float_trail = 1;
        shot->string_color = "FF0000";
        shot->bullet = kind;
        shot->int_damage = damage;
        return shot;
    }

    Bullet* Fire(Hero* from, Hero* to, game::BulletRecord shot) {
        Bullet* b = Bullet::Create(shot->bullet);
        EXPECT_NE(b, nullptr);
        b->Init(from, to, shot);
        // The start position is set after Init and before the first frame, so a test can still
        // move the returned projectile elsewhere before it flies.
        b->transform().SetPosition(from->transform().position());
        return b;
    }

    static game::Death* DeathOf(Hero* h) { return h->controller->Get<game::Death>(); }

    game::BulletMgr* bullets = nullptr;
};

TEST_F(BulletTest, CreateNeedsAnExistingTemplateAndParentsToTheManager) {
    EXPECT_EQ(Bullet::Create("NoSuchKind"), nullptr);
    EXPECT_EQ(Bullet::Create(""), nullptr);
    Bullet* b = Bullet::Create("Bullet");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().parent(), &bullets->transform());
    // A projectile counts as in flight from its creation, even before Init has given it a target.
    EXPECT_FALSE(bullets->IsAllDead());
}

TEST_F(BulletTest, InitTakesTheSpritePathSpeedSizeAndTrail) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    auto shot = Shot("Arrow", 3, 1.5f);
    shot->float_size = 2;
    Bullet* b = Fire(a, e, shot);
    EXPECT_FLOAT_EQ(b->_speed, 15.0f);
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2.0f);
    EXPECT_EQ(Bullet::SpritePath(*shot), "Images/切图/货币/弓箭/bullet_1");
    // Arrow and Stone each have a folder of their own, while Bullet takes its image from the
    // parent folder.
    EXPECT_EQ(Bullet::SpritePath(*Shot("Stone", 1)), "Images/切图/货币/石头/bullet_1");
    EXPECT_EQ(Bullet::SpritePath(*Shot("Bullet", 1)), "Images/切图/货币/bullet_1");
    // Init itself enters the shot in the shooter's Death state, while the shooter is still alive.
    EXPECT_EQ(DeathOf(a)->bullets.size(), 1u);
}

TEST_F(BulletTest, ArrivalRunsTheActionsThenShowsTheDamageOnTheBar) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    std::vector<std::string> journal;
    auto shot = Shot("Bullet", 2);
    shot->curAttack = 1;
    shot->maxAttack = 3;
    shot->callbacks = {[&] { journal.push_back("first"); }, [&] { journal.push_back("second"); }};
    Fire(a, e, shot);
    // RunUntil gives -1 when its frame limit runs out, so the check for 0 or more also catches a
    // projectile that never lands.
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    EXPECT_THAT(journal, ::testing::ElementsAre("first", "second"));
    EXPECT_TRUE(e->hpBar->IsShown());
    // The bar shows curAttack over maxAttack from the record, here 1 of 3; the damage of 2 appears
    // in the tip instead.
    EXPECT_FLOAT_EQ(game::HpBar::Fill(e->hpBar->attackBar.Get()), 1.0f / 3.0f);
    ASSERT_FALSE(e->views->tips.empty());
    EXPECT_EQ(e->views->tips.front().msg, "<color=red>-2</color>");
}

TEST_F(BulletTest, AShotOfNoDamageRunsItsActionsButShowsNoNumberAndKnocksNothing) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    e->isDead = true;
    // Puts the target in its Death state before the shot exists, so that a knock would have
    // somewhere to register.
    e->OnDead(false);
    int ran = 0;
    auto shot = Shot("Bullet", 0);
    shot->callbacks = {[&] { ++ran; }};
    // Fired from close by: it lands before the fallen target's dying clip is over.
    Fire(a, e, shot)->transform().SetPosition(e->transform().position() + platform::Vec3{1, 0, 0});
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(e->views->tips.empty());
    EXPECT_EQ(DeathOf(e)->outDamage, 0);
    // Death::InitOut accepts a damage of 0 and would still set a direction, so a zero vector here
    // means the projectile never asked for a knock-out.
    EXPECT_EQ(DeathOf(e)->outDir, (platform::Vec3{}));
}

TEST_F(BulletTest, AFatalShotKillsOnArrivalAndKnocksTheTargetAlongTheFlight) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    // The flag alone does not change the state; the hero stands until the projectile arrives and
    // sends it into Death.
    e->isDead = true;  // the blow was fatal when it was prepared
    auto shot = Shot("Bullet", 5);
    Fire(a, e, shot);
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    EXPECT_EQ(StateOf(e), "Death");
    EXPECT_EQ(DeathOf(e)->outDamage, 5);
    // Damage 5 falls in the 3 to 8 band of Death::OutTable, which allows three bounces.
    EXPECT_EQ(DeathOf(e)->outCount, 3);
    EXPECT_GT(DeathOf(e)->outDir.y, 0.9f);  // the shot flew upward, onto the enemy board
}

TEST_F(BulletTest, ALostTargetRunsNothingAndTheProjectileLeavesTheArea) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    int ran = 0;
    auto shot = Shot("Bullet", 4);
    shot->callbacks = {[&] { ++ran; }};
    Bullet* b = Fire(a, e, shot);
    // A few frames of flight give the projectile a direction to keep once its target is gone.
    Frames(3);
    const platform::Vec3 dir = b->_dir;
    EXPECT_GT(dir.y, 0.9f);
    e->Delete();
    Frames(2);
    ASSERT_FALSE(bullets->IsAllDead());
    EXPECT_EQ(b->_dir, dir);  // flies on in its last direction
    // With nothing left to hit, the flight ends by leaving the area, which must happen within 200
    // frames. The callbacks stay unrun.
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }, 200), 0);
    EXPECT_EQ(ran, 0);
}

TEST_F(BulletTest, AProjectileThatNeverMovedHeadsForTheOriginWhenItsTargetIsGone) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    Bullet* b = Fire(a, e, Shot("Bullet", 1));
    b->transform().SetPosition({3, 4, 0});
    // Deleted before the first frame, so no direction towards the target was ever worked out.
    e->Delete();
    Frames(2);
    // From (3, 4) to the origin is (-3, -4), of length 5, which normalises to (-0.6, -0.8).
    EXPECT_NEAR(b->_dir.x, -0.6f, 1e-4);
    EXPECT_NEAR(b->_dir.y, -0.8f, 1e-4);
}

TEST_F(BulletTest, AProjectileSpawnedNextToItsTargetLandsOnItsFirstFrame) {
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    int ran = 0;
    auto shot = Shot("Bullet", 1);
    shot->callbacks = {[&] { ++ran; }};
    Bullet* b = Fire(a, e, shot);
    b->transform().SetPosition(e->transform().position() + platform::Vec3{0.3f, 0, 0});
    // The projectile is destroyed on landing, so its end is read through a Ref, which turns false;
    // the raw pointer must not be used after the frame.
    const platform::Ref<Bullet> ref(b);
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ref);
}

TEST_F(BulletTest, ADeadShooterStaysUntilItsLastProjectileHasLanded) {
    Hero* a = Stand("archer", Camp::Blue, {7, 3});
    Hero* e = Stand("orc", Camp::Red, {7, 10});
    Fire(a, e, Shot("Bullet", 1, 0.2f));  // 2 units a second: a long flight
    a->isDead = true;
    a->OnDead(false);
    const platform::Ref<Hero> shooter(a);
    Frames(60);  // well past the dying clip
    ASSERT_TRUE(shooter);
    // The dying clip is over and Death reports the hero as dead, yet the object remains because
    // its shot is still listed.
    EXPECT_TRUE(DeathOf(a)->IsDead());
    EXPECT_FALSE(bullets->IsAllDead());
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }, 1200), 0);
    // The shooter is removed in the frames after its list empties, not in the landing itself.
    Frames(2);
    EXPECT_FALSE(shooter);
}

TEST_F(BulletTest, AProjectileWithoutATrailDoesNotHoldItsShooter) {
    Hero* a = Stand("slinger", Camp::Blue, {7, 3});
    Hero* e = Stand("orc", Camp::Red, {7, 10});
    Fire(a, e, Shot("Stone", 1, 0.2f));
    // Without a trail the shot is not entered in the list, so the same distance and speed as in
    // the test above no longer delay the shooter's removal.
    EXPECT_TRUE(DeathOf(a)->bullets.empty());
    a->isDead = true;
    a->OnDead(false);
    const platform::Ref<Hero> shooter(a);
    Frames(60);
    EXPECT_FALSE(shooter);
    EXPECT_FALSE(bullets->IsAllDead());
}

TEST_F(BulletTest, AProjectileUsedAgainFromTheBattlesPoolFliesAsANewOne) {
    auto* pool = platform::GameObject::Create("Pool", &root->transform())->AddComponent<platform::ObjectPool>();
    Hero* a = Stand("archer", Camp::Blue, {7, 5});
    Hero* e = Stand("orc", Camp::Red, {7, 8});
    // Speed, size and trail all differ from the later shot, so a value left over from the first
    // flight would show up below.
    auto big = Shot("Bullet", 1, 2);
    big->float_size = 3;
    big->float_trail = 4;
    Bullet* first = Fire(a, e, big);
    ASSERT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    // With a pool present a landed projectile is retired under its template path instead of
    // destroyed, which is why the pointer can be compared afterwards.
    EXPECT_EQ(pool->RetiredCount(Bullet::TemplatePath("Bullet")), 1u);

    // One from the pool and one built anew, for the same shot: the same projectile.
    auto plain = Shot("Bullet", 1);
    plain->string_color = "00FF00";
    Bullet* again = Fire(a, e, plain);
    EXPECT_EQ(again, first);
    // The pool held one projectile and it is flying again, so this call has to build another.
    Bullet* fresh = Fire(a, e, plain);
    ASSERT_NE(fresh, again);
    for (Bullet* b : {again, fresh}) {
        SCOPED_TRACE(b == again ? "used again" : "new");
        EXPECT_FLOAT_EQ(b->_speed, 10.0f);
        EXPECT_FLOAT_EQ(b->transform().localScale.x, 1.0f);
        // The first landing set this flag; Init must clear it or the reused projectile would count
        // as landed.
        EXPECT_FALSE(b->_isDead);
        auto* trail = b->gameObject().GetComponentInChildren<game::BulletTrail>(true);
        ASSERT_NE(trail, nullptr);
        // The product is compared because the trail's visible length in seconds depends on both
        // factors.
        EXPECT_FLOAT_EQ(trail->time * trail->timeScale, 0.25f);
        EXPECT_EQ(trail->startColor, platform::Color::Rgb(0x00FF00));
    }
    // Just the two new shots: the first one left the list when it landed, and both of these must
    // do the same.
    EXPECT_EQ(DeathOf(a)->bullets.size(), 2u);
    EXPECT_GE(RunUntil([&] { return bullets->IsAllDead(); }), 0);
    EXPECT_EQ(DeathOf(a)->bullets.size(), 0u);
}

}  // namespace
