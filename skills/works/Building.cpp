/*
 * Applies the effects of buildings and support roles to the wall, the owner or the neighbours.
 * CanDeal, where a class defines it, checks the condition and usually narrows targets; Deal then
 * changes the data and Show puts the result on screen. Several skills pass the amount from one
 * step to the next in intValue, so the order of these calls matters. 驯化 and 指引 do their actual
 * work in Show, because their Deal is empty.
 */
#include "skills/works/Building.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "roles/views/RoleViews.h"
#include "skills/economy/EconomyMarkers.h"
#include "skills/framework/RoleLink.h"
#include "skills/income/Upgrade.h"

namespace game::skill {

// ---- 修理 -------------------------------------------------------------------------

Wall* 修理::RepairedWall() {
    // The cast gives null when the player's wall is not a Wall, and a wall without data is treated
    // the same way, so callers need a single null check.
    auto* wall = dynamic_cast<Wall*>(RoleLink::PlayerWall());
    return wall && wall->data ? wall : nullptr;
}

void 修理::Deal() {
    Wall* wall = RepairedWall();
    if (!wall) return;
    int r = ParamInt(1);
    if (const 加固* more = OnPlayerWall<加固>()) {
        r += more->ParamInt(1);
        wall->data->attackExtra += more->ParamInt(1);
    }
    // The wall's attack serves as a life offset with 0 as full. With parameter 1 at 3 and 加固
    // adding 2, r is 5: -10 becomes -5, while -3 stops at 0.
    wall->data->attack = std::min(wall->data->attack + r, 0);
    // Show reports this full amount, even when the cap let less through.
    intValue = r;
}

void 修理::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (const 加固* more = OnPlayerWall<加固>(); more && RoleLink::Exists(owner)) NameTip(*owner, *more);
    if (Wall* wall = RepairedWall(); wall && wall->skill) wall->skill->AddShow(intValue, TipType::Blood);
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

// ---- 勇者 -------------------------------------------------------------------------

void 勇者::Deal() {
    SkillController* own = Controller();
    if (!own) return;
    if (ParamInt(1) > 0) own->AddAttack(ParamInt(1));
    if (ParamInt(2) > 0) own->AddCoin(ParamInt(2));
    // The class has no CanDeal of its own, so the neighbours are filtered here. The result is
    // ignored because the owner's gains above do not depend on having any neighbour.
    KeepTargets([](Hero& candidate) { return Tagged(candidate, NeighbourTag); });
    ForTargets([this](Hero& target) {
        if (!target.skill) return;
        if (ParamInt(3) > 0) target.skill->AddAttack(ParamInt(3));
        if (ParamInt(4) > 0) target.skill->AddCoin(ParamInt(4));
    });
}

void 勇者::Show() {
    BaseSkill::Show();
    if (SkillController* own = Controller()) {
        if (ParamInt(1) > 0) own->AddShow(ParamInt(1), TipType::Attack);
        if (ParamInt(2) > 0) own->AddShow(ParamInt(2), TipType::Coin);
    }
    // Filtered as in Deal, so the numbers appear only over roles with the tag.
    KeepTargets([](Hero& candidate) { return Tagged(candidate, NeighbourTag); });
    ForTargets([this](Hero& target) {
        if (!target.skill) return;
        if (ParamInt(3) > 0) target.skill->AddShow(ParamInt(3), TipType::Attack);
        if (ParamInt(4) > 0) target.skill->AddShow(ParamInt(4), TipType::Coin);
    });
}

// ---- 支柱 -------------------------------------------------------------------------

bool 支柱::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const RoleMgr* mgr = RoleMgr::GetMe();
    // Without a role manager there is no list to search, and the skill may deal.
    if (!mgr) return true;
    const std::string name = Param(1);
    const auto side = mgr->GetRolesByRange(role.Get(), -1);
    // True for an empty list too, so a side with nobody to check still lets the owner gain. Dead
    // references count as not named.
    return std::none_of(side.begin(), side.end(), [&](const platform::Ref<Hero>& ref) {
        const Hero* hero = ref.Get();
        return hero && Named(*hero, name);
    });
}

void 支柱::Deal() {
    intValue = ParamInt(2);
    if (SkillController* own = Controller()) own->AddAttack(intValue);
}

void 支柱::Show() {
    BaseSkill::Show();
    if (SkillController* own = Controller()) own->AddShow(intValue, TipType::Attack);
}

// ---- 生长 -------------------------------------------------------------------------

bool 生长::CanDeal() {
    const Hero* owner = role.Get();
    return BaseSkill::CanDeal() && owner->data && owner->data->GetDurability() < owner->data->int_durability;
}

void 生长::Deal() {
    // The offset climbs towards 0, which is full: -2 becomes -1, and 0 cannot be passed.
    if (Hero* owner = role.Get(); owner && owner->data)
        owner->data->durability = std::min(owner->data->durability + 1, 0);
}

void 生长::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    NumberTip(*owner, 1, TipType::Durable);
    RoleViews::ShowBars(*owner);
}

// ---- 耕战 -------------------------------------------------------------------------

bool 耕战::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // Set here because both Deal and Show read it.
    intValue = ParamInt(2);
    return KeepTargets([this](Hero& candidate) { return Named(candidate, Param(1)); });
}

void 耕战::Deal() {
    ForTargets([this](Hero& target) {
        if (target.skill) target.skill->AddCoin(intValue);
    });
}

void 耕战::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        if (target.skill) target.skill->AddShow(intValue, TipType::Coin);
    });
}

// ---- 赎罪 -------------------------------------------------------------------------

bool 赎罪::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // The return value is not needed, as the count below decides. With parameter 2 at 2, three
    // tagged roles give 6; no tagged role gives 0 and the skill does not deal.
    KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(1)); });
    intValue = ParamInt(2) * static_cast<int>(targets.size());
    return intValue != 0;
}

void 赎罪::Deal() {
    // Added to coinBuff rather than assigned, so bonuses already there are kept.
    if (Hero* owner = role.Get(); owner && owner->data) owner->data->coinBuff += intValue;
}

void 赎罪::Show() {
    BaseSkill::Show();
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) CoinTip(*owner, intValue);
}

// ---- 锻造 -------------------------------------------------------------------------

bool 锻造::CanDeal() {
    return BaseSkill::CanDeal() && KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)); });
}

void 锻造::Deal() {
    // Assigned afresh before the bonus, so repeated firings do not pile up: 2 plus 1 from 精品 gives
    // 3 each time.
    intValue = ParamInt(1);
    if (const 精品* fine = OnSideWall<精品>()) intValue += fine->ParamInt(1);
    ForTargets([this](Hero& target) {
        if (target.skill) target.skill->AddAttack(intValue);
    });
}

void 锻造::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (const 精品* fine = OnSideWall<精品>(); fine && RoleLink::Exists(owner)) NameTip(*owner, *fine);
    ForTargets([this](Hero& target) {
        if (target.skill) target.skill->AddShow(intValue, TipType::Attack);
    });
}

// ---- 驯化 -------------------------------------------------------------------------

bool 驯化::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    return KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(1)) && Tagged(candidate, Param(2)); });
}

void 驯化::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        // The tag is taken at display time, so a firing whose Show does not run leaves the targets
        // unchanged.
        target.RemoveTag2(Param(1));
        NameTip(target, *this);
    });
}

// ---- 指引 -------------------------------------------------------------------------

bool 指引::CanDeal() {
    return BaseSkill::CanDeal() && KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)); });
}

int 指引::Steps() const {
    int steps = ParamInt(1);
    // The bonus counts only if parameter 2 of 教育强化 equals this skill's string_name. With 1 step
    // and a bonus of 2, a match gives 3 and any other name gives 1.
    if (const 教育强化* school = OnSideWall<教育强化>(); school && data && school->Param(2) == data->string_name)
        steps += school->ParamInt(1);
    return steps;
}

void 指引::Show() {
    // Worked out once before the loop, so each target moves by the same number.
    const int steps = Steps();
    ForTargets([steps](Hero& target) {
        // A target with no controller or no 升级 is passed over, since it has no upgrade counter to
        // move.
        if (升级* upgrade = target.skill ? target.skill->Get<升级>() : nullptr) upgrade->CalcUpgrade(steps);
    });
}

WK_REGISTER_SKILL(修理);
WK_REGISTER_SKILL(勇者);
WK_REGISTER_SKILL(支柱);
WK_REGISTER_SKILL(生长);
WK_REGISTER_SKILL(耕战);
WK_REGISTER_SKILL(赎罪);
WK_REGISTER_SKILL(锻造);
WK_REGISTER_SKILL(驯化);
WK_REGISTER_SKILL(指引);

}  // namespace game::skill
