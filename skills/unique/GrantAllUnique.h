#pragma once
// 附加全部唯一 (grant to all, unique): a unique skill (only one per side acts)
// that gives the skill record of parameter 1 to every role of its side for one
// battle: to every role at the end of the move phase, and to each role created
// during the battle. The grants are taken back when the battle ends or when
// this skill goes.
#include "skills/framework/SkillInterfaces.h"
#include "skills/grant/GrantList.h"
#include "skills/unique/Unique.h"

namespace game::skill {

class 附加全部唯一 : public 唯一, public IExtraSkill {
    WK_SKILL(附加全部唯一)

public:
    // The skills this one has granted.
    GrantList _skills;

    void Delete() override;
    // Grants to every role of the owner's camp, when this skill acts.
    void BarrierStart() override;
    // Takes every grant back.
    void BattleEnd() override;
    // Grants to `hero` when this skill acts and `hero` lives and holds no grant of it yet.
    void DealExtraSkill(Hero* hero) override;
    void ExtraSkill() override {}
    // Whether `hero` holds a skill granted by this one.
    [[nodiscard]] bool Has(const Hero* hero) const { return _skills.Has(hero); }
};

}  // namespace game::skill
