#pragma once
// Skills that raise the coin roles yield in this production (coinBuff, turned
// into silver by each role's income at the coin trigger), or for good.
//
// On the owner (OwnerCoinSkill: Deal adds intValue to the owner's coinBuff, Show
// shows it over the owner with its badge refreshed):
//   丰收  (harvest)      with chance parameter 1, the owner's coin times parameter 2;
//   流通  (circulation)  parameter 1 for every role in range whose display name is parameter 2;
//   收税  (tax)          the player's roles only: parameter 1 for every role in range tagged parameter 2,
//                        more with the collector's 强征 (which also changes each taxed role's attack,
//                        unless the player's wall holds 麻木).
// On the roles in range (TargetCoinSkill: each target's coinBuff grows by its share, shown over it):
//   信仰  (faith)  believers tagged parameter 2 get parameter 1 times their coin, at least 1;
//   贸易  (trade)  partners tagged parameter 2 and parameter 3 get parameter 1.
// For good:
//   耕作  (farming)  fields (id parameter 2) in range gain parameter 1 permanent coin.
#include <map>

#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class OwnerCoinSkill : public AreaSkill {
public:
    // The owner's coinBuff grows by intValue (worked out by CanDeal or Gather).
    void Deal() override;
    // The name, what ShowMore adds, then the coin tip over the owner.
    void Show() override;

protected:
    virtual void ShowMore() {}
};

class 丰收 : public OwnerCoinSkill {
    WK_SKILL(丰收)

public:
    bool CanDeal() override;
    void Deal() override;
};

class 流通 : public OwnerCoinSkill {
    WK_SKILL(流通)

public:
    bool CanDeal() override;
};

class 收税 : public OwnerCoinSkill {
    WK_SKILL(收税)

public:
    bool CanDeal() override;
    void Deal() override;
    // The attack change of each taxed role: 强征's parameter 2, 0 without one or with 麻木 on the wall.
    [[nodiscard]] int AttackChange() const;

protected:
    void ShowMore() override;
};

class TargetCoinSkill : public AreaSkill {
public:
    // Each target's coinBuff grows by Share(target), remembered for the display.
    void Deal() override;
    // The name, then over each target its share and its badge.
    void Show() override;

protected:
    [[nodiscard]] virtual int Share(Hero& target) = 0;

private:
    std::map<const Hero*, int> _values;
};

class 信仰 : public TargetCoinSkill {
    WK_SKILL(信仰)

public:
    bool CanDeal() override;
    void Deal() override;

protected:
    int Share(Hero& target) override;
};

class 贸易 : public TargetCoinSkill {
    WK_SKILL(贸易)

public:
    bool CanDeal() override;

protected:
    int Share(Hero&) override { return intValue; }
};

class 耕作 : public AreaSkill {
    WK_SKILL(耕作)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

}  // namespace game::skill
