/*
 * Creates the skills of one role by class name, finds them again, fires them by trigger and passes
 * game events on to them. StartDeal walks the skills list, and each skill that fires appends
 * itself to doList; OnUpdate then plays that queue one entry at a time through cur. Skills can
 * come and go during a walk, so the loops over the list go by index, and Remove keeps skills,
 * doList and cur in step.
 */
#include "skills/framework/SkillController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "data/records/RoleData.h"
#include "frame/ClassRegistry.h"
#include "frame/Utils.h"
#include "platform/Log.h"
#include "skills/framework/Gain.h"
#include "skills/framework/Range.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

namespace {

// The class's name without its namespace: "Game.Skill.攻击" -> "攻击".
std::string ShortName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}
}  // namespace

// No parameters are set, so ParamInt and ParamFloat read 0 from such a record.
data::SkillRecord SkillController::MakeRecord(const std::string& type, ESkillTrigger trigger) {
    auto record = std::make_shared<data::SkillData>();
    record->string_type = type;
    record->tag_trigger = trigger;
    return record;
}

bool SkillController::OwnerExists() const { return RoleLink::Exists(role); }

// ---- creation and lookups ---------------------------------------------------------

BaseSkill* SkillController::Create(const data::SkillRecord& data) {
    const std::string type = data ? data->string_type : std::string();
    platform::GameObject* object = nullptr;
    try {
        const ClassInfo* info = Utils::GetType("skills", FullName(type));
        // The throw lands in the catch below, so an unknown class and an Init that throws end
        // alike: an error is logged, the object destroyed and null returned.
        if (!info || !info->addTo) throw std::runtime_error("unknown skill class " + type);
        // The object's name is what OfClass compares later, so it has to be the class name.
        object = platform::GameObject::Create(ShortName(info->fullName), &transform());
        auto* skill = dynamic_cast<BaseSkill*>(info->addTo(*object));
        if (!skill) {
            platform::Log::Error("<color=red>no class: " + type + "</color>");
            platform::GameObject::Destroy(object);
            return nullptr;
        }
        if (skill->ClassName() != object->name)
            platform::Log::Warning("skill class " + info->fullName + " does not name itself: open its class body with WK_SKILL(" +
                                   object->name + ")");
        // These handles must be set before Init, which may read parameters through data and reach
        // the wall through role, as 代言人 does.
        skill->data = data;
        skill->role = role;
        skill->_controller = platform::Ref<SkillController>(this);
        skill->Init();
        // Listed only after Init, so a skill whose Init throws never enters the list, and one that
        // Init creates on this same controller comes before it.
        skills.emplace_back(skill);
        return skill;
    } catch (const std::exception&) {
        platform::Log::Error("<color=red>error class: " + type + "</color>");
        // A half-made skill is not left behind without a list to find it in.
        if (object) platform::GameObject::Destroy(object);
        return nullptr;
    }
}

BaseSkill* SkillController::Get(const std::string& nameStr) const {
    for (size_t i = 0; i < skills.size(); ++i) {
        // Matches the display name of the table record, not the class, and does not ask CanDeal.
        if (BaseSkill* s = Live(skills[i]); s && s->data && s->data->string_name == nameStr) return s;
    }
    return nullptr;
}

namespace {
// Whether the skill's class (its object's name) answers a lookup of one of `classNames`.
bool OfClass(const BaseSkill& s, std::span<const std::string_view> classNames) {
    const std::string& name = s.gameObject().name;
    return std::any_of(classNames.begin(), classNames.end(), [&](std::string_view c) { return IsKindOf(name, c); });
}
}  // namespace

BaseSkill* SkillController::GetClass(std::span<const std::string_view> classNames) const {
    return FindUsable(classNames, nullptr);
}

BaseSkill* SkillController::FindUsable(std::span<const std::string_view> classNames, bool (*accept)(BaseSkill&)) const {
    if (!OwnerExists()) return nullptr;
    // By index, re-reading the length: a CanDeal() may change the list.
    for (size_t i = 0; i < skills.size(); ++i) {
        BaseSkill* s = Live(skills[i]);
        // CanDeal comes last, so only skills that match are asked. A match that cannot deal is
        // passed over, and a later skill of the same class can still answer.
        if (s && OfClass(*s, classNames) && (!accept || accept(*s)) && s->CanDeal()) return s;
    }
    return nullptr;
}

// Possession alone counts here: neither the owner's state nor CanDeal is asked.
BaseSkill* SkillController::HasClass(std::string_view className) const {
    const std::span<const std::string_view> names(&className, 1);
    for (size_t i = 0; i < skills.size(); ++i)
        if (BaseSkill* s = skills[i].Get(); s && OfClass(*s, names)) return s;
    return nullptr;
}

// ---- dispatch and show queue ------------------------------------------------------

bool SkillController::StartDeal(ESkillTrigger trigger, float& t, float interval) {
    if (!OwnerExists()) return false;
    bool fired = false;
    // The length is read again at each step, so a skill that a Deal adds to this controller is
    // reached in the same pass.
    for (size_t i = 0; i < skills.size(); ++i) {
        BaseSkill* s = Live(skills[i]);
        if (!s || !s->data || s->data->tag_trigger != trigger) continue;
        if (s->StartDeal(t)) {
            // Only skills that fired move the time on. Starting from 0 with an interval of 0.5,
            // two firings leave t at 1, which the caller gets back.
            t += interval;
            fired = true;
        }
    }
    return fired;
}

void SkillController::OnUpdate(float t) {
    // A skill destroyed while it waited is dropped unshown; otherwise it would block the queue for good.
    while (!doList.empty() && !Exists(doList.front())) {
        // Clearing cur together with the dropped entry lets the step below pick the new head.
        if (cur == doList.front()) cur.Reset();
        doList.erase(doList.begin());
    }
    if (!Exists(cur) && !doList.empty()) cur = doList.front();
    if (!Exists(cur)) {
        cur.Reset();
        return;
    }
    // Loop takes the shown skill out of doList and advances cur itself, so nothing is popped here.
    cur->Loop(t);
}

void SkillController::Remove(const BaseSkill* skill) {
    // Compares addresses, because this runs while the skill is being destroyed.
    auto same = [skill](const platform::Ref<BaseSkill>& s) { return s.Raw() == skill; };
    if (auto it = std::find_if(skills.begin(), skills.end(), same); it != skills.end()) skills.erase(it);
    // Unlike the skills list, the queue may hold the same skill several times, so every entry
    // goes.
    std::erase_if(doList, same);
    if (cur.Raw() == skill) cur = doList.empty() ? platform::Ref<BaseSkill>() : doList.front();
}

// ---- range and gains --------------------------------------------------------------

int SkillController::GetRange() const {
    const Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return 0;
    // For any camp other than Blue, the boss takes the place of the wall.
    const Hero* wall = RoleLink::CampOf(*owner) == Camp::Blue ? RoleLink::PlayerWall() : RoleLink::Boss();
    if (!RoleLink::Exists(wall)) return 0;
    const SkillController* wallSkills = RoleLink::SkillsOf(*wall);
    if (!wallSkills) return 0;
    const Vector2Int cell = RoleLink::CellOf(*owner);
    int result = 0;
    for (size_t i = 0; i < wallSkills->skills.size(); ++i) {
        // Each artifact overwrites the result, even with 0: bonuses of 2 then 0 for this cell give
        // 0, and in the other order 2.
        if (auto* range = dynamic_cast<范围*>(Live(wallSkills->skills[i]))) result = range->GetRange(cell);
    }
    return result;
}

void SkillController::AddAttack(int value) {
    Hero* owner = role.Get();
    data::RoleData* d = RoleLink::Exists(owner) ? RoleLink::DataOf(*owner) : nullptr;
    if (!d) return;
    // The bonus counts once per call, not per point: a value of 3 with a bonus of 2 adds 5. Get
    // yields a single marker, so several do not add up.
    if (const 增益* gain = Get<增益>()) d->attackExtra += gain->intValue;
    d->attackExtra += value;
}

void SkillController::AddCoin(int value) {
    Hero* owner = role.Get();
    data::RoleData* d = RoleLink::Exists(owner) ? RoleLink::DataOf(*owner) : nullptr;
    if (!d) return;
    if (const 增益* gain = Get<增益>()) d->coin += gain->intValue;
    d->coin += value;
}

void SkillController::AddShow(int value, TipType type) {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    if (const 增益* gain = Get<增益>()) {
        RoleLink::AddTip(*owner, gain->data ? gain->data->string_name : std::string(), TipType::None, 0);
        // Repeats the sum of AddAttack and AddCoin for display only, so callers pass the value
        // without the bonus.
        value += gain->intValue;
    }
    // A total of 0 or less shows no number, though the marker's name is already queued by then.
    if (value > 0) RoleLink::AddTip(*owner, value, type, 1);
}

// ---- fan-out ----------------------------------------------------------------------

void SkillController::DealMove(std::vector<platform::Ref<Hero>>& moved) {
    ForEach([&](BaseSkill& s) {
        // The cast picks out the skills that also implement the interface; the others are skipped.
        // The same list goes to each in turn.
        if (auto* m = dynamic_cast<IMoveSkill*>(&s)) m->DealMove(moved);
    });
}

void SkillController::DealExtraSkill(Hero* hero) {
    ForEach([&](BaseSkill& s) {
        if (auto* x = dynamic_cast<IExtraSkill*>(&s)) x->DealExtraSkill(hero);
    });
}

void SkillController::ExtraSkill() {
    ForEach([](BaseSkill& s) {
        if (auto* x = dynamic_cast<IExtraSkill*>(&s)) x->ExtraSkill();
    });
}

void SkillController::BarrierStart() { ForEach([](BaseSkill& s) { s.BarrierStart(); }); }
void SkillController::ProduceEnd() { ForEach([](BaseSkill& s) { s.ProduceEnd(); }); }
void SkillController::Produce() { ForEach([](BaseSkill& s) { s.Produce(); }); }
void SkillController::AttackStart() { ForEach([](BaseSkill& s) { s.AttackStart(); }); }
void SkillController::AttackEnd() { ForEach([](BaseSkill& s) { s.AttackEnd(); }); }
void SkillController::RoundStart() { ForEach([](BaseSkill& s) { s.RoundStart(); }); }
void SkillController::ReInit() { ForEach([](BaseSkill& s) { s.ReInit(); }); }
// Under the default Delete a skill destroys its own object and leaves the list through OnDestroy
// and Remove.
void SkillController::Delete() { ForEach([](BaseSkill& s) { s.Delete(); }); }
void SkillController::ResetData() { ForEach([](BaseSkill& s) { s.ResetData(); }); }

void SkillController::BattleEnd() {
    // Health is cleared before the hooks run, so they already see 0 and whatever they write to it
    // stays.
    if (Hero* owner = role.Get(); RoleLink::Exists(owner))
        if (data::RoleData* d = RoleLink::DataOf(*owner)) d->health = 0;
    ForEach([](BaseSkill& s) { s.BattleEnd(); });
}

}  // namespace game::skill
