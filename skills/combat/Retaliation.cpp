/*
 * Prepares return hits while a blow on the owner is being worked out and delivers them later, when
 * the display runs. DealDamage takes the answer through CombatKit straight away and keeps its
 * record; Show sends it flying, and an answer that can no longer wait is struck on the spot.
 * AttackStart empties the stores. The shared base keeps one record per attacker, with targets
 * holding the order and _bullets the hits, and its subclasses supply Answer; 反击 has a single slot
 * instead.
 */
#include "skills/combat/Retaliation.h"

#include <algorithm>

#include "roles/Hero.h"
#include "roles/Wall.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- answers to every attacker -------------------------------------------------------------------

void AnswerEachAttacker::AttackStart() {
    _bullets.clear();
    targets.clear();
}

bool AnswerEachAttacker::DealDamage(int&, Hero* hero) {
    Hero* owner = role.Get();
    // An attacker landing three blows before a display is answered once: the second and third find
    // its key here and return false.
    if (!owner || !CombatKit::Alive(hero) || _bullets.contains(hero)) return false;
    if (std::any_of(targets.begin(), targets.end(), [hero](const auto& t) { return t.Get() == hero; })) return false;
    _bullets[hero] = Answer(*owner, *hero);
    // The reference is kept beside the raw map key because the attacker may leave the board before
    // the display. The key is just an address to compare; existence is tested on the reference.
    targets.push_back(RoleLink::RefOf(hero));
    return true;
}

void AnswerEachAttacker::Show() {
    Hero* owner = role.Get();
    if (targets.empty() || !RoleLink::Exists(owner)) return;
    if (data) CombatKit::NameTip(*owner, data->string_name);
    for (const auto& ref : targets) {
        Hero* attacker = ref.Get();
        if (!RoleLink::Exists(attacker)) continue;
        const auto shot = _bullets.find(attacker);
        if (shot != _bullets.end() && shot->second)
            CombatKit::FlyHit(*owner, *attacker, shot->second, owner->transform().position());
    }
    // Emptying both stores lets the same attackers be answered again and keeps Delete from
    // striking hits that have already flown.
    targets.clear();
    _bullets.clear();
}

void AnswerEachAttacker::Delete() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner))
        for (const auto& ref : targets) {
            Hero* attacker = ref.Get();
            const auto shot = _bullets.find(attacker);
            if (RoleLink::Exists(attacker) && shot != _bullets.end() && shot->second)
                CombatKit::StrikeAtOnce(*owner, *attacker, *shot->second);
        }
    targets.clear();
    _bullets.clear();
    BaseSkill::Delete();
}

// ---- 反伤 -------------------------------------------------------------------------------------

void 反伤::Init() {
    intValue = ParamInt(2);
    // The cast gives null when there is no wall or the side's wall role is not a Wall; the bonus
    // is then skipped and _wallRaised stays false.
    if (auto* wall = dynamic_cast<Wall*>(CombatKit::WallOf(role.Get())); wall && intValue != 0) {
        wall->AddAttackMax(intValue);
        _wallRaised = true;
    }
}

void 反伤::Delete() {
    // _wallRaised limits the subtraction to a bonus that was really added, and clearing it keeps a
    // second Delete from taking it off twice. intValue must still hold the amount Init added.
    if (auto* wall = dynamic_cast<Wall*>(CombatKit::WallOf(role.Get())); wall && _wallRaised) wall->SubAttackMax(intValue);
    _wallRaised = false;
    AnswerEachAttacker::Delete();
}

BulletRecord 反伤::Answer(Hero& owner, Hero& attacker) {
    // With parameter 1 at 3 and a marker worth 2, the attacker takes a fixed hit of 5. The marker
    // is looked up at each answer, so a change on the wall counts from the next one.
    const int damage = ParamInt(1) + CombatKit::MarkerInt(CombatKit::WallHolds(&owner, "反伤强化"));
    return CombatKit::FixedHit(owner, attacker, damage);
}

// ---- 无限反击 ----------------------------------------------------------------------------------

BulletRecord 无限反击::Answer(Hero& owner, Hero& attacker) { return CombatKit::ExtraHit(owner, attacker); }

// ---- 反击 -------------------------------------------------------------------------------------

void 反击::AttackStart() {
    _target = {};
    _bullet = nullptr;
}

bool 反击::DealDamage(int&, Hero* hero) {
    Hero* owner = role.Get();
    if (!owner || !CombatKit::Alive(hero)) return false;
    // An answer not shown yet is struck at once: its blow was taken and may have felled its role, which
    // falls only when the blow is shown.
    if (Hero* earlier = _target.Get(); RoleLink::Exists(earlier) && _bullet) CombatKit::StrikeAtOnce(*owner, *earlier, *_bullet);
    _target = RoleLink::RefOf(hero);
    _bullet = CombatKit::ExtraHit(*owner, *hero);
    return true;
}

void 反击::Show() {
    Hero* owner = role.Get();
    Hero* attacker = _target.Get();
    if (!RoleLink::Exists(owner) || !RoleLink::Exists(attacker)) return;
    if (data) CombatKit::NameTip(*owner, data->string_name);
    CombatKit::FlyHit(*owner, *attacker, _bullet, owner->transform().position());
    // An emptied slot marks the answer as delivered; otherwise the next DealDamage would strike it
    // a second time.
    _target = {};
    _bullet = nullptr;
}

WK_REGISTER_SKILL(反伤);
WK_REGISTER_SKILL(无限反击);
WK_REGISTER_SKILL(反击);

}  // namespace game::skill
