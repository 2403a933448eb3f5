#include "skills/marker/Markers.h"

namespace game::skill {

WK_REGISTER_SKILL(毕业);
WK_REGISTER_SKILL(毕业强化);
WK_REGISTER_SKILL(无限升级);
WK_REGISTER_SKILL(升级强化);
WK_REGISTER_SKILL(补位);
WK_REGISTER_SKILL(优质矿);
WK_REGISTER_SKILL(怒火叠加);

}  // namespace game::skill
