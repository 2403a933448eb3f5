/*
 * Makes the marker classes known to the skill registry; they add no behaviour here, so a marker
 * matters only through code that looks it up.
 */
#include "skills/marker/Markers.h"

namespace game::skill {

WK_REGISTER_SKILL(毕业);
WK_REGISTER_SKILL(毕业强化);
WK_REGISTER_SKILL(无限升级);
WK_REGISTER_SKILL(升级强化);
WK_REGISTER_SKILL(补位);
WK_REGISTER_SKILL(优质矿);
WK_REGISTER_SKILL(怒火叠加);
WK_REGISTER_SKILL(教化强化);
WK_REGISTER_SKILL(神圣强化);
WK_REGISTER_SKILL(吸血强化);
WK_REGISTER_SKILL(血液强化);
WK_REGISTER_SKILL(课程强化);
WK_REGISTER_SKILL(专业猎手);
WK_REGISTER_SKILL(猎血强化);
WK_REGISTER_SKILL(圈养强化);
WK_REGISTER_SKILL(三人行强化);

}  // namespace game::skill
