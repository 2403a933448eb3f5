#pragma once
// The game machine's states: the fourteen-state cycle of one wave.
//
//   index  object name    class         work                                   waits for
//   0      None           GameNone      sets up the wave; the player shops     the next button
//   1      Move           GameMove      deals the player's roles onto cells    all roles idle
//   2      CountStart     CountStart    trigger pass CountStart                all skills done
//   3      Count          Count         trigger pass Count                     all skills done
//   4      CountEnd       CountEnd      trigger pass CountEnd                  all skills done
//   5      Upgrade        Upgrade       trigger pass Upgrade                   all skills done
//   6      ProduceStart   ProduceStart  the wall, then pass Show               all skills done
//   7      Produce        Produce       trigger pass Produce                   all skills done
//   8      ProduceEnd     ProduceEnd    the wall, then pass Coin               all skills done
//   9      BattleStart    BattleStart   first strikes (the attack machine)     the release flag
//   10     RoundStart     RoundStart    a new round                            the release flag
//   11     CommonAtt      CommonAtt     every role's attack                    the release flag
//   12     RoundEnd       RoundEnd      nothing                                no projectile in flight
//   13     BattleEnd      BattleEnd     trigger pass BattleEnd                 all roles idle, all skills done
//
// Every state ends the same way: once its timer has run out it tests its wait
// each frame; when the wait holds it stops polling, logs its duration and,
// with an automatic controller, forces the machine on. The attack machine
// jumps to 10 and 13, and the continue after a lost battle to 12.
#include "state/BaseStateGame.h"
#include "data/Camp.h"
#include "data/records/ESkillTrigger.h"

namespace game {

class GameStateController;

// The places of the states in the game machine.
namespace GameIndex {
inline constexpr int None = 0;
inline constexpr int Move = 1;
inline constexpr int CountStart = 2;
inline constexpr int Count = 3;
inline constexpr int CountEnd = 4;
inline constexpr int Upgrade = 5;
inline constexpr int ProduceStart = 6;
inline constexpr int Produce = 7;
inline constexpr int ProduceEnd = 8;
inline constexpr int BattleStart = 9;
inline constexpr int RoundStart = 10;
inline constexpr int CommonAtt = 11;
inline constexpr int RoundEnd = 12;
inline constexpr int BattleEnd = 13;
inline constexpr int Total = 14;
// The state objects' names, in machine order (the interval table's keys).
inline constexpr const char* Names[Total] = {"None",         "Move",    "CountStart", "Count",       "CountEnd",
                                             "Upgrade",      "ProduceStart", "Produce", "ProduceEnd",
                                             "BattleStart",  "RoundStart", "CommonAtt", "RoundEnd", "BattleEnd"};
}  // namespace GameIndex

// A game state whose work is trigger passes over the roles.
class GamePassState : public BaseStateGame {
    WK_CLASS_NAME(GamePassState)

protected:
    // One trigger pass over a camp in board order, from the running delay `t`; whether any skill started.
    bool Pass(Camp camp, skill::ESkillTrigger trigger, float& t) const;
    // The player's wall starts its skills of `trigger`; whether any started.
    bool WallPass(skill::ESkillTrigger trigger, float& t) const;
    // Adds the passes' delay and the closing time to the timer when anything started.
    void Extend(bool started, float t) { if (started) _useTime += t + exitTime; }
    // The common wait: every skill queue is empty.
    [[nodiscard]] static bool AllSkillsDone();
    [[nodiscard]] static bool AllRolesIdle();
};

// 0: the pause between waves.
class GameNone : public GamePassState {
    WK_CLASS_NAME(GameNone)

public:
    // Music, banner, removed cards leave, the next wave is set up, waiting roles walk in, buffs end.
    platform::Coroutine Enter() override;
    // The enemies' totals are taken and shown.
    void Begin(float t) override;
};

// 1: the dealing of the board.
class GameMove : public GamePassState {
    WK_CLASS_NAME(GameMove)

public:
    void Begin(float t) override;
    void StateEnd() override;
    // Every skill learns the layout is final.
    void Finish() override;
};

// A single trigger pass over the player's camp, ended when every skill is done.
class GameTriggerState : public GamePassState {
    WK_CLASS_NAME(GameTriggerState)

public:
    void Begin(float t) override;
    void StateEnd() override;

protected:
    explicit GameTriggerState(skill::ESkillTrigger trigger) : _trigger(trigger) {}
    skill::ESkillTrigger _trigger;
};

// 2 to 5 and 7.
class CountStart : public GameTriggerState {
    WK_CLASS_NAME(CountStart)
public:
    CountStart() : GameTriggerState(skill::ESkillTrigger::CountStart) {}
};
class Count : public GameTriggerState {
    WK_CLASS_NAME(Count)
public:
    Count() : GameTriggerState(skill::ESkillTrigger::Count) {}
};
class CountEnd : public GameTriggerState {
    WK_CLASS_NAME(CountEnd)
public:
    CountEnd() : GameTriggerState(skill::ESkillTrigger::CountEnd) {}
};
class Upgrade : public GameTriggerState {
    WK_CLASS_NAME(Upgrade)
public:
    Upgrade() : GameTriggerState(skill::ESkillTrigger::Upgrade) {}
};
class Produce : public GameTriggerState {
    WK_CLASS_NAME(Produce)
public:
    Produce() : GameTriggerState(skill::ESkillTrigger::Produce) {}
    // Every hero's skills learn the production is over.
    void Finish() override;
};

// 6: the wall and then the roles show their values.
class ProduceStart : public GameTriggerState {
    WK_CLASS_NAME(ProduceStart)
public:
    ProduceStart() : GameTriggerState(skill::ESkillTrigger::Show) {}
    void Begin(float t) override;
};

// 8: the wall's and the roles' income; the turn turns to battle.
class ProduceEnd : public GameTriggerState {
    WK_CLASS_NAME(ProduceEnd)
public:
    ProduceEnd() : GameTriggerState(skill::ESkillTrigger::Coin) {}
    void Begin(float t) override;
    // The board is recorded for the arena, production buffs end, banner and music turn to battle.
    void Finish() override;
};

// A state that drives the attack machine and waits for its release.
class GameAttackState : public GamePassState {
    WK_CLASS_NAME(GameAttackState)

public:
    void Begin(float) override {}
    // Waits for the release flag, then the ending pattern.
    void StateEnd() override;
};

// 9: the first strikes of the battle.
class BattleStart : public GameAttackState {
    WK_CLASS_NAME(BattleStart)
public:
    platform::Coroutine Enter() override;
};

// 10: the start of a round.
class RoundStart : public GameAttackState {
    WK_CLASS_NAME(RoundStart)
public:
    platform::Coroutine Enter() override;
    void Begin(float t) override;
    // Stops the waiting routine if it still runs.
    void Finish() override;

    // The fills of 补位: the player's free places from the deck's "train" roles, and the opponent's from
    // its spare roles. Each returns the number of heroes created.
    static int FillPlayer();
    static int FillOpponent();

private:
    platform::CoroutineId _wait;
    static platform::Coroutine WaitRoutine(platform::Ref<RoundStart> self);
};

// 11: every role's attack.
class CommonAtt : public GameAttackState {
    WK_CLASS_NAME(CommonAtt)
public:
    platform::Coroutine Enter() override;
};

// 12: waits for the last projectiles.
class RoundEnd : public GamePassState {
    WK_CLASS_NAME(RoundEnd)
public:
    void Begin(float) override {}
    void StateEnd() override;
};

// 13: the end of the battle.
class BattleEnd : public GamePassState {
    WK_CLASS_NAME(BattleEnd)
public:
    void Begin(float t) override;
    void StateEnd() override;
    // Every skill learns the battle is over, health is reset, badges hidden, enemies walk off.
    void Finish() override;
};

// Adds the game machine's fourteen states, named in machine order, on children of the controller's object.
void BuildGameStates(GameStateController& machine);

}  // namespace game
