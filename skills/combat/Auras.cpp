/*
 * Raises attackBuff on roles around the owner and shows the gains. The tagged auras settle their
 * targets in CanDeal, while 英勇 gathers its own in Deal. Show walks the same list afterwards, so it
 * tests again whether each role still exists.
 */
#include "skills/combat/Auras.h"

#include <algorithm>

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

namespace auras_detail {

constexpr const char* RoleTag = "role";

// The roles in range of the skill's owner.
std::vector<platform::Ref<Hero>> InRange(BaseSkill& skill) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return mgr ? mgr->GetRolesByRange(skill.role.Get(), skill.GetRange()) : std::vector<platform::Ref<Hero>>{};
}

void GiveBuff(const platform::Ref<Hero>& ref, int value) {
    if (Hero* h = ref.Get(); RoleLink::Exists(h) && h->data) h->data->attackBuff += value;
}

// The tip of a gain over `over` and the badge of `badge`.
void TellGain(Hero* over, Hero* badge, int value) {
    // The two roles are tested separately because they can differ: 远程增伤 shows the tip over the
    // target but refreshes the owner's badge.
    if (RoleLink::Exists(over)) CombatKit::NumberTip(*over, value, TipType::Attack);
    if (RoleLink::Exists(badge)) CombatKit::Badge(*badge);
}

}  // namespace auras_detail

bool TaggedAura::KeepInRange(const std::string& tag) {
    // The list is built anew at each call, so roles that have moved out of range since the last
    // one are not kept.
    targets = auras_detail::InRange(*this);
    std::erase_if(targets, [&](const auto& ref) { return !RoleLink::Exists(ref) || !ref->HasTag(tag); });
    return !targets.empty();
}

// ---- 增伤光环, 远程增伤 ----------------------------------------------------------------------------

void 增伤光环::Init() { floatValue = ParamFloat(1); }

bool 增伤光环::CanDeal() { return BaseSkill::CanDeal() && KeepInRange(Param(2)); }

void 增伤光环::Deal() {
    // Bonuses of the previous round must go, or Show could report one for a role that got nothing
    // this time.
    _values.clear();
    for (const auto& ref : targets) {
        Hero* h = ref.Get();
        if (!RoleLink::Exists(h) || !h->data) continue;
        // The floor of 1 keeps weak roles from gaining nothing: 0.1 × an attack of 4 is 0.4 and
        // gives 1, while 0.5 × 10 gives 5.
        const int bonus = std::max(1, CombatKit::Truncate(floatValue * static_cast<float>(h->data->GetAttack())));
        h->data->attackBuff += bonus;
        // The bonus is stored because Show could not work it out again: the attack it came from
        // has just been changed.
        _values.try_emplace(h, bonus);
    }
}

void 增伤光环::Show() {
    BaseSkill::Show();
    for (const auto& ref : targets) {
        Hero* h = ref.Get();
        // The pointer serves only as a key here and is not followed, so looking it up before the
        // existence test is fine even when it is null. A role that Deal passed over has no entry
        // and gets no tip.
        const auto value = _values.find(h);
        if (!RoleLink::Exists(h) || value == _values.end()) continue;
        auras_detail::TellGain(h, BadgeAfter(*h), value->second);
    }
}

void 远程增伤::Deal() {
    // Read again at each Deal, where 增伤光环 alone keeps the value from Init.
    floatValue = ParamFloat(1);
    增伤光环::Deal();
}

// ---- 壮胆 -------------------------------------------------------------------------------------

bool 壮胆::CanDeal() {
    // Reset before the tests, so a refused firing leaves no old bonus in intValue.
    intValue = 0;
    if (!BaseSkill::CanDeal() || !KeepInRange(Param(2))) return false;
    // The wall's share is settled here, so Deal and Show work with one and the same amount.
    intValue = ParamInt(1) + CombatKit::MarkerInt(CombatKit::WallHolds(role.Get(), "烈酒"));
    return true;
}

void 壮胆::Deal() {
    for (const auto& ref : targets) auras_detail::GiveBuff(ref, intValue);
}

void 壮胆::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    // Looked up again for its name only; the number shown remains the one from CanDeal.
    const BaseSkill* liquor = CombatKit::WallHolds(owner, "烈酒");
    for (const auto& ref : targets) {
        if (!RoleLink::Exists(ref)) continue;
        auras_detail::TellGain(ref.Get(), ref.Get(), intValue);
        // This name tip goes over the owner, once for each target that still exists.
        if (liquor && RoleLink::Exists(owner)) CombatKit::MarkerNameTip(*owner, *liquor);
    }
}

// ---- 英勇 -------------------------------------------------------------------------------------

void 英勇::Deal() {
    intValue = ParamInt(1);
    auras_detail::GiveBuff(role, intValue);
    // The range list is stored unfiltered, which is why Show has to repeat the tag test made
    // below.
    targets = auras_detail::InRange(*this);
    for (const auto& ref : targets)
        if (RoleLink::Exists(ref) && ref->HasTag(auras_detail::RoleTag)) auras_detail::GiveBuff(ref, intValue);
}

void 英勇::Show() {
    BaseSkill::Show();
    auras_detail::TellGain(role.Get(), role.Get(), intValue);
    for (const auto& ref : targets)
        if (RoleLink::Exists(ref) && ref->HasTag(auras_detail::RoleTag)) auras_detail::TellGain(ref.Get(), ref.Get(), intValue);
}

WK_REGISTER_SKILL(增伤光环);
WK_REGISTER_SKILL(远程增伤);
WK_REGISTER_SKILL(壮胆);
WK_REGISTER_SKILL(英勇);

}  // namespace game::skill
