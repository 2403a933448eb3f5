#pragma once
// The battle's scene manager that ticks its two state machines: the game
// machine (the cycle of a wave) and then the round machine (the attack
// sequence). Both are components of the battle scene, wired when it is built.
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"

namespace game {

// What GameStateMgr needs of a state machine.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Init() = 0;
    virtual void Loop(float t) = 0;
};

class GameStateMgr : public MonoSingletonInPrefab<GameStateMgr> {
    WK_CLASS_NAME(GameStateMgr)

public:
    IStateMachine* game = nullptr;
    IStateMachine* round = nullptr;

    // Enters the first state of each machine (called once by the battle scene).
    void Init() {
        if (game) game->Init();
        if (round) round->Init();
    }
    bool Loop(float t) override {
        if (game) game->Loop(t);
        if (round) round->Loop(t);
        return MonoSingletonInPrefab<GameStateMgr>::Loop(t);
    }
};

}  // namespace game
