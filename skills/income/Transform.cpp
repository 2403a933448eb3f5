/*
 * Implements three transformations with a common shape: CanDeal collects targets, and a routine
 * one frame later works on them. Since the board can change during that frame, the late step
 * checks its targets again before using them. 随机进化 and 转职 exchange roles through SwapRole, whereas
 * 合体 keeps its owner and deletes the roles it absorbs.
 */
#include "skills/income/Transform.h"

#include <algorithm>
#include <vector>

#include "data/records/RoleData.h"
#include "data/records/TagWords.h"
#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateIndex.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/income/IncomeRules.h"

namespace game::skill {

namespace {

bool IsAlive(const platform::Ref<Hero>& ref) {
    const Hero* h = ref.Get();
    return RoleLink::Exists(h) && !h->isDead && h->data;
}

HeroList RolesInRange(const Hero* owner, int range) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return mgr ? mgr->GetRolesByRange(owner, range) : HeroList{};
}

}  // namespace

// ---- 随机进化 ------------------------------------------------------------------------------

bool 随机进化::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    intValue = ParamInt(2);
    // Rebuilt on every call, so targets of an earlier check do not linger.
    targets.clear();
    for (const auto& ref : RolesInRange(role.Get(), -1))
        if (IsAlive(ref) && ref->data->int_rare <= intValue) targets.push_back(ref);
    return !targets.empty();
}

void 随机进化::Init() {
    if (!CanDeal()) return;
    // Holds a handle to the skill rather than a bare pointer, and Evolution runs if it still
    // resolves.
    NextFrame([self = platform::Ref<随机进化>(this)] {
        if (随机进化* s = self.Get()) s->Evolution();
    });
}

void 随机进化::Evolution() {
    const int lowest = ParamInt(1);
    std::vector<data::RoleRecord> candidates;
    for (const auto& [rare, list] : data::DataMgr::rolesMap)
        if (rare >= lowest)
            for (const auto& r : list)
                if (r) candidates.push_back(r);
    // Works on a copy because the swaps below create and delete roles, and the member list must
    // not shift under the loop.
    const std::vector<platform::Ref<Hero>> chosen = targets;
    for (const auto& ref : chosen) {
        // Hero records leave the pool as they are drawn, so it can run dry midway; the remaining
        // targets then keep their form.
        if (candidates.empty()) return;
        if (!IsAlive(ref)) continue;
        const size_t pick = static_cast<size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())));
        // The record handle is copied out before the erase below, which would invalidate a
        // reference into the vector.
        const data::RoleRecord candidate = candidates[pick];
        if (IncomeRules::HasTag(*candidate, data::TagWords::Hero))
            candidates.erase(candidates.begin() + static_cast<long>(pick));
        Hero* hero = SwapRole(ref.Get(), GetRoleData(candidate->id, ref.Get(), -1), Camp::Blue);
        if (hero) ForceState(*hero, RoleState::Idle);
    }
}

WK_REGISTER_SKILL(随机进化);

// ---- 转职 ----------------------------------------------------------------------------------

bool 转职::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const Hero* owner = role.Get();
    if (!owner->data) return false;
    const std::string tag = Param(5);
    targets.clear();
    for (const auto& ref : RolesInRange(owner, GetRange())) {
        if (!ref || !ref->data) continue;
        const data::RoleData& d = *ref->data;
        if (!IncomeRules::HasTag(d, tag) || IncomeRules::HasTag(d, data::TagWords::Hero)) continue;
        // The difference also selects the parameter holding the chance. An owner of rarity 1 and a
        // candidate of rarity 3 give step 2, so parameter 2 decides; equal or lower rarity is
        // skipped.
        const int step = d.int_rare - owner->data->int_rare;
        if (step < 1 || step > 4) continue;
        // The roll happens during the check, so calling CanDeal again draws anew and may leave
        // different targets for DealEnd.
        if (Random(0, 1) < ParamFloat(step)) targets.push_back(ref);
    }
    return !targets.empty();
}

void 转职::Show() {
    BaseSkill::Show();
    NextFrame([self = platform::Ref<转职>(this)] {
        if (转职* s = self.Get()) s->DealEnd();
    });
}

void 转职::DealEnd() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || owner->isDead) return;
    auto first = std::find_if(targets.begin(), targets.end(), [](const platform::Ref<Hero>& t) {
        return RoleLink::Exists(t.Get()) && t->data;
    });
    if (first == targets.end()) return;
    // Read before the swap, which deletes the owner this skill belongs to.
    const std::string name = data ? data->string_name : std::string();
    Hero* hero = SwapRole(owner, GetRoleData((*first)->data->id, owner, -1), owner->camp);
    if (!hero) return;
    ForceState(*hero, RoleState::Idle);
    RoleLink::AddTip(*hero, name, TipType::None, 0);
}

WK_REGISTER_SKILL(转职);

// ---- 合体 ----------------------------------------------------------------------------------

void 合体::Init() { intValue = ParamInt(1); }

bool 合体::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const Hero* owner = role.Get();
    if (!owner->data) return false;
    targets.clear();
    for (const auto& ref : RolesInRange(owner, GetRange()))
        if (ref && ref->data && ref->data->string_name == owner->data->string_name) targets.push_back(ref);
    // Parameter 1 is both the number needed here and the most that DealFit consumes; Init must
    // have stored it in intValue first.
    return static_cast<int>(targets.size()) >= intValue;
}

void 合体::Show() {
    BaseSkill::Show();
    NextFrame([self = platform::Ref<合体>(this)] {
        if (合体* s = self.Get()) s->DealFit();
    });
}

void 合体::DealFit() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return;
    int attack = 0;
    int coin = 0;
    data::OrderedMap<std::string, int> merged;
    int consumed = 0;
    const std::vector<platform::Ref<Hero>> chosen = targets;
    for (const auto& ref : chosen) {
        // Counts roles really absorbed, not list positions. With intValue 2 and four targets of
        // which the first is gone, the second and third are consumed and the fourth stays.
        if (consumed >= intValue) break;
        Hero* part = ref.Get();
        if (!RoleLink::Exists(part) || part == owner || !part->data) continue;
        // Keeps its own handle to the record, since the graveyard and the card list still need it
        // after the role is deleted.
        const data::RoleRecord record = part->data;
        attack += record->GetAttackNoBuff();
        coin += record->GetCoinNoBuff();
        // Counters with the same key add up: 2 from one role and 3 from another become 5.
        for (const auto& [key, value] : record->skillExtras) merged[key] += value;
        part->Delete();
        // The search keeps a record from entering the graveyard twice.
        if (data::RunModel* run = data::RunModel::Current())
            if (std::find(run->graveyards.begin(), run->graveyards.end(), record) == run->graveyards.end())
                run->graveyards.push_back(record);
        data::DataMgr::DeleteCard(record);
        ++consumed;
    }
    if (SkillController* skills = owner->skill.Get()) {
        // The sums are applied once after the loop, so attacks of 3 and 5 appear as a single gain
        // of 8.
        skills->AddAttack(attack);
        skills->AddCoin(coin);
        skills->AddShow(attack, TipType::Attack);
        skills->AddShow(coin, TipType::Coin);
    }
    // The owner keeps its own counters, with those of the roles it absorbed added.
    if (!merged.empty())
        for (const auto& [key, value] : merged) owner->data->skillExtras[key] += value;
}

WK_REGISTER_SKILL(合体);

}  // namespace game::skill
