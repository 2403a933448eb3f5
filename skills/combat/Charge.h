#pragma once
// Attack gained for the round by roles that ready a blow, and the reloads
// that follow it.
//   冲锋  charge: once per placement, attack × (1 + parameter 1) (again × (1 + 冲锋强化) from the wall);
//         with 冲锋眩晕 every target it hits skips 冲锋眩晕's parameter 1 attack rounds.
//   准备  preparation: when the owner could attack now, + parameter 1 × attack; each shot then reloads
//         for parameter 2 rounds.
//   弩箭  crossbow: each shot adds parameter 1 attack and reloads for parameter 2 rounds (fewer with
//         快速装填).
#include "skills/combat/AttackPlug.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 冲锋 : public AttackPlug {
    WK_SKILL(冲锋)

public:
    void Init() override;
    // Re-arms the charge for the new placement.
    void ReInit() override;
    // The owner lives and the charge is still there.
    bool CanDeal() override;
    // Spends the charge: the attack bonus for the round.
    void Deal() override;
    void Show() override;

private:
    // With 冲锋眩晕: the hit target skips rounds.
    void Stun(Hero* target);
    // With 冲锋眩晕: the charge's name over the owner at the landing, and the stunned target is told.
    void ShowStun();
    bool _isFirst = true;
    // The target the last blow stunned, until its landing.
    platform::Ref<Hero> _stunned;
};

class 准备 : public AttackPlug {
    WK_SKILL(准备)

public:
    void Init() override;
    // The owner lives and its attack could fire now.
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 弩箭 : public AttackPlug {
    WK_SKILL(弩箭)

public:
    void Init() override;
    // The owner lives and its attack could fire now.
    bool CanDeal() override;
    // The shot's bonus and the reload, with 快速装填's name when the owner holds it.
    void Show() override;

private:
    // After each shot: the bonus for the next and the reload.
    void AfterShot();
};

}  // namespace game::skill
