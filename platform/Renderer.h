#pragma once
// Builds the frame's DrawList from the scene: world sprites through the main
// camera (sorted by sorting order), then the interface canvas in tree order.
#include "platform/Backend.h"

namespace platform {

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Collects what the scene shows and hands it to the backend.
    void Draw(Backend& backend);
    [[nodiscard]] const DrawList& lastList() const { return _list; }

private:
    DrawList _list;
};

}  // namespace platform
