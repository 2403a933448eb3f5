#pragma once
// The skills of one role: creation by class name, trigger dispatch, the show
// queue, presence tests and the fan-out of the game's hooks.
//
// A component on the role's object; each skill sits on a child object named
// after its class. `skills` keeps creation order, and every walk over it goes
// by index and reads the length anew at each step: a skill appended during a
// walk is visited by that walk, one removed shifts the rest. Skills whose
// object has been destroyed (or is being destroyed this frame) are skipped by
// every walk except Has<T>.
//
// Contents
//   1. Fields
//   2. Creation and lookups (presence tests)
//   3. Trigger dispatch and the show queue
//   4. Range and gains
//   5. Fan-out of the game's hooks
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/records/ESkillTrigger.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"

namespace game::skill {

class SkillController : public platform::Component {
    WK_CLASS_NAME(SkillController)

public:
    // 1. Fields -------------------------------------------------------------------

    // Every skill of the role, in creation order.
    std::vector<platform::Ref<BaseSkill>> skills;
    // The role that owns these skills.
    platform::Ref<Hero> role;
    // The built-in attack skill (攻击) and being-hit skill (被击), set by the role when it creates them.
    platform::Ref<BaseSkill> attackSkill;
    platform::Ref<BaseSkill> hitSkill;
    // The show queue: skills whose Deal ran and whose Show is still to come, oldest first.
    std::vector<platform::Ref<BaseSkill>> doList;
    // The queued skill being timed now (the head of doList), or none.
    platform::Ref<BaseSkill> cur;

    // The registry key of a skill class: "Game.Skill." + class name.
    static std::string FullName(const std::string& type) { return "Game.Skill." + type; }
    // A record made on the spot for a built-in skill: only a class name and a trigger.
    static data::SkillRecord MakeRecord(const std::string& type, ESkillTrigger trigger);

    // 2. Creation and lookups -----------------------------------------------------

    // Creates the skill of `data` by its class name (`string_type`) and appends it. When no skill class
    // has that name the log gets "<color=red>error class: <type></color>" (or "no class" for a registered
    // class that is no skill) and the result is null: the role simply lacks the skill.
    BaseSkill* Create(const data::SkillRecord& data);
    // The first existing skill whose record's `string_name` is `nameStr`, or null.
    [[nodiscard]] BaseSkill* Get(const std::string& nameStr) const;
    // The first existing skill that is a T (or a subclass of T) and whose CanDeal() holds; null when there
    // is none or the owner no longer exists.
    template <class T>
    T* Get() const;
    // The first listed skill that is a T, whatever CanDeal() says (destroyed-this-frame skills included).
    template <class T>
    T* Has() const;
    // Lookups by class name, for classes that this program may not build: a skill answers for its own
    // class and for the family it is a kind of (SkillFamilies: 狼群 answers for 野性).
    // The first existing skill of one of `classNames` that is an I and whose CanDeal() holds; null when
    // there is none or the owner no longer exists. CanDeal() is asked in list order and may change the list.
    template <class I = BaseSkill>
    I* GetClass(std::initializer_list<std::string_view> classNames) const;
    [[nodiscard]] BaseSkill* GetClass(std::span<const std::string_view> classNames) const;
    // The first listed skill of the class `className`, whatever CanDeal() says (destroyed-this-frame skills
    // included), like Has<T>.
    [[nodiscard]] BaseSkill* HasClass(std::string_view className) const;
    // Every existing skill that is a T and whose CanDeal() holds, in list order.
    template <class T>
    std::vector<T*> GetList() const;
    // Every existing skill whose object is named after T's class gets Deal(value), in list order;
    // nothing when the owner no longer exists.
    template <class T>
    void Deal(float& value);

    // 3. Dispatch and show queue --------------------------------------------------

    // Fires every existing skill whose table trigger is `trigger`, in list order; each one that fires
    // pushes `t` on by `interval`. True when anything fired; false when the owner no longer exists.
    bool StartDeal(ESkillTrigger trigger, float& t, float interval);
    // Advances the show queue by `t` seconds (once per frame, from the owner's loop).
    void OnUpdate(float t);
    // True when the show queue is empty.
    [[nodiscard]] bool IsDeal() const { return doList.empty(); }

    // 4. Range and gains ----------------------------------------------------------

    // The range bonus of the owner's side's wall for the owner's cell: the value of the last range
    // artifact (范围) in that wall's list, 0 without one.
    [[nodiscard]] int GetRange() const;
    // A permanent attack gain of the owner, larger by the owner's 增益.
    void AddAttack(int value);
    // A permanent coin gain of the owner, larger by the owner's 增益.
    void AddCoin(int value);
    // The number tip of such a gain: the 增益's name and bonus when the owner holds one, then the number
    // when it is above 0.
    void AddShow(int value, TipType type);

    // 5. Fan-out ------------------------------------------------------------------

    // Every existing movement skill gets DealMove(moved).
    void DealMove(std::vector<platform::Ref<Hero>>& moved);
    // Every existing skill that grants skills gets the same call.
    void DealExtraSkill(Hero* hero);
    void ExtraSkill();
    // Every existing skill gets the hook of the same name, in list order.
    void BarrierStart();
    void ProduceEnd();
    void Produce();
    void AttackStart();
    void AttackEnd();
    void RoundStart();
    void ReInit();
    void Delete();
    // Sets the owner's run-time health to 0, then every existing skill gets BattleEnd().
    void BattleEnd();
    // Clears rangeEx of every existing skill.
    void ResetData();

    // Whether the owner role still exists.
    [[nodiscard]] bool OwnerExists() const;
    // Whether a listed skill still exists (not destroyed, not being destroyed).
    [[nodiscard]] static bool Exists(const platform::Ref<BaseSkill>& skill) { return Live(skill) != nullptr; }
    // The skill when it still exists, else null.
    [[nodiscard]] static BaseSkill* Live(const platform::Ref<BaseSkill>& skill) {
        BaseSkill* s = skill.Get();
        return s && !s->IsDestroying() ? s : nullptr;
    }

private:
    friend class BaseSkill;
    // Takes a destroyed skill out of the list and the show queue.
    void Remove(const BaseSkill* skill);
    // The search behind GetClass: `accept` (when given) is asked before CanDeal().
    BaseSkill* FindUsable(std::span<const std::string_view> classNames, bool (*accept)(BaseSkill&)) const;
    // Calls `fn` on every existing skill, by index, re-reading the length.
    template <class Fn>
    void ForEach(Fn&& fn);
};

// ---- templates ------------------------------------------------------------------

template <class Fn>
void SkillController::ForEach(Fn&& fn) {
    for (size_t i = 0; i < skills.size(); ++i) {
        if (BaseSkill* s = Live(skills[i])) fn(*s);
    }
}

template <class T>
T* SkillController::Get() const {
    if (!OwnerExists()) return nullptr;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (T* t = dynamic_cast<T*>(Live(skills[i])); t && t->CanDeal()) return t;
    }
    return nullptr;
}

template <class T>
T* SkillController::Has() const {
    for (size_t i = 0; i < skills.size(); ++i)
        if (T* t = dynamic_cast<T*>(skills[i].Get())) return t;
    return nullptr;
}

template <class I>
I* SkillController::GetClass(std::initializer_list<std::string_view> classNames) const {
    const std::span<const std::string_view> names(classNames.begin(), classNames.size());
    if constexpr (std::is_same_v<I, BaseSkill>) {
        return FindUsable(names, nullptr);
    } else {
        BaseSkill* found = FindUsable(names, [](BaseSkill& s) { return dynamic_cast<I*>(&s) != nullptr; });
        return dynamic_cast<I*>(found);
    }
}

template <class T>
std::vector<T*> SkillController::GetList() const {
    std::vector<T*> out;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (T* t = dynamic_cast<T*>(Live(skills[i])); t && t->CanDeal()) out.push_back(t);
    }
    return out;
}

template <class T>
void SkillController::Deal(float& value) {
    static_assert(std::is_base_of_v<BaseSkill, T>, "Deal<T>: T must be a skill class declared with WK_SKILL");
    if (!OwnerExists()) return;
    const std::string name = T::TypeName();
    for (size_t i = 0; i < skills.size(); ++i) {
        if (BaseSkill* s = Live(skills[i]); s && s->gameObject().name == name) s->Deal(value);
    }
}

}  // namespace game::skill
