// Cost of building the frame's DrawList: 1,000 world sprites and 200 interface elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewTree.h"
#include "platform/view/WorldText.h"

namespace {

using platform::GameObject;

// A battle-sized scene: a board of sprites with labels, and panels of buttons, pictures and texts.
struct Scene {
    std::unique_ptr<platform::Engine> engine;

    explicit Scene(int sprites = 1000, int panels = 10) {
        platform::Log::SetEcho(false);
        platform::BackendConfig config;
        // The panel grid below is laid out for this size: five columns of 144 and two rows of 640
        // fill 720 by 1280.
        config.window = {720, 1280};
        engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend(), config);
        engine->Open();
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<platform::Camera>()->orthographicSize = 6.4f;
        for (int i = 0; i < sprites; ++i) {
            auto* o = GameObject::Create("Role" + std::to_string(i));
            // Rows of 32, filled upwards from the bottom left: sprite 70 is column 6 of row 2, at
            // x = 1.32 - 3.5 = -2.18 and y = 0.8 - 6.2 = -5.4. With 1,000 sprites the last row is
            // 31, at y = 6.2, still inside the camera's 6.4.
            o->transform().localPosition = {float(i % 32) * 0.22f - 3.5f, float(i / 32) * 0.4f - 6.2f, 0};
            auto* s = o->AddComponent<platform::SpriteRenderer>();
            s->sprite = "Images/Role/Bench" + std::to_string(i % 20);
            s->size = {0.2f, 0.2f};
            // The order falls by one per row, from 100 in row 0 to 69 in row 31.
            s->sortingOrder = 100 - (i / 32);
            if (i % 10 == 0) {
                auto* label = GameObject::Create("Coin", &o->transform())->AddComponent<platform::WorldText>();
                label->text = std::to_string(i);
                // One above its own sprite, which equals the order of the sprites one row lower: a
                // label in row 3 has 97 + 1 = 98, as row 2 does.
                label->sortingOrder = s->sortingOrder + 1;
            }
        }
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<platform::Canvas>();
        // Each panel: a column of 19 rows (a button with a label, or a picture): 20 elements per panel.
        for (int p = 0; p < panels; ++p) {
            auto* panel = GameObject::Create("Panel" + std::to_string(p), &canvasObject->transform());
            auto* image = panel->AddComponent<platform::Image>();
            // Panel 7 lands in column 2 of the second row, at (288, -640). More than ten panels
            // would start a third row at -1280, past the window's height.
            image->rectTransform().Place({0, 1}, {0, 1}, {float(p % 5) * 144, -float(p / 5) * 640}, {140, 630});
            auto* column = panel->AddComponent<platform::VerticalLayoutGroup>();
            // The column fits its panel: 19 rows of 30 and 18 gaps of 2 take 606 of the 630 units.
            column->spacing = 2;
            for (int r = 0; r < 19; ++r) {
                auto* row = GameObject::Create("Row", &panel->transform());
                if (r % 2 == 0) {
                    auto* bg = row->AddComponent<platform::Image>();
                    bg->sprite = "Images/Ui/Button";
                    bg->rectTransform().SetSize({140, 30});
                    row->AddComponent<platform::Button>();
                    auto* text = row->AddComponent<platform::Text>();
                    // Of the ten button rows, five (0, 4, 8, 12, 16) carry colour markup and
                    // Chinese characters and five are plain, so both kinds of text are measured.
                    text->text = r % 4 == 0 ? "<color=#FFFF00>购买</color> 12" : "Buy " + std::to_string(r);
                    text->fontSize = 20;
                } else {
                    auto* pic = row->AddComponent<platform::Image>();
                    pic->sprite = "Images/Ui/Icon";
                    pic->rectTransform().SetSize({140, 30});
                }
            }
        }
        // Needed here because some of the benchmarks never step the engine themselves and measure
        // the scene as this step leaves it.
        engine->Step(1.0f / 60.0f);  // start everything
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene;
    size_t commands = 0;
    for (auto _ : state) {
        // Build is called directly on an unchanged scene, so the loop times the making of the list
        // without a simulation step.
        scene.engine->renderer().Build(scene.engine->backend());
        commands = scene.engine->renderer().lastList().commands.size();
        benchmark::DoNotOptimize(commands);
    }
    state.counters["commands"] = double(commands);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_SettleCanvases(benchmark::State& state) {
    // Without sprites there are no world labels either, which leaves the camera and the ten
    // panels. Nothing changes between passes, so this is the cost of settling a layout that has
    // already had its step.
    Scene scene(0);
    for (auto _ : state) platform::ViewTree::SettleCanvases();
}
BENCHMARK(BM_SettleCanvases)->Unit(benchmark::kMicrosecond);

void BM_HitTestTap(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // One iteration is the sum of both casts: an interface point near the right edge, then the
        // middle of the 720 by 1280 window for the world.
        benchmark::DoNotOptimize(scene.engine->input().RaycastInterface({700, 20}));
        benchmark::DoNotOptimize(scene.engine->input().RaycastWorld({360, 640}));
    }
}
BENCHMARK(BM_HitTestTap)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithoutDrawing(benchmark::State& state) {
    Scene scene;
    // A fixed step advances the same simulated time in each iteration, however long the iteration
    // takes.
    for (auto _ : state) scene.engine->Step(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
