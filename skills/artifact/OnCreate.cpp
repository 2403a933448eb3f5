/*
 * Applies its effects inside Init, each running to completion in that call with nothing here to
 * undo it. The wall and card effects act only when the owner exists and is Blue, while the coin
 * effect accepts an owner of either side. Wall repairs look the wall up first, then change its
 * stored value and redraw the display.
 */
#include "skills/artifact/OnCreate.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "roles/RoleLinks.h"
#include "roles/Wall.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

bool PlayerArtifact::OwnedByPlayer() const {
    const Hero* owner = role.Get();
    return RoleLink::Exists(owner) && RoleLink::CampOf(*owner) == Camp::Blue;
}

// 1. Coin and removal pay --------------------------------------------------------------------

void 回合给钱::Init() {
    Hero* owner = role.Get();
    data::RoleData* record = owner ? RoleLink::DataOf(*owner) : nullptr;
    if (!RoleLink::Exists(owner) || !record) return;
    const int coin = ParamInt(1);
    record->coin += coin;
    RoleLink::AddTip(*owner, coin, TipType::Coin, 0);
}

// 2. The player's wall ---------------------------------------------------------------------

Wall* WallArtifact::PlayerWall() const {
    if (!OwnedByPlayer()) return nullptr;
    Hero* owner = role.Get();
    Hero* wall = RoleLink::PlayerWall();
    // An owner that is not a Wall fails this cast and gives null, so callers test the result
    // before touching its data.
    auto* found = dynamic_cast<Wall*>(wall ? wall : owner);
    return found && found->data ? found : nullptr;
}

void WallArtifact::ShowHp() {
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

void 基地回复::Init() {
    Wall* wall = PlayerWall();
    // Lost life is held as a negative number, so 0 or more leaves nothing to repair.
    if (!wall || wall->data->attack >= 0) return;
    const int amount = ParamInt(1);
    // From -5, a parameter of 3 gives -2, while a parameter of 8 stops at 0.
    wall->data->attack = std::min(wall->data->attack + amount, 0);
    RoleLink::AddTip(*wall, amount, TipType::Blood, 0);
    ShowHp();
}

void 基地回满::Init() {
    Wall* wall = PlayerWall();
    if (!wall || wall->data->attack >= 0) return;
    // The tip reads the lost life, so it has to come before the reset to 0.
    RoleLink::AddTip(*wall, std::abs(wall->data->attack), TipType::Blood, 0);
    wall->data->attack = 0;
    ShowHp();
}

void 基地血上限::Init() {
    if (Wall* wall = PlayerWall()) wall->AddAttackMax(ParamInt(1));
}

// 3. Cards and the shop's pool ---------------------------------------------------------------

void 羊群::Init() {
    if (!OwnedByPlayer()) return;
    const std::string id = Param(2);
    // The count is read once before the first card; zero or a negative count adds none.
    for (int i = 0, n = ParamInt(1); i < n; ++i)
        if (!data::DataMgr::AddCard(id)) break;  // no such role: the rest would fail alike
}

void 更多宝箱::Init() {
    if (!OwnedByPlayer() || !data || !data->map_num) return;
    for (const auto& [key, id] : *data->map_num) data::DataMgr::AddRolesMap(id);
}

void 召唤勇者::Init() {
    if (OwnedByPlayer()) data::DataMgr::AddCard(BraveId);
}

WK_REGISTER_SKILL(回合给钱);
WK_REGISTER_SKILL(消除给钱);
WK_REGISTER_SKILL(基地回复);
WK_REGISTER_SKILL(基地回满);
WK_REGISTER_SKILL(基地血上限);
WK_REGISTER_SKILL(羊群);
WK_REGISTER_SKILL(更多宝箱);
WK_REGISTER_SKILL(召唤勇者);

}  // namespace game::skill
