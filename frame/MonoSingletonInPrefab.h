#pragma once
// A manager placed in a scene. At creation it takes the class's slot; at start
// it registers its three ticks with GameMgr (creating GameMgr if needed); when
// destroyed it removes them. GetMe() never creates anything and reads as none
// once the instance is destroyed.
#include "frame/GameMgr.h"
#include "frame/ILoop.h"
#include "platform/Object.h"

namespace game {

template <class T>
class MonoSingletonInPrefab : public platform::Component, public ILoop {
public:
    static inline platform::Ref<T> _instance;

    static T* GetMe() { return _instance.Get(); }

    void Awake() override { _instance = platform::Ref<T>(static_cast<T*>(this)); }
    // Subclasses that override Start call this first.
    void Start() override {
        if (GameMgr* mgr = GameMgr::GetMe()) mgr->Register(this);
    }
    void OnDestroy() override {
        // During shutdown GameMgr may already be gone; then there is nothing to remove.
        if (GameMgr* mgr = GameMgr::Existing()) mgr->Unregister(this);
    }

    bool Loop(float /*t*/) override { return true; }
    bool Loop_01() override { return true; }
    bool Loop_1() override { return true; }
};

}  // namespace game
