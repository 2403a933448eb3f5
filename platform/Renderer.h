#pragma once
// Builds the frame's DrawList from the scene: world drawables through the main
// camera (sorted by sorting order, ties in tree order), then each canvas in
// order of its sorting order, depth first. The screen is cleared to the main
// camera's background colour; without a main camera the world is not drawn.
#include <memory>

#include "platform/Backend.h"

namespace platform {

struct ViewScan;

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Collects what the scene shows and hands it to the backend.
    void Draw(Backend& backend);
    // Collects what the scene shows into lastList() without presenting it.
    void Build(Backend& backend);
    [[nodiscard]] const DrawList& lastList() const { return _list; }

private:
    DrawList _list;
    std::unique_ptr<ViewScan> _scan;
};

}  // namespace platform
