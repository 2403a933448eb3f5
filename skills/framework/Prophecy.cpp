/*
 * Registers the marker skill, which adds no behaviour of its own.
 */
#include "skills/framework/Prophecy.h"

namespace game::skill {

WK_REGISTER_SKILL(预言);

}  // namespace game::skill
