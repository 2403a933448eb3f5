#pragma once
// The base of what is drawn in the world through the main camera (sprites, world texts).
//
// World drawables are drawn before every canvas, in order of sortingOrder;
// equal orders keep tree order (depth first). Inactive objects and disabled
// renderers are not drawn.
#include "platform/Backend.h"
#include "platform/Object.h"

namespace platform {

class Camera;

struct WorldDrawContext {
    Backend& backend;
    DrawList& list;
    const Camera& camera;
    SizeI screen;
    float pixelsPerUnit = 1;  // screen pixels per world unit
    Vec3 eye;                 // the camera's position
    // Backend pixel (y down) of a world point.
    [[nodiscard]] Vec2 ToPixel(Vec3 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + float(screen.w) * 0.5f,
                float(screen.h) * 0.5f - (world.y - eye.y) * pixelsPerUnit};
    }
};

class WorldRenderer : public Component {
public:
    int sortingOrder = 0;
    // Appends the draw commands.
    virtual void Emit(WorldDrawContext& context) = 0;
};

}  // namespace platform
