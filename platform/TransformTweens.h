#pragma once
// Tweens of a scene object's transform. The tween's target is the object, so
// KillTarget(object.Life()) stops them and they end quietly when it is destroyed.
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace platform {

// Moves the object to a world position.
inline Tween DoMove(Transform& t, Vec3 to, float duration) {
    Ref<GameObject> object(&t.gameObject());
    return Engine::Get().tweens().To(
        object->Life(), [object] { return object ? object->transform().position() : Vec3{}; }, to, duration,
        [object](Vec3 v) {
            if (object) object->transform().SetPosition(v);
        });
}

// Moves the object's world x (or y) alone, from where it is when the tween starts.
inline Tween DoMoveAxis(Transform& t, int axis, float to, float duration) {
    Ref<GameObject> object(&t.gameObject());
    return Engine::Get().tweens().To(
        object->Life(),
        [object, axis] {
            if (!object) return 0.0f;
            const Vec3 p = object->transform().position();
            return axis == 0 ? p.x : p.y;
        },
        to, duration,
        [object, axis](float v) {
            if (!object) return;
            Vec3 p = object->transform().position();
            (axis == 0 ? p.x : p.y) = v;
            object->transform().SetPosition(p);
        });
}
inline Tween DoMoveX(Transform& t, float to, float duration) { return DoMoveAxis(t, 0, to, duration); }
inline Tween DoMoveY(Transform& t, float to, float duration) { return DoMoveAxis(t, 1, to, duration); }

// Moves the object to a position relative to its parent.
inline Tween DoLocalMove(Transform& t, Vec3 to, float duration) {
    Ref<GameObject> object(&t.gameObject());
    return Engine::Get().tweens().To(
        object->Life(), [object] { return object ? object->transform().localPosition : Vec3{}; }, to, duration,
        [object](Vec3 v) {
            if (object) object->transform().localPosition = v;
        });
}

// Scales the object.
inline Tween DoScale(Transform& t, Vec3 to, float duration) {
    Ref<GameObject> object(&t.gameObject());
    return Engine::Get().tweens().To(
        object->Life(), [object] { return object ? object->transform().localScale : Vec3{1, 1, 1}; }, to, duration,
        [object](Vec3 v) {
            if (object) object->transform().localScale = v;
        });
}

// Stops every tween of the object.
inline int KillTweens(GameObject& object, bool complete = false) {
    return Engine::Get().tweens().KillTarget(object.Life(), complete);
}

}  // namespace platform
