/*
 * Gives area skills their common steps: find the roles in range, filter them, act on them and show
 * the result. KeepTargets fills targets and ForTargets walks it, so a skill normally filters in
 * its check and reuses the list when dealing and displaying. The remaining helpers look up walls
 * and controllers and wrap the tips, with the durability change kept apart from its display.
 */
#include "skills/economy/AreaSkill.h"

#include "data/records/RoleData.h"
#include "data/run/RunModel.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

std::vector<platform::Ref<Hero>> AreaSkill::InRange() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    Hero* owner = role.Get();
    if (!mgr || !RoleLink::Exists(owner)) return {};
    return mgr->GetRolesByRange(owner, GetRange());
}

// The list is rebuilt from InRange on each call, so earlier targets are lost. References that no
// longer resolve are removed before `keep` is asked, which is why it can take a plain reference.
bool AreaSkill::KeepTargets(const std::function<bool(Hero&)>& keep) {
    targets = InRange();
    std::erase_if(targets, [&](const platform::Ref<Hero>& ref) {
        Hero* hero = ref.Get();
        return !hero || !keep(*hero);
    });
    return !targets.empty();
}

void AreaSkill::ForTargets(const std::function<void(Hero&)>& fn) {
    // A copy: a display may take a target off the board.
    const std::vector<platform::Ref<Hero>> list = targets;
    // Existence is tested at each step rather than once up front, because an earlier `fn` call may
    // have removed a later role.
    for (const auto& ref : list)
        if (Hero* hero = ref.Get(); RoleLink::Exists(hero)) fn(*hero);
}

bool AreaSkill::Tagged(const Hero& hero, const std::string& word) { return hero.HasTag(word); }

bool AreaSkill::Named(const Hero& hero, const std::string& name) {
    return hero.data && hero.data->string_name == name;
}

bool AreaSkill::HasId(const Hero& hero, const std::string& id) { return hero.data && hero.data->id == id; }

bool AreaSkill::OwnerIsBlue() const {
    const Hero* owner = role.Get();
    return RoleLink::Exists(owner) && owner->camp == Camp::Blue;
}

// Gives null without a role manager or an owner, which ControllerOf and Find turn into a null
// skill, so callers need one null test.
Hero* AreaSkill::SideWall() const {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    return mgr && owner ? mgr->GetWall(owner) : nullptr;
}

Hero* AreaSkill::PlayerWallOfBattle() { return RoleLink::PlayerWall(); }

SkillController* AreaSkill::ControllerOf(Hero* hero) {
    return RoleLink::Exists(hero) ? hero->skill.Get() : nullptr;
}

void AreaSkill::NumberTip(Hero& hero, int n, TipType type) {
    if (n != 0) RoleLink::AddTip(hero, n, type, 0);
}

void AreaSkill::CoinTip(Hero& hero, int n) {
    NumberTip(hero, n, TipType::Coin);
    // Runs for n = 0 too: NumberTip then shows nothing, but the badge is still refreshed.
    hero.Show(n, TipType::Coin);
}

void AreaSkill::PayTip(Hero& hero, int n) {
    // The silver is paid in the callback, not here. The run is looked up when the coin lands, so
    // nothing is paid if there is no current run by then.
    RoleViews::AddTip(hero, n, TipType::CoinPop, 0, [n] {
        if (data::RunModel* run = data::RunModel::Current()) run->AddCoin(n);
    });
}

void AreaSkill::NameTip(Hero& hero, const BaseSkill& skill) {
    RoleLink::AddTip(hero, skill.data ? skill.data->string_name : std::string(), TipType::None, 0);
}

void AreaSkill::WearDown(Hero& hero, int k) {
    // The bar belongs to the role's views, so they have to be attached before dpBar is read; if
    // that fails, no durability is lost.
    if (!RoleViews::Attach(hero)) return;
    if (DpBar* bar = hero.dpBar.Get()) bar->DropHp(k);
}

// Takes nothing off itself: WearDown must have been called with the same k for the tip and the bar
// to agree.
void AreaSkill::ShowWear(Hero& hero, int k) {
    NumberTip(hero, -k, TipType::Durable);
    if (!RoleViews::Attach(hero)) return;
    if (DpBar* bar = hero.dpBar.Get()) bar->ShowBar();
}

}  // namespace game::skill
