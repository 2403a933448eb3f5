#pragma once
// The role views of a hero (HP bar, durability bar, tip queue) and how the
// rest of the game reaches them.
//
// The views are parts of their own under a hero, attached the first time the
// hero is shown (Attach is idempotent). Install() binds them where the roles
// find them (RoleLinks::views) for as long as the battle scene lives.
#include <functional>
#include <string>

#include "kit/framework/TipType.h"
#include "platform/Handle.h"

namespace game {

class Hero;
class HpBar;
class DpBar;
class RoleViewController;

namespace RoleViews {

// Gives the hero its views when it has none; returns its tip queue (null for a hero being destroyed).
RoleViewController* Attach(Hero& hero);
// Redraws both bars from the hero's record.
void ShowBars(Hero& hero);
// Shows or hides both bars.
void ShowOrHideBars(Hero& hero, bool flag);
// The hero's tip queue (attached on demand).
void AddTip(Hero& hero, int value, TipType type, int state, std::function<void()> callback = {});
void AddTip(Hero& hero, const std::string& msg, TipType type, int state, std::function<void()> callback = {});
// Shows the "out" tip of a hero that drops out of the fight.
void AddTipOut(Hero& hero);
// Registers the templates and pictures of the views and gives every role made from the role template
// its views.
void Register();
// Register(), then binds the calls above in RoleLinks::views while `owner` lives.
void Install(const platform::Living& owner);
// Registers the tip templates and the bar and coin pictures (idempotent).
void RegisterTemplates();

}  // namespace RoleViews
}  // namespace game
