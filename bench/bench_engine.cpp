// Per-frame cost of the headless engine: an empty scene, and 1,000 objects with one component each.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {
// Times whole engine frames under three loads: no objects, a standing set of spinning objects, and
// a batch created and destroyed before each frame. Each benchmark builds its own headless engine
// outside the timed loop. The spinner gives a frame real work by writing its transform on each
// update, 1.5 degrees for a step of 1/60 second.
struct Spinner : platform::Component {
    float angle = 0;
    void Update(float dt) override {
        angle += 90 * dt;
        transform().localEulerAngles.z = angle;
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Engine engine(platform::MakeHeadlessBackend());
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandObjectsFrame(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Engine engine(platform::MakeHeadlessBackend());
    const int count = static_cast<int>(state.range(0));
    auto* root = platform::GameObject::Create("root");
    for (int i = 0; i < count; ++i)
        platform::GameObject::Create("o" + std::to_string(i), &root->transform())->AddComponent<Spinner>();
    // One untimed frame keeps the first frame of the new objects out of the figure.
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ThousandObjectsFrame)->Arg(1000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Engine engine(platform::MakeHeadlessBackend());
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto* o = platform::GameObject::Create("o");
            o->AddComponent<Spinner>();
            platform::GameObject::Destroy(o);
        }
        // Timed together with the batch, so an item's cost is one create and destroy plus a
        // hundredth of a frame.
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroyObjects);
}  // namespace
