#pragma once
// The loading curtain, shown at every scene change.
//
// Created at boot and kept across scenes on its own canvas, drawn above every scene's interface.
// Closing (before a scene change) lowers the curtain: "Loading Animation2" plays for the length of the
// controller's second clip, then "Loading Animation3" holds it down. Opening (when a scene has been
// built) shows it held down for the length of the third clip, plays "Loading Animation" to lift it and
// runs `callback` once. ChangeScene ties both to a scene load whose activation waits for the curtain.
#include <functional>
#include <memory>
#include <string>

#include "frame/ClassName.h"
#include "frame/MonoSingleton.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"

namespace platform {
class Animator;
struct SceneLoad;
}  // namespace platform

namespace game {

class LoadingView : public MonoSingleton<LoadingView> {
    WK_CLASS_NAME(LoadingView)

public:
    platform::Ref<platform::Animator> controller;  // the curtain's animation player
    std::function<void()> callback;                // run once when the curtain has opened

    // Opens the curtain (instantiating "Prefabs/Ui/Loading" when there is none).
    void Show();
    // Starts the closing sequence; `done` runs when the curtain is down.
    void OnClose(std::function<void()> done = {});
    // The closing sequence, for timed sequences that wait for it.
    platform::Coroutine CloseSequence();
    // Loads a scene with its activation held back until the curtain is down.
    std::shared_ptr<platform::SceneLoad> ChangeScene(const std::string& sceneName);

    // Whether the curtain covers the screen or is moving.
    [[nodiscard]] bool IsBusy() const { return _busy; }
    [[nodiscard]] platform::GameObject* Curtain() const { return _curtain.Get(); }

    void Awake() override;

    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    platform::GameObject* EnsureCurtain();
    platform::Coroutine OpenSequence();
    platform::Coroutine CloseThen(std::function<void()> done);
    platform::Coroutine CloseAndActivate(std::shared_ptr<platform::SceneLoad> load);

    platform::Ref<platform::GameObject> _curtain;
    platform::CoroutineId _running;
    bool _busy = false;
};

}  // namespace game
