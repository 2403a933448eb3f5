#pragma once
// 升级 (upgrade): a role tagged "upgrade" counts down its upgrade counter at
// each upgrade phase and, at zero, turns into its next form.
//
// The counter lives in the role record's map_upgrade: "num" (steps left, as
// text), "next" (id of the next form) and "original" (id of the player's card
// the role stands for, whose level the next form takes). The counter is shown
// in the role's counter label. A graduation marker (毕业) makes the next form a
// random role of a rarity instead; an endless-upgrade marker (无限升级) adds
// attack and coin to the next form.
#include <string>

#include "platform/Coroutine.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"
#include "skills/income/RoleSwap.h"

namespace game::skill {

class 升级 : public TransformSkill, public ICreate {
    WK_SKILL(升级)

public:
    // The counter label shows the steps left.
    void Init() override;
    // The production state hides the counter label; the battle's end shows it again.
    void Produce() override;
    void BattleEnd() override;
    // The owner lives and is tagged "upgrade".
    bool CanDeal() override;
    void Deal() override {}
    // One step of the counter.
    void Show() override;

    // Takes `value` steps off the counter (other skills speed upgrades up with it); at 0 or below the
    // role turns into its next form one frame later. Nothing for a role without an upgrade counter.
    void CalcUpgrade(int value);
    // The next form's id for the owner: "next", or a random role of the graduation's rarity. Empty when
    // there is none (logged for a graduation).
    [[nodiscard]] std::string NextFormId();

    // The object name of the class, shown over the role that has just upgraded.
    static constexpr const char* UpgradeText = "升级";

private:
    // The swap into the next form (one frame after the counter ran out).
    void CalcUpgradeEnd();
    // The counter label of the owner shows `num`.
    void ShowCounter(const std::string& num);

    bool _pending = false;
};

}  // namespace game::skill
