#pragma once
// The skills that turn roles into other roles or merge them.
//
//   随机进化 (random evolution)  once, when created: every other role of the side up to a rarity
//                               turns into a random role of at least another rarity
//   转职 (class change)          the owner turns into a role of its range that is a few rarities higher
//   合体 (fusion)                the owner absorbs equal roles of its range: their attack, coin and
//                               per-skill counters
#include "skills/framework/SkillRegistry.h"
#include "skills/income/RoleSwap.h"

namespace game::skill {

class 随机进化 : public TransformSkill {
    WK_SKILL(随机进化)

public:
    // intValue = parameter 2 (the highest rarity that evolves); targets = the other living roles of
    // the owner's side of at most that rarity. True when there is one.
    bool CanDeal() override;
    // Evolves the targets one frame later, when there are any.
    void Init() override;

private:
    // Each target turns into a random role of rarity at least parameter 1; a "hero" role is handed out
    // once at most, and the evolution stops when no candidate is left.
    void Evolution();
};

class 转职 : public TransformSkill {
    WK_SKILL(转职)

public:
    // targets = the roles of the owner's side in range tagged with parameter 5, not "hero", 1 to 4
    // rarities above the owner, each passing the chance of its step (parameters 1 to 4).
    bool CanDeal() override;
    void Deal() override {}
    // The name tip, then the change one frame later.
    void Show() override;

private:
    // The owner turns into the first target that is still there.
    void DealEnd();
};

class 合体 : public TransformSkill {
    WK_SKILL(合体)

public:
    // intValue = parameter 1 (how many equal roles are consumed).
    void Init() override;
    // targets = the roles of the owner's side in range with the owner's name; true when there are at
    // least intValue of them.
    bool CanDeal() override;
    void Deal() override {}
    // The name tip, then the fusion one frame later.
    void Show() override;

private:
    // Consumes the first intValue targets still there and gives the owner what they had.
    void DealFit();
};

}  // namespace game::skill
