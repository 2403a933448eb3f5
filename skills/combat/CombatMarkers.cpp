/*
 * Holds only the markers' registrations; the skills that look them up apply their effects.
 */
#include "skills/combat/CombatMarkers.h"

namespace game::skill {

WK_REGISTER_SKILL(冲锋强化);
WK_REGISTER_SKILL(冲锋眩晕);
WK_REGISTER_SKILL(反伤强化);
WK_REGISTER_SKILL(女神之泪);
WK_REGISTER_SKILL(溅射增加);
WK_REGISTER_SKILL(烈酒);
WK_REGISTER_SKILL(重击强化);
WK_REGISTER_SKILL(快速装填);

}  // namespace game::skill
