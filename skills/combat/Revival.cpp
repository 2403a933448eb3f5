/*
 * Picks a fallen role of the current run and returns it to play. CanDeal collects the candidates
 * into heroes, Show starts a coroutine, and one frame later Revive draws from that list, so
 * CanDeal has to run before the display.
 */
#include "skills/combat/Revival.h"

#include <algorithm>

#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"
#include "skills/income/IncomeRules.h"

namespace game::skill {

bool 复活::CanDeal() {
    // Cleared before any test, so a failed check leaves no candidates from an earlier call for
    // Revive to draw.
    heroes.clear();
    const Hero* owner = role.Get();
    if (!BaseSkill::CanDeal() || owner->camp != Camp::Blue || !owner->data) return false;
    const data::RunModel* run = data::RunModel::Current();
    if (!run || run->graveyards.empty()) return false;
    const bool anyRarity = CombatKit::Holds(RoleLink::PlayerWall(), "女神之泪") != nullptr;
    const std::string tag = Param(2);
    for (const auto& record : run->graveyards) {
        if (!record || !IncomeRules::HasTag(*record, tag)) continue;
        // With an owner of rarity 4 and parameter 1 at 1, a record of rarity 3 passes (4 - 3 = 1)
        // and one of rarity 4 does not.
        if (anyRarity || owner->data->int_rare - record->int_rare >= ParamInt(1)) heroes.push_back(record);
    }
    return !heroes.empty();
}

void 复活::Show() {
    BaseSkill::Show();
    StartCoroutine(ReviveNextFrame());
}

platform::Coroutine 复活::ReviveNextFrame() {
    co_await platform::NextFrame{};
    Revive();
}

void 复活::Revive() {
    if (heroes.empty()) return;
    const data::RoleRecord chosen = heroes[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(heroes.size())))];
    // The chosen record is already copied out, so the list can be emptied; a second Revive without
    // a new CanDeal then does nothing.
    heroes.clear();
    if (data::RunModel* run = data::RunModel::Current()) std::erase(run->graveyards, chosen);
    data::DataMgr::AddCard(chosen);
    data::DataMgr::AddHero(chosen);
}

WK_REGISTER_SKILL(复活);

}  // namespace game::skill
