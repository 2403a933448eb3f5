// One contact step over a battle's colliders: a board of still cells (boxes, no body), the roles
// standing on them (kinematic bodies, one of them walking) and the four screen-edge triggers, as a
// battle frame holds them. `walkers` roles move every frame; the others stand still.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using platform::GameObject;

void BuildBattleColliders(int walkers) {
    auto* board = GameObject::Create("Board");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 7; ++x) {
            auto* cell = GameObject::Create("Cell", &board->transform());
            cell->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
            cell->AddComponent<platform::BoxCollider2D>();
        }
    for (int i = 0; i < 20; ++i) {
        auto* role = GameObject::Create("Role", &board->transform());
        role->transform().localPosition = {static_cast<float>(i % 7), static_cast<float>(i / 7), 0};
        role->AddComponent<platform::BoxCollider2D>()->size = {0.9f, 0.9f};
        auto* body = role->AddComponent<platform::Rigidbody2D>();
        body->bodyType = platform::Rigidbody2D::BodyType::Kinematic;
        if (i < walkers) body->velocity = {0.2f, 0};
    }
    const platform::Vec3 edges[] = {{-2, 5, 0}, {9, 5, 0}, {3, -2, 0}, {3, 12, 0}};
    for (const auto& at : edges) {
        auto* edge = GameObject::Create("Edge", &board->transform());
        edge->transform().localPosition = at;
        edge->transform().localScale = {1, 12, 1};
        edge->AddComponent<platform::BoxCollider2D>()->isTrigger = true;
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::Engine engine(platform::MakeHeadlessBackend());
    BuildBattleColliders(static_cast<int>(state.range(0)));
    engine.RunFrame();
    for (auto _ : state) platform::Physics2D::Step(1.0f / 60);
    state.counters["colliders"] = static_cast<double>(platform::Physics2D::colliders().size());
}
BENCHMARK(BM_PhysicsStep)->ArgName("walkers")->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
