/*
 * Rolls an outcome for each target and shows it afterwards. CanDeal narrows the targets, Deal
 * applies gain and wear at once and records them in _adventures, and Show only reads that record.
 * Show therefore relies on an earlier Deal: a target without an entry is shown as having stayed
 * home.
 */
#include "skills/adventure/Adventure.h"

#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/artifact/Markers.h"
#include "skills/economy/EconomyMarkers.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

bool 冒险::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const 冒险禁令* ban = OnSideWall<冒险禁令>();
    const std::string name = data ? data->string_name : std::string();
    return KeepTargets([&](Hero& candidate) {
        if (ban && (name != ban->Param(1) || !Named(candidate, ban->Param(2)))) return false;
        return Tagged(candidate, Param(5));
    });
}

int 冒险::LowestGain() const {
    const 冒险强化* more = OnOwner<冒险强化>();
    return more ? more->ParamInt(1) + 1 : 1;
}

void 冒险::Deal() {
    const int low = LowestGain();
    _adventures.clear();
    ForTargets([&](Hero& target) {
        // Leaving before the record is added is what marks this role as having stayed home.
        if (Random(0, 1) < ParamFloat(1)) return;  // stays home
        data::AdventureData found;
        if (GameRandom::Range(0.0f, 1.0f) < 0.5f) {
            // The upper bound is exclusive. With an enhancement parameter of 2 the lowest gain is
            // 3, and a parameter 2 of 4 then gives 3 to 6.
            found.attack = GameRandom::Range(low, low + ParamInt(2));
            if (found.attack > 0 && target.skill) target.skill->AddAttack(found.attack);
        } else {
            found.coin = GameRandom::Range(low, low + ParamInt(3));
            if (found.coin > 0 && target.skill) target.skill->AddCoin(found.coin);
        }
        if (!(Random(0, 1) < ParamFloat(4))) {
            found.drop = ParamInt(6);
            WearDown(target, found.drop);
        }
        // Added last, so that the stored copy holds both the gain and the wear.
        _adventures.emplace_back(RoleLink::RefOf(&target), found);
    });
}

const data::AdventureData* 冒险::AdventureOf(const Hero* hero) const {
    for (const auto& [ref, found] : _adventures)
        if (ref.Raw() == hero) return &found;
    return nullptr;
}

void 冒险::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        const data::AdventureData* found = AdventureOf(&target);
        // A role that is dead by now shows no tip at all, not even that it stayed home.
        if (target.isDead || !target.skill) return;
        // Where each one went: the adventure's name over those who set out, "留守" over those who stayed.
        if (!found) {
            RoleLink::AddTip(target, StayedHome, TipType::None, 0);
            return;
        }
        NameTip(target, *this);
        if (found->attack > 0) target.skill->AddShow(found->attack, TipType::Attack);
        if (found->coin > 0) target.skill->AddShow(found->coin, TipType::Coin);
        if (found->drop > 0) ShowWear(target, found->drop);
    });
}

WK_REGISTER_SKILL(冒险);

}  // namespace game::skill
