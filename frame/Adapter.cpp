/*
 * Fits the view to the screen's aspect and fences the battle scene. Awake looks up the camera and
 * canvas that Fit adjusts from Start; either may be missing. The boxes are placed a second later
 * from the camera's visible corner.
 */
#include "frame/Adapter.h"

#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"

namespace game {

void Adapter::Awake() {
    _camera = GetComponent<platform::Camera>();
    if (auto* canvas = platform::GameObject::Find("Canvas")) _canvas = canvas->GetComponent<platform::Canvas>();
}

void Adapter::Start() { Fit(platform::Camera::screenSize()); }

void Adapter::Fit(platform::SizeI screen) {
    // An empty screen would make the aspect a division by zero.
    if (screen.w <= 0 || screen.h <= 0) return;
    const float a = static_cast<float>(screen.w) / static_cast<float>(screen.h);
    const float d = width / height;
    if (_canvas) _canvas->matchWidthOrHeight = a > d ? 1.0f : 0.0f;
    // Starts from `size`, not the current value, so repeated fits don't add up. At 1080 × 2400, a
    // = 0.45 and d = 0.5625 give 5 × 0.5625 / 0.45 = 6.25. Screens wider than high keep the
    // camera's size.
    if (_camera && a <= 1.0f) _camera->orthographicSize = a > d ? size * a / d : size * d / a;
}

platform::Vec2 Adapter::GetRectWorld() const {
    const float ortho = _camera ? _camera->orthographicSize : size;
    return {ortho * width / height, ortho};
}

void SceneAdapter::Start() {
    Invoke("SceneAdapter.PlaceBoxes", 1.0f, [this] { PlaceBoxes(); });
}

void SceneAdapter::PlaceBoxes() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::SizeI screen = platform::Camera::screenSize();
    const platform::Vec3 c =
        camera->ScreenToWorldPoint({static_cast<float>(screen.w), static_cast<float>(screen.h), 0});
    struct Box {
        platform::Vec3 position, scale;
    };
    // Negating the corner for the left and bottom boxes relies on a view centred on the world
    // origin.
    const Box boxes[] = {{{c.x + 3.6f, 0}, {1, 3, 1}},
                         {{-(c.x + 3.6f), 0}, {1, 3, 1}},
                         {{0, c.y + 6.4f}, {3, 1, 1}},
                         {{0, -(c.y + 6.4f)}, {3, 1, 1}}};
    for (const Box& box : boxes) {
        platform::GameObject* o = platform::Prefabs::Instantiate(prefab, &transform());
        if (!o) return;
        o->transform().localPosition = box.position;
        o->transform().localScale = box.scale;
    }
}

}  // namespace game
