#pragma once
// The engine: one frame loop over the object model, the clock services and a backend.
//
// Frame order
//   1. input: pointer events are hit-tested and delivered
//   2. start: components created since the last frame get Start()
//   3. update: Update(dt) of every active, enabled component, in creation order (only classes that
//      define Update are visited; the same for LateUpdate)
//   4. clock services: timed sequences, delayed and repeating calls, tweens
//   5. late update: LateUpdate(dt)
//   6. sweep: objects and components destroyed this frame get OnDestroy() and are freed
//   7. scene change: a requested scene is activated
//   8. draw: the scene is drawn through the backend
//
// Game logic always advances in whole steps of the fixed step (1/60 s), headless or in a window: a drawn
// frame runs as many steps as the real seconds since the last frame, times timeScale, have made due (the
// headless backend's frame is exactly one step), so a run replays step for step at any speed. Drawing alone
// follows real time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Object.h"

namespace platform {

class CoroutineRunner;
class Scheduler;
class TweenManager;
class SceneManager;
class Input;
class Renderer;

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend, BackendConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; asserts that one exists.
    static Engine& Get();
    // The engine of this process or nullptr.
    static Engine* Instance();

    // Opens the backend; false when it cannot (the reason is logged).
    bool Open();
    // Runs frames until Quit() or until `maxFrames` frames ran (0 = no limit). Returns frames run.
    long Run(long maxFrames = 0);
    // One drawn frame: BeginFrame, the logic steps due, EndFrame.
    void RunFrame();
    // One frame of exactly `dt` seconds, drawn (tests).
    void Step(float dt);
    // Starts a drawn frame: collects the backend's input for the next logic step and returns the steps now
    // due: the backend's seconds since the last frame times timeScale and hostScale, with what was left over
    // (a window runs at most MaxStepsPerFrame; time it cannot catch up is dropped).
    int BeginFrame();
    // One logic step of fixedStep() seconds; the input collected since the last step is delivered first.
    void StepLogic();
    // Draws the frame (nothing headless unless drawHeadless).
    void EndFrame();
    // Seconds of one logic step.
    [[nodiscard]] float fixedStep() const { return _config.fixedDelta; }
    static constexpr int MaxStepsPerFrame = 30;
    void Quit() { _quit = true; }
    [[nodiscard]] bool QuitRequested() const { return _quit; }

    // Engine clock: seconds of the current frame, total seconds, frames run.
    [[nodiscard]] float deltaTime() const { return _deltaTime; }
    [[nodiscard]] double time() const { return _time; }
    [[nodiscard]] long frameCount() const { return _frameCount; }
    // The game's speed: logic steps per step of real time (the battle's speed setting).
    float timeScale = 1;
    // The host's own speed on top of timeScale (auto-play's --speed).
    float hostScale = 1;

    [[nodiscard]] Backend& backend() { return *_backend; }
    [[nodiscard]] SceneManager& scenes() { return *_scenes; }
    [[nodiscard]] CoroutineRunner& coroutines() { return *_coroutines; }
    [[nodiscard]] Scheduler& scheduler() { return *_scheduler; }
    [[nodiscard]] TweenManager& tweens() { return *_tweens; }
    [[nodiscard]] Input& input() { return *_input; }
    [[nodiscard]] Renderer& renderer() { return *_renderer; }
    [[nodiscard]] SizeI screenSize() const;

    // Called once per frame before input and start, for hosts that drive the game (auto-play).
    std::function<void()> beforeFrame;
    // Whether headless frames are drawn into a DrawList too (tests of drawing; off for speed).
    bool drawHeadless = false;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class ObjectPool;

    void Register(Component* component);
    void MarkDestroy(GameObject* object);
    void ScheduleDestroy(const Ref<GameObject>& object, float delay);
    void MarkDestroy(Component* component);
    void StartPending();
    void Tick(float dt, const std::vector<InputEvent>& events);
    void TickUpdate(float dt);
    void TickLateUpdate(float dt);
    void Sweep();
    void NotifyDestroy(Component* component);
    void CollectTree(GameObject* object, std::vector<Component*>& doomed, std::vector<WeakLife>& objects);

    std::unique_ptr<Backend> _backend;
    BackendConfig _config;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<CoroutineRunner> _coroutines;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Renderer> _renderer;

    // Components whose class defines Update / LateUpdate, in creation order (the order of the calls).
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _unstarted;    // not started yet, in creation order
    std::uint64_t _unstartedLookedAt = 0;  // first tick of the objects' change clock after the last look
    std::vector<Ref<GameObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    bool _sweeping = false;
    std::vector<Ref<GameObject>> _roundObjects;      // what one sweep round frees
    std::vector<Ref<Component>> _roundComponents;
    std::vector<Component*> _sweepComponents;  // what one sweep round notifies
    std::vector<WeakLife> _sweepLives;         // the objects of that round

    std::vector<InputEvent> _pendingInput;  // collected by BeginFrame, delivered by the next logic step
    double _owed = 0;                       // game seconds due but not yet stepped
    float _deltaTime = 0;
    double _time = 0;
    long _frameCount = 0;
    bool _quit = false;
    bool _opened = false;
};

}  // namespace platform
