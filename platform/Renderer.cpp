/*
 * Refills one draw list from a scan of the view tree and presents it through the backend. World
 * renderers emit first, then the graphics of each canvas in scan order.
 */
#include "platform/Renderer.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/view/ViewTree.h"
#include "platform/view/WorldRenderer.h"

namespace platform {

Renderer::Renderer() : _scan(std::make_unique<ViewScan>()) {}
Renderer::~Renderer() = default;

void Renderer::Draw(Backend& backend) {
    Build(backend);
    backend.Present(_list);
}

void Renderer::Build(Backend& backend) {
    _list.Clear();
    // Back to the default clear value, so a build without a main camera does not keep the previous
    // camera's background.
    _list.clear = DrawList{}.clear;
    ViewTree::Scan(*_scan);
    const SizeI screen = Engine::Instance() ? Engine::Get().screenSize() : backend.ScreenSize();

    // Without a main camera the world is skipped, but canvases still emit.
    if (const Camera* camera = Camera::main()) {
        _list.clear = camera->backgroundColor;
        WorldDrawContext world{backend, _list, *camera, screen, camera->pixelsPerUnit(), camera->transform().position()};
        for (WorldRenderer* r : _scan->world) r->Emit(world);
    }

    UiDrawContext ui{backend, _list, screen};
    for (Canvas* canvas : _scan->layers)
        canvas->ForEachGraphic([&](Graphic& g, const UiState& state) { g.Emit(ui, state); });
}

}  // namespace platform
