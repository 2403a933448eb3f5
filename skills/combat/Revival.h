#pragma once
// 复活 (revival): a player role brings back one fallen role of the run — one
// tagged parameter 2 and at least parameter 1 rarities below the owner (any
// rarity while the player's wall holds 女神之泪). The role is drawn at
// random, rejoins the run's cards and is dealt onto the board when there is
// room, one frame after the skill's display starts.
#include <vector>

#include "data/DataMgr.h"
#include "platform/Coroutine.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 复活 : public BaseSkill {
    WK_SKILL(复活)

public:
    // A player role, and some fallen role that may come back (kept in `heroes`).
    bool CanDeal() override;
    // The name, then the revival a frame later.
    void Show() override;

    // The fallen roles the last CanDeal found.
    std::vector<data::RoleRecord> heroes;

    // Brings one of `heroes` back now (the revival's step after the display).
    void Revive();

private:
    platform::Coroutine ReviveNextFrame();
};

}  // namespace game::skill
