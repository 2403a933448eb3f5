#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Coroutine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Backend> backend, BackendConfig config)
    : _backend(std::move(backend)), _config(std::move(config)) {
    assert(!g_engine && "only one Engine may exist at a time: destroy the old one first");
    g_engine = this;
    _coroutines = std::make_unique<CoroutineRunner>();
    _scheduler = std::make_unique<Scheduler>();
    _tweens = std::make_unique<TweenManager>();
    _input = std::make_unique<Input>();
    _renderer = std::make_unique<Renderer>();
    _scenes = std::make_unique<SceneManager>();
    // The services stamp what is made during frame N with N, so it first runs in frame N + 1.
    auto clock = [this] { return FrameTime{static_cast<std::uint64_t>(_frameCount), _time}; };
    _coroutines->SetFrameClock(clock);
    _scheduler->SetFrameClock(clock);
    _tweens->SetFrameClock(clock);
}

Engine::~Engine() {
    _scenes->UnloadAll();
    Sweep();
    _scenes.reset();
    if (_opened) _backend->Close();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no Engine exists: create a platform::Engine before using scene objects");
    return *g_engine;
}

Engine* Engine::Instance() { return g_engine; }

bool Engine::Open() {
    if (_opened) return true;
    _opened = _backend->Open(_config);
    return _opened;
}

SizeI Engine::screenSize() const {
    SizeI s = _backend->ScreenSize();
    if (s.w <= 0 || s.h <= 0) s = _config.window;
    return s;
}

long Engine::Run(long maxFrames) {
    long frames = 0;
    while (!_quit && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void Engine::RunFrame() {
    const int steps = BeginFrame();
    for (int i = 0; i < steps && !_quit; ++i) StepLogic();
    EndFrame();
}

int Engine::BeginFrame() {
    std::vector<InputEvent> events;
    _backend->Poll(events);
    for (const auto& e : events)
        if (e.kind == InputEvent::Kind::Quit) _quit = true;
    _pendingInput.insert(_pendingInput.end(), events.begin(), events.end());
    const double step = _config.fixedDelta;
    _owed += double(_backend->NextFrameDelta()) * double(std::max(0.0f, timeScale)) * double(std::max(0.0f, hostScale));
    // A hair of tolerance: 4 x 1/60 in single precision must make 4 steps, not 3 and a remainder.
    int steps = static_cast<int>(std::floor(_owed / step + 1e-6));
    const int cap = _backend->IsHeadless() ? std::max(steps, 0) : MaxStepsPerFrame;
    if (steps > cap) {
        steps = cap;
        _owed = 0;
    } else {
        _owed = std::max(0.0, _owed - steps * step);
    }
    return steps;
}

void Engine::StepLogic() {
    std::vector<InputEvent> events;
    events.swap(_pendingInput);
    Tick(_config.fixedDelta, events);
}

void Engine::EndFrame() {
    if (!_backend->IsHeadless() || drawHeadless) _renderer->Draw(*_backend);
}

void Engine::Step(float dt) {
    std::vector<InputEvent> events;
    events.swap(_pendingInput);
    _backend->Poll(events);
    for (const auto& e : events)
        if (e.kind == InputEvent::Kind::Quit) _quit = true;
    Tick(dt, events);
    EndFrame();
}

void Engine::Tick(float dt, const std::vector<InputEvent>& events) {
    _deltaTime = dt;
    _time += dt;
    ++_frameCount;

    if (beforeFrame) beforeFrame();

    _input->Process(events);

    StartPending();

    TickUpdate(dt);

    _coroutines->Tick(dt);
    _scheduler->Tick(dt);
    _tweens->Tick(dt);

    TickLateUpdate(dt);

    Sweep();
    if (_scenes->Advance()) Sweep();
}

void Engine::TickUpdate(float dt) {
    // Components created during this walk wait for the next frame.
    const size_t count = _updaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i];
        if (c->_started && !c->IsDestroying() && c->isActiveAndEnabled()) c->Update(dt);
    }
}

void Engine::TickLateUpdate(float dt) {
    const size_t count = _lateUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdaters[i];
        if (c->_started && !c->IsDestroying() && c->isActiveAndEnabled()) c->LateUpdate(dt);
    }
}

void Engine::Register(Component* component) {
    if (component->_updates) _updaters.push_back(component);
    if (component->_lateUpdates) _lateUpdaters.push_back(component);
    _unstarted.push_back(component);
}

void Engine::StartPending() {
    // Those left waiting can only start after a change of some object (a component made, switched on,
    // shown or marked for destruction stamps its object): until then there is nothing to look at.
    if (_unstartedLookedAt != 0 && GameObject::changeClock() < _unstartedLookedAt) return;
    // Index walk: components created inside Start are started in the same pass. Those still waiting
    // (inactive or disabled) close up at the front of the list, in their order; those being destroyed leave it.
    size_t waiting = 0;
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* c = _unstarted[i];
        if (c->IsDestroying()) continue;
        if (!c->isActiveAndEnabled()) {
            _unstarted[waiting++] = c;
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _unstarted.resize(waiting);
    _unstartedLookedAt = GameObject::changeClock() + 1;
}

void Engine::MarkDestroy(GameObject* object) {
    if (!object || object->_sceneRoot) return;
    struct Marker {
        static void Mark(GameObject& o) {
            o._destroying = true;
            o.Stamp();
            for (auto& child : o._children) Mark(*child);
        }
    };
    const bool already = object->_destroying;
    Marker::Mark(*object);
    if (!already) _doomedObjects.emplace_back(object);
}

void Engine::MarkDestroy(Component* component) {
    if (!component || component->_destroying) return;
    component->_destroying = true;
    component->_object->Stamp();
    _doomedComponents.emplace_back(component);
}

void Engine::ScheduleDestroy(const Ref<GameObject>& object, float delay) {
    // On the engine clock, counted from this frame; the call goes with the object if it dies first.
    // The call holds only the handle, so it fits in the function without a heap block of its own.
    _scheduler->Once(object->Life(), "Engine.Destroy", delay, [object] {
        if (GameObject* o = object.Get()) Engine::Get().MarkDestroy(o);
    });
}

void Engine::NotifyDestroy(Component* c) {
    if (c->_destroyNotified) return;
    c->_destroying = true;
    c->_destroyNotified = true;
    if (c->_enabledNotified) {
        c->_enabledNotified = false;
        c->OnDisable();
    }
    c->OnDestroy();
}

void Engine::CollectTree(GameObject* object, std::vector<Component*>& doomed, std::vector<WeakLife>& objects) {
    objects.push_back(object->Life());
    for (size_t i = 0; i < object->_components.size(); ++i) doomed.push_back(object->_components[i].get());
    for (size_t i = 0; i < object->_children.size(); ++i) CollectTree(object->_children[i].get(), doomed, objects);
}

void Engine::Sweep() {
    if (_sweeping) return;
    _sweeping = true;
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        // Lists kept from sweep to sweep, swapped so that both sides keep their room (a sweep never
        // runs inside another).
        std::vector<Ref<GameObject>>& objects = _roundObjects;
        std::vector<Ref<Component>>& components = _roundComponents;
        objects.clear();
        components.clear();
        objects.swap(_doomedObjects);
        components.swap(_doomedComponents);
        std::vector<Component*>& doomed = _sweepComponents;
        std::vector<WeakLife>& lives = _sweepLives;
        doomed.clear();
        lives.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) doomed.push_back(c);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) CollectTree(o, doomed, lives);
        // Destruction calls may destroy more; those are handled in the next round of this loop.
        for (size_t i = 0; i < doomed.size(); ++i) NotifyDestroy(doomed[i]);
        for (Component* c : doomed) {
            _coroutines->StopAll(c->Life());
            _scheduler->CancelAll(c->Life());
            _tweens->KillTarget(c->Life());
        }
        for (const auto& life : lives) {
            _scheduler->CancelAll(life);
            _tweens->KillTarget(life);
        }
        std::erase_if(_updaters, [](Component* c) { return c->_destroyNotified; });
        std::erase_if(_lateUpdaters, [](Component* c) { return c->_destroyNotified; });
        std::erase_if(_unstarted, [](Component* c) { return c->_destroyNotified; });

        // Free single components first (their objects may live on), then whole trees.
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                GameObject& owner = *c->_object;
                std::erase_if(owner._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
                owner.Stamp();
            }
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o || !o->_parent) continue;
            std::unique_ptr<GameObject> owned = o->_parent->ReleaseChild(o);
            // An object of a pool goes back to it, unless the pool goes too.
            if (ObjectPool* pool = o->_pool.Get(); pool && !pool->IsDestroying()) pool->Retire(std::move(owned));
            owned.reset();
        }
    }
    _sweeping = false;
}

}  // namespace platform
