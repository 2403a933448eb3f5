#pragma once
// A movement skill keeps its owner next to a role it wants.
//
// After the move phase placed the player's roles, every placed role's
// movement skills get DealMove with the list of placed roles (which is also
// the board's occupancy). An owner that already stands next to a wanted role
// stays. Otherwise the first wanted role of the list with a free neighbouring
// cell (in the order of the range-1 offsets) takes the owner beside it; a
// wanted role with no free neighbour makes the owner trade places with its
// first neighbour that can move, holds no movement skill and is not wanted
// itself. The cells change at once; the walk is the roles' Move state.
//   小跟班    (little follower) wants the role named "勇者";
//   探险热潮  (exploration fever) wants roles carrying the tag of parameter 1.
#include <vector>

#include "data/GridPoint.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class MoveSkill : public BaseSkill, public IMoveSkill {
    WK_SKILL(MoveSkill)

public:
    // Whether the owner wants to stand next to `hero`; the base wants nobody.
    virtual bool IsCanDeal(const Hero* hero);
    void DealMove(std::vector<platform::Ref<Hero>>& moved) override;
    // The first neighbour of `cell` (range-1 offsets in order) on the player's current board that no role
    // of `moved` stands on; (-1, -1) when there is none.
    [[nodiscard]] static Vector2Int HasBlock(Vector2Int cell, const std::vector<platform::Ref<Hero>>& moved);
    // A movement skill shows nothing.
    void Show() override {}

private:
    // Whether one of the owner's neighbours is wanted.
    bool FollowsAlready(const Hero& owner);
    // Trades cells with the first movable, skill-free, unwanted neighbour of `wanted`; false when none.
    bool TradeNextTo(Hero& owner, const Hero& wanted, std::vector<platform::Ref<Hero>>& moved);
};

class 小跟班 : public MoveSkill {
    WK_SKILL(小跟班)

public:
    // The name of the role the follower wants.
    static constexpr const char* Leader = "勇者";
    bool IsCanDeal(const Hero* hero) override;
};

class 探险热潮 : public MoveSkill {
    WK_SKILL(探险热潮)

public:
    bool IsCanDeal(const Hero* hero) override;
};

}  // namespace game::skill
