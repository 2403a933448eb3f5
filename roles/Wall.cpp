#include "roles/Wall.h"

#include <algorithm>

#include "roles/RoleHooks.h"

namespace game {

void Wall::AddAttackMax(int value) {
    if (!data) return;
    data->attackExtra += value;
    if (RoleHooks::views.addTip) RoleHooks::views.addTip(*this, value, TipType::Blood, 0);
    if (RoleHooks::battle.showHp) RoleHooks::battle.showHp();
}

void Wall::SubAttackMax(int value) {
    if (!data) return;
    data->attackExtra -= value;
    data->attack = std::min(data->attack + value, 0);
    if (RoleHooks::views.addTip) RoleHooks::views.addTip(*this, -value, TipType::Blood, 0);
    if (RoleHooks::battle.showHp) RoleHooks::battle.showHp();
}

void Wall::OnDead(bool) {
    if (RoleHooks::battle.gameOver) RoleHooks::battle.gameOver();
}

}  // namespace game
