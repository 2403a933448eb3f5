#pragma once
// 附加技能 (extra skill) and its kinds: granters, usually artifacts on a wall,
// that give the skill record of parameter 1 to the roles of their side that
// meet their condition: to every role of the side in the move phase (the
// wall's ExtraSkill), and to each role created during the battle. A role gets
// no second copy from one granter while its first lives; the grants are taken
// back when the battle ends or the granter goes.
//   附加技能      roles named parameter 2;
//   附加技能0     every role;
//   附加技能2     roles tagged parameter 2 (and parameter 3, when given);
//   附加技能角落  roles standing on a corner of their side's current board;
//   警戒          (vigilance) while some role of the side is named parameter 1: roles tagged parameter 3
//                 get the skill of parameter 2, with its name shown over them.
// The conditions do not depend on the granter's owner being alive (警戒's aside).
#include <string>
#include <vector>

#include "data/GridPoint.h"
#include "data/OrderedMap.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"
#include "skills/grant/GrantList.h"

namespace game::skill {

class 附加技能 : public BaseSkill, public IExtraSkill {
    WK_SKILL(附加技能)

public:
    // The skills this one has granted.
    GrantList skills;

    // Offers every role of the owner's camp to DealExtraSkill, in list order.
    void ExtraSkill() override;
    // Grants to a living `hero` that holds no grant of this one yet and meets the condition.
    void DealExtraSkill(Hero* hero) override;
    void BattleEnd() override;
    void Delete() override;
    [[nodiscard]] bool Has(const Hero* hero) const { return skills.Has(hero); }

protected:
    // The condition on the role; here: its name is parameter 2.
    virtual bool Accepts(const Hero& hero);
    // The id of the skill record granted.
    [[nodiscard]] virtual std::string GrantedId() const { return Param(1); }
    // After a grant.
    virtual void Granted(Hero& /*hero*/, BaseSkill& /*skill*/) {}
};

class 附加技能0 : public 附加技能 {
    WK_SKILL(附加技能0)

protected:
    bool Accepts(const Hero& hero) override;
};

class 附加技能2 : public 附加技能 {
    WK_SKILL(附加技能2)

protected:
    bool Accepts(const Hero& hero) override;
};

class 附加技能角落 : public 附加技能 {
    WK_SKILL(附加技能角落)

public:
    // The corners of every board level's bounding box, by level.
    data::OrderedMap<int, std::vector<Vector2Int>> _posMap;
    void Init() override;

protected:
    bool Accepts(const Hero& hero) override;
};

class 警戒 : public 附加技能 {
    WK_SKILL(警戒)

public:
    // Some role of the owner's camp, dead or alive, is named parameter 1.
    bool CanDeal() override;

protected:
    bool Accepts(const Hero& hero) override;
    [[nodiscard]] std::string GrantedId() const override { return Param(2); }
    // Shows the granted skill's name over the role.
    void Granted(Hero& hero, BaseSkill& skill) override;
};

}  // namespace game::skill
