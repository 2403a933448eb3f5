#pragma once
// The scene's keeper of artifact skills placed in the scene itself.
//
// Skills listed here belong to no role's skill controller, so nothing else
// times their show queue: every frame the keeper calls each one's Loop(t).
// The artifacts the player takes during a run are skills of the player's wall
// and are timed by the wall's own controller; they are never listed here, so
// no skill is timed twice in a frame.
#include <vector>

#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"

namespace game::skill {
class BaseSkill;
}

namespace game {

class TreasureMgr : public MonoSingletonInPrefab<TreasureMgr> {
    WK_CLASS_NAME(TreasureMgr)

public:
    // The skills set in the scene; destroyed ones are skipped.
    std::vector<platform::Ref<skill::BaseSkill>> treasures;

    // Times the show queue step of every listed skill.
    bool Loop(float t) override;
};

}  // namespace game
