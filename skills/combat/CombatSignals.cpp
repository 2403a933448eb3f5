/*
 * Keeps one shared signal per event in a function-local static, created on first use, so listeners
 * may connect before anything has been sent.
 */
#include "skills/combat/CombatSignals.h"

namespace game::skill {

platform::Signal<Hero*>& CombatSignals::OnStunned() {
    static platform::Signal<Hero*> signal;
    return signal;
}

platform::Signal<Hero*, Hero*>& CombatSignals::OnReached() {
    static platform::Signal<Hero*, Hero*> signal;
    return signal;
}

void CombatSignals::Stunned(Hero& hero) { OnStunned().Invoke(&hero); }
void CombatSignals::Reached(Hero& from, Hero& hero) { OnReached().Invoke(&from, &hero); }

}  // namespace game::skill
