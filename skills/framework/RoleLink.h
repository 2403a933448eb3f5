#pragma once
// What the skill framework reads and asks of roles and of the role manager.
//
// Skills and roles know each other: a role owns a SkillController, and skills
// reach their owner, its side's wall and the enemies. The framework's own
// code goes through these few calls only, so the skill headers need no role
// headers and a skill class can be compiled against forward declarations.
#include <functional>
#include <string>
#include <vector>

#include "data/Camp.h"
#include "data/GridPoint.h"
#include "platform/Handle.h"
#include "kit/framework/TipType.h"

namespace game {
class Hero;
namespace data {
struct RoleData;
}
}  // namespace game

namespace game::skill {

class SkillController;

namespace RoleLink {

// The role is there: not null, not destroyed and not being destroyed.
[[nodiscard]] bool Exists(const Hero* hero);
[[nodiscard]] inline bool Exists(const platform::Ref<Hero>& hero) { return Exists(hero.Get()); }
// A checked handle to the role.
[[nodiscard]] platform::Ref<Hero> RefOf(Hero* hero);
// The role has been killed or removed.
[[nodiscard]] bool IsDead(const Hero& hero);
[[nodiscard]] Camp CampOf(const Hero& hero);
// The role's own record; null for a role without one.
[[nodiscard]] data::RoleData* DataOf(const Hero& hero);
[[nodiscard]] SkillController* SkillsOf(const Hero& hero);
[[nodiscard]] Vector2Int CellOf(const Hero& hero);
// The role's current attack (its remaining life); 0 without a record.
[[nodiscard]] int AttackOf(const Hero& hero);

// The player's wall and the enemy boss of the running battle; null outside a battle.
[[nodiscard]] Hero* PlayerWall();
[[nodiscard]] Hero* Boss();
// The enemies on the board (dead or alive), in the role manager's list order.
[[nodiscard]] std::vector<platform::Ref<Hero>> Reds();

// Queues a text tip or a number tip over the role (state 1: at the pop-up anchor).
void AddTip(Hero& hero, const std::string& msg, TipType type, int state);
void AddTip(Hero& hero, int value, TipType type, int state);
// A number tip whose end runs `onEnd` (a coin tip: when its coin lands); `onEnd` runs at once without views.
void AddTip(Hero& hero, int value, TipType type, int state, std::function<void()> onEnd);
// Redraws the role's bars.
void ShowBars(Hero& hero);
// Asks the role's state machine, without forcing, for its Show state (role state 2).
void PlayShow(Hero& hero);

}  // namespace RoleLink
}  // namespace game::skill
