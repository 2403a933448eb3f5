/*
 * Picks who is taught and applies the lesson for three skills. In each, CanDeal chooses the pupils
 * and stores them, and the later Deal or Show reads that choice, so CanDeal has to come first. 指引2
 * and 奖学金 keep one pupil in _target, while 训练 keeps a list in targets. A stored reference is
 * resolved again at each step, because the role may have gone since it was chosen.
 */
#include "skills/school/Tutoring.h"

#include "data/records/RoleData.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

// ---- 指引2 ---------------------------------------------------------------------------------

std::vector<platform::Ref<Hero>> 指引2::Pupils() {
    std::vector<platform::Ref<Hero>> pupils = PupilsInRange();
    std::erase_if(pupils, [](const platform::Ref<Hero>& ref) {
        const Hero* pupil = ref.Get();
        return !RoleLink::Exists(pupil) || pupil->isDead;
    });
    return pupils;
}

bool 指引2::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // Cleared before the search, so a firing that finds no living pupil does not leave the
    // previous one to be taught.
    _target = {};
    const std::vector<platform::Ref<Hero>> pupils = Pupils();
    if (pupils.empty()) return false;
    // The upper bound is exclusive: with 3 pupils the index is 0, 1 or 2. The empty list has to be
    // turned away first, as it has no valid index.
    _target = pupils[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(pupils.size())))];
    return true;
}

void 指引2::Show() {
    if (Hero* pupil = _target.Get(); RoleLink::Exists(pupil)) Teach(*pupil, ParamInt(1));
}

// ---- 奖学金 --------------------------------------------------------------------------------

Hero* 奖学金::BestPupil() {
    Hero* best = nullptr;
    // Starting at 0 with a strict comparison shuts out sums of 0 or less. Sums of 0, 5 and 5 pick
    // the second pupil.
    int bestSum = 0;
    for (const auto& ref : PupilsInRange()) {
        Hero* pupil = ref.Get();
        if (!pupil || !pupil->data) continue;
        const int sum = pupil->data->GetAttack() + pupil->data->GetCoin();
        // Strictly greater: the earliest of equals stays.
        if (sum > bestSum) {
            best = pupil;
            bestSum = sum;
        }
    }
    return best;
}

bool 奖学金::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    targets = InRange();
    Hero* best = BestPupil();
    _target = best ? RoleLink::RefOf(best) : platform::Ref<Hero>{};
    return best != nullptr;
}

void 奖学金::Deal() {
    // Kept in members so that Show displays the amounts given here rather than reading the
    // parameters again.
    _attack = ParamInt(1);
    _coin = ParamInt(2);
    Hero* pupil = _target.Get();
    SkillController* skills = RoleLink::Exists(pupil) ? pupil->skill.Get() : nullptr;
    if (!skills) return;
    skills->AddAttack(_attack);
    skills->AddCoin(_coin);
}

void 奖学金::Show() {
    BaseSkill::Show();
    Hero* pupil = _target.Get();
    SkillController* skills = RoleLink::Exists(pupil) ? pupil->skill.Get() : nullptr;
    if (!skills) return;
    if (_attack > 0) skills->AddShow(_attack, TipType::Attack);
    if (_coin > 0) skills->AddShow(_coin, TipType::Coin);
}

// ---- 训练 ----------------------------------------------------------------------------------

bool 训练::Trainable(const Hero& candidate) const {
    const Hero* owner = role.Get();
    if (!owner || !owner->data || !candidate.data) return false;
    // The gap is inclusive: with parameter 4 at 2, an owner of rarity 4 accepts a candidate of
    // rarity 2 but not one of rarity 3.
    return Tagged(candidate, Param(1)) && Tagged(candidate, Param(2)) &&
           owner->data->int_rare - candidate.data->int_rare >= ParamInt(4);
}

std::vector<platform::Ref<Hero>> 训练::Pupils() {
    std::vector<platform::Ref<Hero>> pupils = InRange();
    std::erase_if(pupils, [this](const platform::Ref<Hero>& ref) {
        const Hero* candidate = ref.Get();
        return !candidate || !Trainable(*candidate);
    });
    return pupils;
}

bool 训练::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    targets = Pupils();
    return !targets.empty();
}

void 训练::Show() {
    BaseSkill::Show();
    const std::string from = Param(1);
    const std::string to = Param(3);
    ForTargets([&](Hero& pupil) {
        if (pupil.data && pupil.data->map_tag)
            for (const auto& [key, word] : *pupil.data->map_tag)
                if (word == from) {
                    // Copied because key refers into the map, and RemoveTag may erase that very
                    // entry. The new tag then goes in under the same key.
                    const std::string k = key;
                    pupil.RemoveTag(k);
                    pupil.AddTag(k, to);
                    // The loop must stop here: the map has just been changed, so its iterator can
                    // no longer be relied on.
                    break;
                }
        NameTip(pupil, *this);
    });
}

WK_REGISTER_SKILL(指引2);
WK_REGISTER_SKILL(奖学金);
WK_REGISTER_SKILL(训练);

}  // namespace game::skill
