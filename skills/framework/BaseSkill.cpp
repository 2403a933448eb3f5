/*
 * Gives skills their default behaviour and carries them from trigger to display. StartDeal applies
 * the effect at once and appends the skill to its controller's doList; Loop later counts _useTime
 * down, shows the skill and passes the turn to the next entry. Parameters are read from the record
 * on demand.
 */
#include "skills/framework/BaseSkill.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "data/records/TableText.h"
#include "frame/EventLog.h"
#include "frame/GameRandom.h"
#include "skills/framework/Prophecy.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

namespace {
}  // namespace

// ---- hooks ------------------------------------------------------------------------

void BaseSkill::Delete() { platform::GameObject::Destroy(&gameObject()); }

Hero* BaseSkill::GetTarget() {
    Hero* owner = role.Get();
    if (owner && RoleLink::CampOf(*owner) == Camp::Red) return RoleLink::PlayerWall();

    const std::vector<platform::Ref<Hero>> reds = RoleLink::Reds();
    if (reds.empty()) return nullptr;
    std::vector<Hero*> candidates;
    // With living enemies of attack 0, 5 and 3, this pass keeps the last two; the wider pass below
    // runs only when it keeps none.
    for (const auto& ref : reds)
        if (Hero* e = ref.Get(); e && !RoleLink::IsDead(*e) && RoleLink::AttackOf(*e) > 0) candidates.push_back(e);
    if (candidates.empty())
        for (const auto& ref : reds)
            if (Hero* e = ref.Get(); e && !RoleLink::IsDead(*e)) candidates.push_back(e);
    // The index must stay below the list's size, so this relies on the integer Range excluding its
    // upper bound.
    if (!candidates.empty()) return candidates[GameRandom::Range(0, static_cast<int>(candidates.size()))];
    return reds.front().Get();
}

bool BaseSkill::DealDamage(int& /*damage*/, Hero* /*hero*/) { return true; }

bool BaseSkill::CanDeal() {
    const Hero* owner = role.Get();
    return RoleLink::Exists(owner) && !RoleLink::IsDead(*owner);
}

void BaseSkill::Deal(float& /*value*/) {}

void BaseSkill::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    RoleLink::AddTip(*owner, data ? data->string_name : std::string(), TipType::None, 0);
    RoleLink::PlayShow(*owner);
}

// ---- services ---------------------------------------------------------------------

int BaseSkill::GetRange() {
    const int area = data ? data->int_area : 0;
    // Returning early keeps bonuses from turning a zero or negative area into a real range. An
    // area of 2 with rangeEx 1 and a wall bonus of 1 gives 4, while 0 stays 0.
    if (area <= 0) return area;
    const SkillController* owner = Controller();
    return area + rangeEx + (owner ? owner->GetRange() : 0);
}

std::vector<platform::Ref<Hero>> BaseSkill::GetTargets() {
    Hero* owner = role.Get();
    // The list has one entry even when there is no wall, so callers must test the handle.
    if (owner && RoleLink::CampOf(*owner) == Camp::Red) return {RoleLink::RefOf(RoleLink::PlayerWall())};
    return RoleLink::Reds();
}

void BaseSkill::Loop(float t) {
    _useTime -= t;
    if (_useTime > 0) return;
    // Keep the handle: Show may destroy this skill's object (it is freed only at the end of the frame).
    platform::Ref<SkillController> owner = _controller;
    Show();
    if (SkillController* c = owner.Get()) {
        auto& queue = c->doList;
        // Erases one entry only: a skill fired twice is queued twice, and its second display still
        // has to run.
        auto it = std::find_if(queue.begin(), queue.end(), [this](const auto& s) { return s.Raw() == this; });
        if (it != queue.end()) queue.erase(it);
        c->cur = queue.empty() ? platform::Ref<BaseSkill>() : queue.front();
    }
}

bool BaseSkill::StartDeal(float t) {
    const Hero* owner = role.Get();
    // The owner is tested here as well because an override of CanDeal replaces the default test.
    if (!RoleLink::Exists(owner) || RoleLink::IsDead(*owner) || !CanDeal()) return false;
    // The battle report counts the skills of the tables (the built-in ones have no id).
    if (EventLog::Enabled() && data && !data->id.empty()) {
        const data::RoleData* record = RoleLink::DataOf(*owner);
        const Vector2Int cell = RoleLink::CellOf(*owner);
        EventLog::EmitReport("skill", {{"role", record ? record->id : ""}, {"x", cell.x}, {"y", cell.y}, {"skill", data->id}});
    }
    Deal();
    // Read after Deal, because the effect may have destroyed the controller.
    SkillController* c = _controller.Get();
    if (!c) return false;  // the effect happened; with no controller left there is no queue to show it in
    // Only a skill entering an empty queue waits; one that joins behind others is shown when its
    // turn comes.
    if (c->doList.empty()) _useTime = t;
    c->doList.emplace_back(this);
    return true;
}

float BaseSkill::Random(float min, float max) {
    // The 0 is returned even when min is larger, so the bounds hold only for the shared draw.
    if (SkillController* c = Controller(); c && c->Get<预言>()) return 0;
    return GameRandom::Range(min, max);
}

data::RoleRecord BaseSkill::GetRoleData(const std::string& id, Hero* target, int level) {
    data::RoleRecord record = data::DataMgr::GetRoleData(id, level);
    if (!record || !RoleLink::Exists(target)) return record;
    if (const data::RoleData* old = RoleLink::DataOf(*target)) {
        // Everything else, such as the base values of the new level, stays as the fresh record has
        // it.
        record->coin = old->coin;
        record->attackExtra = old->attackExtra;
        record->skillExtras = old->skillExtras;
    }
    return record;
}

SkillController* BaseSkill::Controller() const { return _controller.Get(); }

// ---- parameters -------------------------------------------------------------------

std::string BaseSkill::Param(int n) const {
    if (!data) return {};
    if (!data->map_num) return {};
    const std::string* text = data->map_num->Get(n);
    return text ? *text : std::string();
}

// A caller cannot tell a missing parameter from a written 0.
int BaseSkill::ParamInt(int n) const { return data::TableText::Int(Param(n)).value_or(0); }

float BaseSkill::ParamFloat(int n) const { return data::TableText::Float(Param(n)).value_or(0); }

// ---- lifecycle --------------------------------------------------------------------

void BaseSkill::OnDestroy() {
    // Overrides must call this, or the controller keeps entries for a skill that is gone.
    if (SkillController* c = _controller.Get()) c->Remove(this);
}

}  // namespace game::skill
