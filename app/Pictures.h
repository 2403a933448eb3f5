#pragma once
// Pictures the game draws itself until real art ships: role cards in their
// rarity's colour with the role's icon, coins, cells, panels.

namespace game::app {

void RegisterPictureMakers();

}  // namespace game::app
