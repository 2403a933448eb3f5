#pragma once
// Buildings and support roles of the player's side that work on the wall, on
// themselves or on their neighbours (the roles of their side in range).
//   修理  (repair)       the player's wall gets parameter 1 of its life back, never above full; with the
//                        wall's 加固, parameter 1 of it more, and the wall's maximum grows by as much;
//   勇者  (brave)        the owner gains parameter 1 attack and parameter 2 coin for good; the roles in
//                        range tagged "role" parameter 3 attack and parameter 4 coin;
//   支柱  (pillar)       while no other role of the side is named parameter 1, the owner gains parameter 2
//                        attack for good;
//   生长  (growth)       a worn owner gets 1 durability back;
//   耕战  (farm and war) the roles in range named parameter 1 gain parameter 2 coin for good;
//   赎罪  (atonement)    the owner yields parameter 2 more coin this production for every role in range
//                        tagged parameter 1;
//   锻造  (forge)        the roles in range tagged parameter 2 gain parameter 1 attack for good, more with
//                        the side's wall's 精品;
//   驯化  (tame)         the roles in range tagged both parameter 1 and parameter 2 lose the tag parameter 1;
//   指引  (guidance)     the upgrading roles in range tagged parameter 2 come parameter 1 steps closer to
//                        their next form, more with the side's wall's 教育强化 that names this skill.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game {
class Wall;
}

namespace game::skill {

class 修理 : public AreaSkill {
    WK_SKILL(修理)

public:
    bool CanDeal() override { return BaseSkill::CanDeal() && OwnerIsBlue(); }
    void Deal() override;
    void Show() override;

private:
    [[nodiscard]] static Wall* RepairedWall();
};

class 勇者 : public AreaSkill {
    WK_SKILL(勇者)

public:
    // The tag of the neighbours that parameters 3 and 4 reach.
    static constexpr const char* NeighbourTag = "role";
    void Deal() override;
    void Show() override;
};

class 支柱 : public AreaSkill {
    WK_SKILL(支柱)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 生长 : public AreaSkill {
    WK_SKILL(生长)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 耕战 : public AreaSkill {
    WK_SKILL(耕战)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 赎罪 : public AreaSkill {
    WK_SKILL(赎罪)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 锻造 : public AreaSkill {
    WK_SKILL(锻造)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 驯化 : public AreaSkill {
    WK_SKILL(驯化)

public:
    bool CanDeal() override;
    void Deal() override {}
    void Show() override;
};

class 指引 : public AreaSkill {
    WK_SKILL(指引)

public:
    bool CanDeal() override;
    void Deal() override {}
    // No name tip: the upgrade counters of the targets move.
    void Show() override;
    // The steps given: parameter 1, plus the 教育强化 of the side's wall that names this skill.
    [[nodiscard]] int Steps() const;
};

}  // namespace game::skill
