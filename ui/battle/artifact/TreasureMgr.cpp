#include "ui/battle/artifact/TreasureMgr.h"

#include "skills/framework/BaseSkill.h"

namespace game {

bool TreasureMgr::Loop(float t) {
    if (!MonoSingletonInPrefab<TreasureMgr>::Loop(t)) return false;
    // A skill's step may change the list: walk over a copy of the handles.
    const std::vector<platform::Ref<skill::BaseSkill>> snapshot = treasures;
    for (const auto& ref : snapshot)
        if (skill::BaseSkill* s = ref.Get(); s && !s->IsDestroying()) s->Loop(t);
    return true;
}

}  // namespace game
