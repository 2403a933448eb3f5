#pragma once
// Roles that bring new roles: a beast tide calls in a herd of cards, a tree
// spreads when it stands whole, a breeding animal heals and may give birth.
//
// A newcomer is a card of the run (at the player's card level) that starts
// with durability 1; it joins the roster and walks onto a random free cell of
// the player's board the way dealt roles do. On a full board the card still
// joins the roster and waits for the next dealing. Every newcomer comes one
// frame after the display that announced it.
//   兽潮  (beast tide)  parameter 2 cards of the role id parameter 1;
//   扩张  (expansion)   a whole owner (full durability) makes a copy of itself;
//   繁衍  (breeding)    the owner gets 1 durability back; once whole, with chance parameter 2, a copy of
//                       itself.
#include <optional>
#include <string>

#include "data/DataMgr.h"
#include "skills/framework/SkillRegistry.h"
#include "skills/income/RoleSwap.h"

namespace game::skill {

class SummonSkill : public TransformSkill {
public:
    // A card of role `id` at the player's card level with durability 1, or with the run-time durability
    // offset `durability` when given; joins the roster and is placed when a cell is free. Null when no
    // row has the id.
    static data::RoleRecord Summon(const std::string& id, std::optional<int> durability = std::nullopt);
    // Durability offset that leaves a record with exactly 1 durability.
    [[nodiscard]] static int OneLeft(const data::RoleData& record);

protected:
    // The owner's durability grows by 1, capped at full.
    void Heal();
    // The owner is whole (durability at least int_durability).
    [[nodiscard]] bool Whole() const;
    // One frame from now, a copy of the owner (durability as for Summon).
    void CopyOwnerNextFrame(std::optional<int> durability = std::nullopt);
};

class 兽潮 : public SummonSkill {
    WK_SKILL(兽潮)

public:
    void Deal() override {}
    void Show() override;
};

class 扩张 : public SummonSkill {
    WK_SKILL(扩张)

public:
    // Its object goes in front of the owner's other skill objects.
    void Init() override;
    bool CanDeal() override { return BaseSkill::CanDeal() && Whole(); }
    void Deal() override {}
    void Show() override;
};

class 繁衍 : public SummonSkill {
    WK_SKILL(繁衍)

public:
    void Deal() override { Heal(); }
    void Show() override;
};

}  // namespace game::skill
