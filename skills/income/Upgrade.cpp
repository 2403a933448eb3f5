/*
 * Counts a role down to its next form and then swaps it. The remaining steps live as text in the
 * record's upgrade map, and the label over the role mirrors them. Show takes one step through
 * CalcUpgrade, which lowers the counter and, once it runs out, schedules CalcUpgradeEnd for the
 * next frame. That method asks NextFormId for the successor, applies lasting bonuses and makes the
 * swap.
 */
#include "skills/income/Upgrade.h"

#include <vector>

#include "data/profile/CurrentProfile.h"
#include "data/records/RoleData.h"
#include "data/records/TableText.h"
#include "data/records/TagWords.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/income/IncomeRules.h"

namespace game::skill {

namespace {

constexpr const char* KeyNum = "num";
constexpr const char* KeyNext = "next";
constexpr const char* KeyOriginal = "original";

// Returns null both for a record without an upgrade map and for a missing key. The pointer leads
// into the map, so it should not be kept across changes to it.
const std::string* UpgradeEntry(const data::RoleData& d, const char* key) {
    return d.map_upgrade ? d.map_upgrade->Get(key) : nullptr;
}

}  // namespace

void 升级::Init() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return;
    const std::string* num = UpgradeEntry(*owner->data, KeyNum);
    // A record without a counter gets an empty label.
    ShowCounter(num ? *num : std::string());
}

void 升级::Produce() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) owner->ShowOrHide2(false);
}

void 升级::BattleEnd() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) owner->ShowOrHide2(true);
}

bool 升级::CanDeal() {
    const Hero* owner = role.Get();
    return BaseSkill::CanDeal() && owner->data && IncomeRules::HasTag(*owner->data, data::TagWords::Upgrade);
}

void 升级::Show() { CalcUpgrade(1); }

void 升级::ShowCounter(const std::string& num) {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    if (platform::WorldText* label = owner->timeText.Get()) label->text = num;
    owner->ShowOrHide2(true);
}

void 升级::CalcUpgrade(int value) {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return;
    data::RoleData& d = *owner->data;
    if (!IncomeRules::HasTag(d, data::TagWords::Upgrade)) return;
    const std::string* num = UpgradeEntry(d, KeyNum);
    if (!num) return;
    const std::optional<int> steps = data::TableText::Int(*num);
    if (!steps) return;  // a counter that is no number never runs out
    RoleLink::AddTip(*owner, value, TipType::Upgrade, 0);
    // From "2" one step leaves 1 and nothing more happens; from "1" it leaves 0 and the swap is
    // scheduled. A larger value may take the counter below 0, which counts as run out too.
    const int n = *steps - value;
    // One swap at a time: further steps in the same frame only lower the counter.
    if (n <= 0 && !_pending) {
        _pending = true;
        NextFrame([self = platform::Ref<升级>(this)] {
            if (升级* s = self.Get()) s->CalcUpgradeEnd();
        });
    }
    const std::string text = std::to_string(n);
    // Written back to the record, so the next call continues from here.
    d.map_upgrade->insert_or_assign(KeyNum, text);
    ShowCounter(text);
}

std::string 升级::NextFormId() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return {};
    const SkillController* skills = owner->skill.Get();
    BaseSkill* graduation = IncomeRules::FindUsable(skills, "毕业");
    // Without a usable 毕业 the successor is the fixed one named in the record; with it, a random
    // role of a given rarity is drawn instead.
    if (!graduation) {
        const std::string* next = UpgradeEntry(*owner->data, KeyNext);
        return next ? *next : std::string();
    }
    BaseSkill* enhanced = IncomeRules::FindUsable(skills, "毕业强化");
    // 毕业强化 replaces the rarity alone; the two tag filters still come from 毕业.
    const int rare = enhanced ? enhanced->ParamInt(1) : graduation->ParamInt(1);
    const std::string without = graduation->Param(2);
    const std::string with = graduation->Param(3);
    std::vector<data::RoleRecord> candidates;
    auto pool = data::DataMgr::GetRolesMap();
    if (const auto* ofRare = pool.Get(rare))
        for (const auto& r : *ofRare) {
            if (!r) continue;
            // An empty tag parameter filters nothing.
            if (!without.empty() && IncomeRules::HasTag(*r, without)) continue;
            if (!with.empty() && !IncomeRules::HasTag(*r, with)) continue;
            candidates.push_back(r);
        }
    // Checked before the draw, which needs at least one candidate. The empty id makes
    // CalcUpgradeEnd leave the role as it is.
    if (candidates.empty()) {
        platform::Log::Info("no role rare: " + std::to_string(rare));
        return {};
    }
    return candidates[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))]->id;
}

void 升级::CalcUpgradeEnd() {
    // Cleared ahead of the checks, so when one of them stops the swap, a later step can schedule
    // another attempt.
    _pending = false;
    Hero* owner = role.Get();
    // A role that died or left before its turn does not come back as its next form.
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return;
    const data::RoleData& d = *owner->data;
    const std::string* original = UpgradeEntry(d, KeyOriginal);
    if (!original || original->empty()) return;
    // The level comes from the player's card for the original id, not from the current form.
    const std::optional<int> level = data::CardLevel(*original);
    if (!level) return;  // the player has no such card: nothing to take the level from

    const std::string nextId = NextFormId();
    if (nextId.empty()) return;
    data::RoleRecord next = GetRoleData(nextId, owner, *level);
    if (!next) return;

    const SkillController* skills = owner->skill.Get();
    if (BaseSkill* endless = IncomeRules::FindUsable(skills, "无限升级")) {
        // Built from the old record's values and assigned to the new one, replacing what it held.
        // With attackExtra 3, parameter 1 at 2 and 1 more from 升级强化, the new form gets 6.
        int attack = d.attackExtra + endless->ParamInt(1);
        int coin = d.coin + endless->ParamInt(2);
        if (BaseSkill* more = IncomeRules::FindUsable(skills, "升级强化")) {
            attack += more->ParamInt(1);
            coin += more->ParamInt(2);
        }
        next->attackExtra = attack;
        next->coin = coin;
    }

    // Deletes the owner, so everything taken from its record or its skills has to be read above
    // this line.
    Hero* hero = SwapAndShow(owner, next, Camp::Blue, UpgradeText);
    if (!hero) return;
    // A successor that can itself upgrade shows its own counter at once.
    if (IncomeRules::HasTag(*next, data::TagWords::Upgrade))
        if (const std::string* num = UpgradeEntry(*next, KeyNum)) {
            if (platform::WorldText* label = hero->timeText.Get()) label->text = *num;
            hero->ShowOrHide2(true);
        }
}

WK_REGISTER_SKILL(升级);

}  // namespace game::skill
