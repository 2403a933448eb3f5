#pragma once
// Artifacts that do their whole work once, when they are created on the
// wall: more coin every production, wall repairs and a higher wall, pay for
// removed cards, new cards and a wider shop pool.
//
// The wall repairs and the artifacts that change the run's cards or the shop
// act for the player only: an enemy's board keeps its stored artifacts on its
// boss, and they must not repair the player's wall or hand the player cards.
//
// Contents
//   1. Coin and removal pay
//   2. The player's wall
//   3. Cards and the shop's pool
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game {
class Wall;
}

namespace game::skill {

// An artifact that acts only for the player.
class PlayerArtifact : public BaseSkill {
protected:
    // The owner exists and is on the player's side (Blue).
    [[nodiscard]] bool OwnedByPlayer() const;
};

// 1. Coin and removal pay --------------------------------------------------------------------

// 回合给钱: the owner's permanent coin grows by parameter 1 (on the wall: more income every production),
// with a coin tip of that amount.
class 回合给钱 : public BaseSkill {
    WK_SKILL(回合给钱)

public:
    void Init() override;
};

// 消除给钱: intValue = parameter 1, the gold that removing a card from the run then pays.
class 消除给钱 : public BaseSkill {
    WK_SKILL(消除给钱)

public:
    void Init() override { intValue = ParamInt(1); }
};

// 2. The player's wall ---------------------------------------------------------------------

// What the wall artifacts share: the wall they work on, and the refresh of its display.
class WallArtifact : public PlayerArtifact {
protected:
    // The player's wall for a Blue owner (the owner itself when no battle lists a wall); null otherwise.
    [[nodiscard]] Wall* PlayerWall() const;
    // Redraws the scene's display of the wall's life.
    static void ShowHp();
};

// 基地回复: a damaged wall gets parameter 1 of its life back, never above full; an undamaged one is left
// alone, without a tip.
class 基地回复 : public WallArtifact {
    WK_SKILL(基地回复)

public:
    void Init() override;
};

// 基地回满: a damaged wall is repaired in full, with a tip of what it got back.
class 基地回满 : public WallArtifact {
    WK_SKILL(基地回满)

public:
    void Init() override;
};

// 基地血上限: the wall's maximum (and current) life grows by parameter 1.
class 基地血上限 : public WallArtifact {
    WK_SKILL(基地血上限)

public:
    void Init() override;
};

// 3. Cards and the shop's pool ---------------------------------------------------------------

// 羊群: parameter 1 cards of the role with id parameter 2 join the run.
class 羊群 : public PlayerArtifact {
    WK_SKILL(羊群)

public:
    void Init() override;
};

// 更多宝箱: every parameter, in order, is a role id added to the shop's pool at the player's card level.
class 更多宝箱 : public PlayerArtifact {
    WK_SKILL(更多宝箱)

public:
    void Init() override;
};

// 召唤勇者: the brave's card ("r_1_4_1") joins the run.
class 召唤勇者 : public PlayerArtifact {
    WK_SKILL(召唤勇者)

public:
    // The role id of the brave's card.
    static constexpr const char* BraveId = "r_1_4_1";
    void Init() override;
};

}  // namespace game::skill
