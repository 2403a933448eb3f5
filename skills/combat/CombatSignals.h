#pragma once
// What combat skills tell the battle's views: a role was stunned (it skips
// attack rounds), a splash or a pierce reached a role's cell. The views
// listen with a scoped connection; the rules never wait for them.
#include "platform/ui/Signal.h"

namespace game {
class Hero;
}

namespace game::skill::CombatSignals {

// A stun made `hero` skip attack rounds (told when the stunning blow is shown).
platform::Signal<Hero*>& OnStunned();
// A splash or pierce hit of `from` reached `hero`'s cell (told when the hit is shown).
platform::Signal<Hero*, Hero*>& OnReached();

void Stunned(Hero& hero);
void Reached(Hero& from, Hero& hero);

}  // namespace game::skill::CombatSignals
