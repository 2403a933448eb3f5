// Presence tests on a wall that holds a run's worth of artifacts: every chance
// draw asks its owner for a 预言, and shop and combat code ask the walls.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/records/RoleData.h"
#include "frame/GameMgr.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "roles/Wall.h"
#include "skills/framework/Gain.h"
#include "skills/framework/Prophecy.h"
#include "skills/framework/SkillController.h"

namespace {

using game::skill::ESkillTrigger;
using game::skill::SkillController;

// A wall with `count` gain markers and no prophecy: the worst case, a full walk.
struct WallWithArtifacts {
    explicit WallWithArtifacts(int count) : engine(platform::MakeHeadlessBackend()) {
        platform::Log::SetEcho(false);
        game::GameMgr::loadOnCreate = false;
        auto* object = platform::GameObject::Create("wall");
        wall = object->AddComponent<game::Wall>();
        wall->camp = game::Camp::Blue;
        wall->data = std::make_shared<game::data::RoleData>();
        skills = object->AddComponent<SkillController>();
        skills->role = wall;
        wall->skill = skills;
        for (int i = 0; i < count; ++i) skills->Create(SkillController::MakeRecord("增益", ESkillTrigger::All));
        probe = skills->Create(SkillController::MakeRecord("增益", ESkillTrigger::All));
    }
    platform::Engine engine;
    game::Wall* wall = nullptr;
    SkillController* skills = nullptr;
    game::skill::BaseSkill* probe = nullptr;
};

void BM_GetMissingMarker(benchmark::State& state) {
    WallWithArtifacts w(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.skills->Get<game::skill::预言>());
}
BENCHMARK(BM_GetMissingMarker)->Arg(8)->Arg(40)->Arg(120);

void BM_ChanceDraw(benchmark::State& state) {
    WallWithArtifacts w(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.probe->Random(0, 1));
}
BENCHMARK(BM_ChanceDraw)->Arg(8)->Arg(40)->Arg(120);

}  // namespace
