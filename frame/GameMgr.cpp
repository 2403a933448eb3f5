/*
 * Forwards the engine's frame call and two repeating timers to the callbacks that scene managers
 * registered, and hands persistence requests to the installed store, doing nothing when there is
 * none. Awake loads content before starting the timers. The pause flag is tested at each tick, so
 * the timers keep running during a pause and resume needs no re-registration.
 */
#include "frame/GameMgr.h"

#include "platform/Scheduler.h"

namespace game {

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

void GameMgr::Awake() {
    // Start-up: tables, then profile/settings/arena boards, then the slow ticks.
    if (loadOnCreate) {
        LoadTables();
        Load();
    }
    StartTimers();
}

void GameMgr::LoadTables() {
    if (store) store->LoadTables();
}

void GameMgr::Load() {
    if (store) store->Load(*this);
}

std::shared_ptr<data::GameData> GameMgr::New() { return store ? store->New(*this) : nullptr; }

void GameMgr::Save() {
    if (store) store->Save(*this);
}

void GameMgr::LoadPvp() {
    if (store) store->LoadPvp(*this);
}

// Null data is dropped here because the store takes the board by reference.
void GameMgr::SavePvp(int key, const std::shared_ptr<data::PvpData>& data) {
    if (store && data) store->SavePvp(*this, key, *data);
}

void GameMgr::StartTimers() {
    auto& scheduler = platform::Engine::Get().scheduler();
    scheduler.Repeat(Life(), "GameMgr.Loop_01", 0.1f, 0.1f, [this] { Loop_01(); });
    scheduler.Repeat(Life(), "GameMgr.Loop_1", 1.0f, 1.0f, [this] { Loop_1(); });
}

void GameMgr::Update(float dt) { Loop(dt); }

// The base version marks the singleton as deleted, after which GetMe() returns null instead of
// creating a new manager.
void GameMgr::OnDestroy() { MonoSingleton<GameMgr>::OnDestroy(); }

namespace {
// Calls every entry in list order; an empty entry is skipped. An exception ends this dispatch.
template <class List, class... Args>
void Dispatch(const List& list, Args... args) {
    // Indexing with the size reread each round stays valid when a callback registers or
    // unregisters; iterators could dangle.
    for (size_t i = 0; i < list.size(); ++i) {
        auto call = list[i].call;  // a copy: the list may change inside the call
        if (call) call(args...);
    }
}

template <class List>
void RemoveOwner(List& list, const void* owner, int operation) {
    std::erase_if(list, [&](const auto& cb) { return cb.owner == owner && cb.operation == operation; });
}
}  // namespace

bool GameMgr::Loop(float t) {
    if (isPause) return false;
    Dispatch(loops, t);
    return true;
}

bool GameMgr::Loop_01() {
    if (isPause) return false;
    Dispatch(loops01);
    return true;
}

bool GameMgr::Loop_1() {
    if (isPause) return false;
    Dispatch(loops1);
    return true;
}

// The callbacks keep the raw pointer, so an owner must unregister before it is destroyed.
void GameMgr::Register(ILoop* owner) {
    loops.push_back({owner, 0, [owner](float t) { return owner->Loop(t); }});
    loops01.push_back({owner, 1, [owner] { return owner->Loop_01(); }});
    loops1.push_back({owner, 2, [owner] { return owner->Loop_1(); }});
}

// Only addresses are compared and the owner is not called, so this works while it is being
// destroyed.
void GameMgr::Unregister(const ILoop* owner) {
    RemoveOwner(loops, owner, 0);
    RemoveOwner(loops01, owner, 1);
    RemoveOwner(loops1, owner, 2);
}

}  // namespace game
