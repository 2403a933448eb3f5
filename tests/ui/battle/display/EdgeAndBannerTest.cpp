// The screen-edge boxes, the phase banner and the wave icons of the battle screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/Hero.h"
#include "roles/RoleStateIndex.h"
#include "roles/states/Death.h"
#include "ui/battle/display/DisplayFixture.h"
#include "ui/battle/display/TurnView.h"
#include "ui/battle/display/WallBox.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace wktest {
namespace {

using game::WallBox;
using platform::Vec3;

// Checks how knocked-out roles bounce off the screen-edge boxes, how long the phase banner stays
// up and which icon a wave shows. The edge tests first put an enemy into its Death state, then
// mostly call a box's trigger methods directly. That state holds the flight direction, the bounces
// used and whether the role is inside a box, so an exit must come before the next counted bounce.
// The banner is started through the scene's own callback, and the wave icons are built from their
// prefab with waves made in the test.
TEST(WallBoxReflect, TheBoxShapeChoosesTheMirroredAxis) {
    struct Case {
        Vec3 scale, dir, expected;
    };
    const std::vector<Case> cases = {
        {{12, 1, 1}, {1, 0.5f, 0}, {1, -0.5f, 0}},   // a horizontal edge turns dy
        {{1, 22, 1}, {1, 0.5f, 0}, {-1, 0.5f, 0}},   // a vertical edge turns dx
        {{12, 22, 1}, {1, 0.5f, 0}, {1, -0.5f, 0}},  // wide wins
        {{1, 1, 1}, {1, -0.5f, 0}, {1, 0.5f, 0}},    // a small box sends the role upwards
        {{1, 1, 1}, {1, 0.5f, 0}, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 out = WallBox::Reflect(c.dir, c.scale);
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
        EXPECT_FLOAT_EQ(out.z, c.expected.z);
    }
}

// Adds helpers to the running battle that find an edge box, knock an enemy out and reach the parts
// of it that a box works on.
class EdgeTest : public DisplayTest {
protected:
    // Looks the box up by name under the Edges object. A missing parent, child or component gives
    // null, so the first edge test checks all four names.
    WallBox* Box(const char* name) {
        platform::GameObject* edges = platform::GameObject::Find("Edges");
        if (!edges) return nullptr;
        platform::Transform* t = edges->transform().Find(name);
        return t ? t->gameObject().GetComponent<WallBox>() : nullptr;
    }
    // An enemy of the board, killed and knocked away along `dir` with `damage`.
    game::Hero* KnockOut(Vec3 dir, int damage) {
        // Takes the first enemy that can move. OnDead must come before InitOut, because the
        // direction and damage go to the Death state that OnDead brings in. Null means that no
        // enemy could move.
        for (const auto& ref : mgr->reds)
            if (game::Hero* hero = ref.Get(); hero && hero->CanMove()) {
                hero->OnDead(false);
                if (auto* d = DeathOf(hero)) d->InitOut(dir, damage);
                return hero;
            }
        return nullptr;
    }
    // Gives null both for a missing role and for one in another state, so it also serves to check
    // that a role was not knocked out.
    static game::Death* DeathOf(game::Hero* hero) {
        return hero ? dynamic_cast<game::Death*>(hero->controller->curState.Get()) : nullptr;
    }
    // The role must exist and have a box collider, as the result is dereferenced without a check.
    // Callers that loop over frames fetch the role again first.
    static platform::Collider2D& ColliderOf(game::Hero* hero) {
        return *hero->gameObject().GetComponent<platform::BoxCollider2D>();
    }
};

TEST_F(EdgeTest, TheFightSceneHasFourEdgeBoxesAndOneOnTheWallSide) {
    for (const char* name : {"Top", "Wall", "Left", "Right"}) {
        WallBox* box = Box(name);
        ASSERT_NE(box, nullptr) << name;
        auto* collider = box->gameObject().GetComponent<platform::BoxCollider2D>();
        ASSERT_NE(collider, nullptr) << name;
        // As triggers the boxes report contact without pushing the role, and the bounce comes from
        // turning its flight direction.
        EXPECT_TRUE(collider->isTrigger) << name;
    }
    EXPECT_LT(Box("Wall")->transform().position().y, 0);  // the player's wall is at the bottom
}

TEST_F(EdgeTest, EachSideBounceUsesOneBounceButTheWallSideIsFree) {
    game::Hero* hero = KnockOut({1, 0.5f, 0}, 5);
    game::Death* death = DeathOf(hero);
    ASSERT_NE(death, nullptr);
    // Damage 5 allows three bounces. outCount is the allowance and outCountTimer counts the
    // bounces used.
    ASSERT_EQ(death->outCount, 3);
    WallBox* right = Box("Right");
    WallBox* wall = Box("Wall");
    // The direction goes from (1, 0.5) to (-1, 0.5) here, and the wall side below turns it to (-1,
    // -0.5).
    right->OnTriggerEnter2D(ColliderOf(hero));
    EXPECT_FLOAT_EQ(death->outDir.x, -1);
    EXPECT_FLOAT_EQ(death->outDir.y, 0.5f);
    EXPECT_EQ(death->outCountTimer, 1);
    EXPECT_TRUE(death->isEnter);
    // The inside flag belongs to the role's state and not to the box, so it is cleared before the
    // role touches the wall side.
    right->OnTriggerExit2D(ColliderOf(hero));
    EXPECT_FALSE(death->isEnter);

    wall->OnTriggerEnter2D(ColliderOf(hero));
    EXPECT_FLOAT_EQ(death->outDir.y, -0.5f);
    EXPECT_EQ(death->outCountTimer, 1);  // not counted
    wall->OnTriggerExit2D(ColliderOf(hero));
}

TEST_F(EdgeTest, ARoleInsideABoxBouncesOnceUntilItLeaves) {
    game::Hero* hero = KnockOut({-1, 0.25f, 0}, 5);
    game::Death* death = DeathOf(hero);
    ASSERT_NE(death, nullptr);
    WallBox* left = Box("Left");
    left->OnTriggerEnter2D(ColliderOf(hero));
    // Without the inside flag this call would turn x back to -1 and use a second bounce. As it is,
    // x goes -1, 1, 1 and, after the exit and a new entry, -1.
    left->OnTriggerEnter2D(ColliderOf(hero));  // still inside: no second bounce
    EXPECT_FLOAT_EQ(death->outDir.x, 1);
    EXPECT_EQ(death->outCountTimer, 1);
    left->OnTriggerExit2D(ColliderOf(hero));
    left->OnTriggerEnter2D(ColliderOf(hero));
    EXPECT_FLOAT_EQ(death->outDir.x, -1);
    EXPECT_EQ(death->outCountTimer, 2);
}

TEST_F(EdgeTest, ARoleOutOfBouncesInACornerIsStillRemoved) {
    // Knocked out with no damage: one bounce. The first box uses it, after that it only stays.
    game::Hero* hero = KnockOut({1, 1, 0}, 0);
    game::Death* death = DeathOf(hero);
    ASSERT_NE(death, nullptr);
    // The reference turns false once the role is destroyed, while the raw pointer would dangle.
    // The loop therefore asks the reference again before each call.
    const platform::Ref<game::Hero> ref(hero);
    WallBox* top = Box("Top");
    WallBox* right = Box("Right");
    // Resting where two boxes meet, it keeps leaving one and touching the other, frame after frame.
    for (int i = 0; i < 600 && ref; ++i) {
        // Even steps leave the top box and touch the right one, and odd steps do the reverse, so
        // the role gets a new entry in every frame.
        WallBox* box = i % 2 ? top : right;
        WallBox* other = i % 2 ? right : top;
        if (game::Hero* h = ref.Get()) other->OnTriggerExit2D(ColliderOf(h));
        if (game::Hero* h = ref.Get()) box->OnTriggerEnter2D(ColliderOf(h));
        Frames(1);
    }
    EXPECT_FALSE(ref) << "the role was never removed";
}

TEST_F(EdgeTest, ARoleHeldInTheWallsCornerIsStillRemoved) {
    // Bounces off the wall side are free: held where the wall side meets the left side, a role touches the
    // wall side again and again without using up its bounces, and it is still removed.
    game::Hero* hero = KnockOut({-1, -1, 0}, 30);
    ASSERT_NE(DeathOf(hero), nullptr);
    const platform::Ref<game::Hero> ref(hero);
    WallBox* wall = Box("Wall");
    WallBox* left = Box("Left");
    // 600 frames are the limit for the removal. A role that stays for good ends the loop and fails
    // the check after it.
    for (int i = 0; i < 600 && ref; ++i) {
        if (game::Hero* h = ref.Get()) {
            // The position is set again in each frame, since the flight would otherwise carry the
            // role out of the corner.
            h->transform().SetPosition({-4.93f, -9.34f, 0});  // the corner holds it
            left->OnTriggerExit2D(ColliderOf(h));
            wall->OnTriggerExit2D(ColliderOf(h));
        }
        if (game::Hero* h = ref.Get()) wall->OnTriggerEnter2D(ColliderOf(h));
        Frames(1);
    }
    EXPECT_FALSE(ref) << "the role was never removed";
}

TEST_F(EdgeTest, AStandingRoleIsNotBounced) {
    game::Hero* hero = nullptr;
    // Without a break the loop ends with the last living enemy, which has not been knocked out.
    for (const auto& ref : mgr->reds)
        if (ref) hero = ref.Get();
    ASSERT_NE(hero, nullptr);
    const Vec3 before = hero->transform().position();
    Box("Left")->OnTriggerEnter2D(ColliderOf(hero));
    EXPECT_EQ(DeathOf(hero), nullptr);
    EXPECT_FLOAT_EQ(hero->transform().position().x, before.x);
}

TEST_F(EdgeTest, AKnockedOutRoleFlyingIntoTheSideComesBack) {
    game::Hero* hero = KnockOut({1, 0, 0}, 5);
    game::Death* death = DeathOf(hero);
    ASSERT_NE(death, nullptr);
    // The role starts close to the right edge and flies straight at it. No trigger method is
    // called here, so the contact has to come from the running scene.
    hero->transform().SetPosition({3.5f, 0, 0});
    float furthest = 3.5f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The peak is kept because the last position alone can't show that the role went out past
        // 4 before it came back.
        furthest = std::max(furthest, hero->transform().position().x);
    }
    EXPECT_GT(furthest, 4.0f);
    EXPECT_LT(hero->transform().position().x, furthest - 1.0f);
    EXPECT_EQ(death->outCountTimer, 1);
    EXPECT_LT(death->outDir.x, 0);
}

TEST_F(DisplayTest, TheBannerShowsThePhasePictureForItsClipAndHides) {
    platform::GameObject* object = game::FindDeep(game::UiMgr::Root()->gameObject(), "TurnView");
    ASSERT_NE(object, nullptr);
    auto* banner = object->GetComponent<game::TurnView>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(scene->turnView);
    // Phase 1 is the fight and phase 0, at the end of the test, is the buying phase.
    scene->turnView(1);
    EXPECT_TRUE(banner->image->gameObject().activeSelf());
    EXPECT_EQ(banner->image->sprite, game::TurnView::FightSprite);
    const float length = banner->animator->CurrentStateLength();
    EXPECT_GT(length, 0.5f);
    Frames(36);  // the banner has grown to its full size
    EXPECT_NEAR(banner->image->transform().localScale.y, 1.0f, 0.05f);
    // With the 36 frames above this stops 6 frames before the clip ends, at 60 frames a second. A
    // clip of 1 second gives 36 + 18 = 54 frames, still shown, and the next 12 make 66, past its
    // end.
    Frames(static_cast<int>(length * 60) - 42);
    EXPECT_TRUE(banner->image->gameObject().activeSelf());
    Frames(12);
    EXPECT_FALSE(banner->image->gameObject().activeSelf());
    banner->Set(2);  // no such phase
    EXPECT_FALSE(banner->image->gameObject().activeSelf());
    banner->Set(0);
    EXPECT_EQ(banner->image->sprite, game::TurnView::BuySprite);
}

// A wave icon of the strip's template, initialised with a wave made here.
class IconTest : public DisplayTest {
protected:
    // Returns null if the prefab or its component is missing. The wave is copied into a new
    // record, so a test may change its own wave afterwards without touching icons it has already
    // made.
    game::EnemyIcon* Icon(const game::data::SceneData& wave) {
        platform::GameObject* object =
            platform::Prefabs::Instantiate("Prefabs/Ui/EnemyIcon", game::UiMgr::Root());
        auto* icon = object ? object->GetComponent<game::EnemyIcon>() : nullptr;
        if (icon) icon->Init(std::make_shared<const game::data::SceneData>(wave));
        return icon;
    }
    // Builds a wave table from slot and value pairs. A slot given twice keeps the later value.
    static game::data::TableMap<std::string, std::string> Slots(
        std::initializer_list<std::pair<const char*, const char*>> entries) {
        game::data::OrderedMap<std::string, std::string> out;
        for (const auto& [k, v] : entries) out[k] = v;
        return out;
    }
    // Reads the object's own switch and not its parents', and counts a missing object as hidden.
    static bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(IconTest, StrengthCountsOnlySlotsWithALevel) {
    game::data::SceneData wave;
    wave.id = "t_w1";
    wave.string_next = "t_w2";
    wave.map_enemy = Slots({{"1", "e_1"}, {"2", "e_1"}});
    // Slot 2 has an enemy and a number but no level, so its four enemies add nothing. If attack
    // and health come to 10, the strength is 3 * 10 = 30 and not 70.
    wave.map_level = Slots({{"1", "2"}});
    wave.map_num = Slots({{"1", "3"}, {"2", "4"}});
    auto enemy = game::data::DataMgr::GetEnemyData("e_1", 2);
    ASSERT_NE(enemy, nullptr);
    const int strength = 3 * enemy->GetAttackAndHealth();
    EXPECT_EQ(game::EnemyIcon::Strength(wave), strength);
    game::EnemyIcon* icon = Icon(wave);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(game::FirstText(*icon->battleText)->text, std::to_string(strength));
    EXPECT_TRUE(Shown(icon->enemyIcon));
    EXPECT_FALSE(Shown(icon->bossIcon));
    EXPECT_EQ(icon->enemyIcon->GetComponent<platform::Image>()->sprite, "Images/Role/" + enemy->path_image);
}

TEST_F(IconTest, TheLastWaveShowsTheEndIconEvenForABoss) {
    game::data::SceneData wave;
    wave.id = "t_last";
    wave.string_next = "end";
    // Both conditions hold at once, which shows that the end icon takes precedence over the boss
    // icon.
    wave.bool_boss = true;
    game::EnemyIcon* icon = Icon(wave);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(Shown(icon->endIcon));
    EXPECT_FALSE(Shown(icon->bossIcon));
    EXPECT_FALSE(Shown(icon->enemyIcon));
    wave.string_next = "t_more";
    EXPECT_TRUE(Shown(Icon(wave)->bossIcon));
    // A plain wave without enemies shows the green point.
    wave.bool_boss = false;
    game::EnemyIcon* plain = Icon(wave);
    EXPECT_TRUE(Shown(plain->enemyIcon));
    EXPECT_EQ(plain->enemyIcon->GetComponent<platform::Image>()->sprite, plain->greenPoint);
}

TEST_F(IconTest, TheStrengthShowsOnlyOnTheComingWave) {
    game::data::SceneData wave;
    wave.id = "t_w2";
    game::EnemyIcon* icon = Icon(wave);
    ASSERT_NE(icon, nullptr);
    auto current = std::make_shared<game::data::SceneData>();
    current->string_next = "t_w2";
    // The icon compares its own wave's id with the next id of the current wave: t_w2 matches, t_w3
    // below does not. SetCur is called again after each change so that the icon compares anew.
    icon->SetCur(current);
    EXPECT_TRUE(Shown(icon->battleText));
    current->string_next = "t_w3";
    icon->SetCur(current);
    EXPECT_FALSE(Shown(icon->battleText));
    // With no current wave nothing is coming, so the strength stays hidden.
    icon->SetCur(nullptr);
    EXPECT_FALSE(Shown(icon->battleText));
}

}  // namespace
}  // namespace wktest
