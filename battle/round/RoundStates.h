#pragma once
// The attack machine's states: one attack sequence of the battle.
//
// An attack state of the game machine forces this machine to AttCountStart;
// the sequence then runs AttCountStart -> AttCount -> AttCountEnd ->
// AttStart -> Att -> AttEnd on the states' timers. Each state with a pass
// walks the player's roles in board order, then the enemies, with one running
// delay that grows by the state's changeTime between the two camps when the
// player's pass did something. AttEnd decides what follows: another sequence
// for first strikes that are left, a new round, the end of the battle, or the
// release of the game state that started the sequence. Who takes part
// depends on the game state (AttackRoles).
//
//   index  object name     class
//   0      None            RoundNone
//   1      AttCountStart   AttCountStart
//   2      AttCount        AttCount
//   3      AttCountEnd     AttCountEnd
//   4      AttStart        AttStart
//   5      Att             Att
//   6      AttEnd          AttEnd
#include <functional>

#include "battle/round/AttackRoles.h"
#include "state/BaseState.h"
#include "data/Camp.h"
#include "data/records/ESkillTrigger.h"

namespace game {

class Hero;

// The places of the states in the attack machine.
namespace RoundIndex {
inline constexpr int None = 0;
inline constexpr int AttCountStart = 1;
inline constexpr int AttCount = 2;
inline constexpr int AttCountEnd = 3;
inline constexpr int AttStart = 4;
inline constexpr int Att = 5;
inline constexpr int AttEnd = 6;
inline constexpr int Count = 7;
// The state objects' names, in machine order (the interval table's keys).
inline constexpr const char* Names[Count] = {"None", "AttCountStart", "AttCount", "AttCountEnd",
                                             "AttStart", "Att", "AttEnd"};
}  // namespace RoundIndex

// A state of the attack machine that walks both camps.
class RoundPassState : public BaseState {
    WK_CLASS_NAME(RoundPassState)

protected:
    // One role's part of the pass: `isBlue` tells the camp; returns whether the role did something.
    using RoleStep = std::function<bool(Hero& hero, float& t, bool isBlue)>;
    // The player's camp, then the enemies, one running delay from `t`; the timer covers it when
    // anything happened. Returns whether anything happened.
    bool TwoCampPass(float t, const RoleStep& step);
    // Starts the role's skills of `trigger`; whether any started.
    bool StartTrigger(Hero& hero, skill::ESkillTrigger trigger, float& t) const;
};

// 0: rests until an attack state forces the machine on.
class RoundNone : public BaseState {
    WK_CLASS_NAME(RoundNone)

public:
    void Begin(float) override {}
    bool Loop(float) override { return false; }
    bool CanExit() override { return false; }
    void StateEnd() override {}
};

// 1: the roles taking part show their attack value.
class AttCountStart : public RoundPassState {
    WK_CLASS_NAME(AttCountStart)

public:
    // Every skill learns an attack sequence starts, then the begin sequence.
    platform::Coroutine Enter() override;
    void Begin(float t) override;
};

// 2: the attack-counting skills of the roles taking part.
class AttCount : public RoundPassState {
    WK_CLASS_NAME(AttCount)

public:
    void Begin(float t) override;
};

// 3: the closing count; when the machine moves on, roles with nothing left drop out.
class AttCountEnd : public RoundPassState {
    WK_CLASS_NAME(AttCountEnd)

public:
    void Begin(float t) override;
    // Waits for every skill queue to empty, then asks for the next state.
    void StateEnd() override;
    // The drop-out.
    void Finish() override;
};

// 4: the preparing skills of the roles taking part.
class AttStart : public RoundPassState {
    WK_CLASS_NAME(AttStart)

public:
    void Begin(float t) override;
};

// 5: the attack itself, in board order.
class Att : public RoundPassState {
    WK_CLASS_NAME(Att)

public:
    // Raises the arena score to the player's current total attack, then the begin sequence.
    platform::Coroutine Enter() override;
    void Begin(float t) override;
};

// 6: counts what is left and decides the next step.
class AttEnd : public RoundPassState {
    WK_CLASS_NAME(AttEnd)

public:
    void Begin(float t) override;
    // After the timer, once projectiles and skills are done, decides (again each frame while current).
    void StateEnd() override;
    // Every skill learns the sequence is over; buffs end and displays refresh.
    void Finish() override;

    // 0 nothing more, 1 first strikes left at battle start, 2 first strikes left at round start,
    // 3 attacks left in the common attack.
    [[nodiscard]] int State() const { return _state; }

private:
    int _state = 0;
};

// Adds the attack machine's seven states, named in machine order, on children of the controller's object.
class RoundStateController;
void BuildRoundStates(RoundStateController& machine);

}  // namespace game
