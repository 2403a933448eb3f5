// The marks fights leave on the board: a stunned role's mark until it may attack again, a reached cell's flash.
#include <gtest/gtest.h>

#include "board/CellView.h"
#include "platform/view/SpriteRenderer.h"
#include "roles/RoleFixture.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatSignals.h"
#include "ui/battle/display/CombatMarks.h"

namespace {

// Drives the combat signals by hand and checks the marks that the CombatMarks component puts on
// the board. SetUp creates that component before any signal is sent, then a red hero whose skills
// and cell the tests use. The tests read the counts of stun marks and flashes, and advance frames
// so that marks can end.
class CombatMarksTest : public wktest::RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        marks = platform::GameObject::Create("CombatMarks")->AddComponent<game::CombatMarks>();
        hero = game::Hero::Create(Record("orc", 5), game::Camp::Red, {2, 4});
        ASSERT_NE(hero, nullptr);
    }
    game::skill::攻击* Attack() const { return dynamic_cast<game::skill::攻击*>(hero->skill->attackSkill.Get()); }

    game::CombatMarks* marks = nullptr;
    game::Hero* hero = nullptr;
};

TEST_F(CombatMarksTest, AStunnedRoleWearsItsMarkUntilItMayAttackAgain) {
    // The cooldown argument works as a change, not a new value: 2, then -1 twice, so the mark
    // outlives the first step and goes after the second.
    Attack()->SetCooldown(2);
    game::skill::CombatSignals::Stunned(*hero);
    game::skill::CombatSignals::Stunned(*hero);  // once per role
    Frames(1);
    EXPECT_EQ(marks->StunCount(), 1u);
    Attack()->SetCooldown(-1);
    Frames(1);
    EXPECT_EQ(marks->StunCount(), 1u);
    Attack()->SetCooldown(-1);
    Frames(1);
    EXPECT_EQ(marks->StunCount(), 0u);
}

TEST_F(CombatMarksTest, AReachedCellFlashesAndReturnsToItsLook) {
    game::CellView* cell = game::RoleMgr::GetCellView(hero->camp, hero->cell);
    ASSERT_NE(cell, nullptr);
    auto* picture = cell->gameObject().GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const platform::Color before = picture->color;
    game::skill::CombatSignals::Reached(*hero, *hero);
    EXPECT_NE(picture->color, before);
    EXPECT_EQ(marks->FlashCount(), 1u);
    // The limit of 120 frames makes a flash that doesn't end fail below instead of hanging the
    // test.
    for (int i = 0; i < 120 && marks->FlashCount() > 0; ++i) Frames(1);
    EXPECT_EQ(marks->FlashCount(), 0u);
    EXPECT_EQ(picture->color, before);
}

}  // namespace
