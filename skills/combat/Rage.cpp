/*
 * Reads the gain once in Init; DealSkill then adds it and Show displays it through the owner's
 * skill controller, and both skip that step without one.
 */
#include "skills/combat/Rage.h"

#include "skills/framework/SkillController.h"

namespace game::skill {

void LastingGain::Init() { intValue = ParamInt(1); }

void LastingGain::DealSkill() {
    if (SkillController* skills = Controller()) skills->AddAttack(intValue);
}

void LastingGain::Show() {
    BaseSkill::Show();
    if (SkillController* skills = Controller()) skills->AddShow(intValue, TipType::Attack);
}

WK_REGISTER_SKILL(击杀);
WK_REGISTER_SKILL(激怒2);

}  // namespace game::skill
