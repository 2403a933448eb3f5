#include "roles/Wall.h"

#include <algorithm>

#include "roles/RoleLinks.h"

namespace game {

void Wall::AddAttackMax(int value) {
    if (!data) return;
    data->attackExtra += value;
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(*this, value, TipType::Blood, 0);
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

void Wall::SubAttackMax(int value) {
    if (!data) return;
    data->attackExtra -= value;
    data->attack = std::min(data->attack + value, 0);
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(*this, -value, TipType::Blood, 0);
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

void Wall::OnDead(bool) {
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->WallFallen();
}

}  // namespace game
