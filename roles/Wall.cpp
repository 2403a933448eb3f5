/*
 * Changes a wall's maximum life through attackExtra, then shows a tip and refreshes the scene's
 * display. Views and scene are optional links.
 */
#include "roles/Wall.h"

#include <algorithm>

#include "platform/Saturating.h"
#include "roles/RoleLinks.h"

namespace game {

void Wall::AddAttackMax(int value) {
    if (!data) return;
    data->attackExtra = platform::SaturatingAdd(data->attackExtra, value);
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(*this, value, TipType::Blood, 0);
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

// With maximum 100 and attack -30, life is 70. Taking 20 gives attack -10 and life 70 of 80;
// taking 40 caps attack at 0, so life is 60 of 60.
void Wall::SubAttackMax(int value) {
    if (!data) return;
    data->attackExtra = platform::SaturatingSub(data->attackExtra, value);
    data->attack = std::min(data->attack + value, 0);
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(*this, -value, TipType::Blood, 0);
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

void Wall::OnDead(bool) {
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->WallFallen();
}

}  // namespace game
