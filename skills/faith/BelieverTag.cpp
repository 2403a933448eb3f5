/*
 * Stores belief for a believer at each firing and moves it up the ranks. Deal works out the amount
 * and adds it to the owner's record, and Show brings the coin label up to date. CalcUpgrade is
 * called from outside, through FaithSkill::Climb, after devotion has changed. It swaps the role's
 * rank tag, which replaces the row this skill reads its parameters from.
 */
#include "skills/faith/BelieverTag.h"

#include <cmath>

#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "data/records/TagWords.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "skills/faith/HolyLook.h"
#include "skills/faith/Spokesman.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 信徒标签::Init() {
    ShowText();
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) HolyLook::PutSunUnder(*owner);
}

void 信徒标签::Deal() {
    intValue = ParamInt(1);
    float v = 0;
    if (SkillController* own = Controller()) own->Deal<信仰翻倍>(v);
    // With doublings that sum to 1 and parameter 1 at 3, this gives (1 + 1) × 3 = 6. The
    // spokesman's bonus is added afterwards, so it is not multiplied.
    if (v > 0) intValue = static_cast<int>(std::trunc((v + 1) * static_cast<float>(intValue)));
    if (const 代言人实现* spokesman = OnSideWall<代言人实现>()) intValue += spokesman->intValue;
    if (Hero* owner = role.Get(); owner && owner->data) owner->data->belief += intValue;
}

void 信徒标签::Show() {
    BaseSkill::Show();
    ShowText();
}

void 信徒标签::ShowText() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    const bool any = Belief(*owner) > 0;
    if (any) LabelBelief(*owner);
    owner->ShowOrHide(any);
}

bool 信徒标签::NextRankExists() const {
    const auto tag = data::DataMgr::GetTagData(Param(3));
    if (!tag || tag->string_type != data::TagWords::BelieverKind || !tag->skill_num) return false;
    const std::string* skillId = tag->skill_num->Get(1);
    return skillId && data::DataMgr::GetSkillData(*skillId);
}

void 信徒标签::CalcUpgrade() {
    Hero* owner = role.Get();
    // Each pass reads parameters 2 and 3 afresh, since a climb changes the row. With thresholds 5,
    // 10 and 20, a devotion of 12 climbs twice and stops at the third.
    for (int climbed = 0; climbed < MaxClimb; ++climbed) {
        if (!RoleLink::Exists(owner) || !owner->data || Param(2).empty()) return;
        if (Faith(*owner) < ParamInt(2)) return;
        // Checked before the old tag is removed, so a bad table row leaves the believer at its
        // present rank.
        if (!NextRankExists()) {
            platform::Log::Error("believer rank " + tagType + ": no believer tag row \"" + Param(3) + "\" to climb to");
            return;
        }
        const data::SkillRecord before = data;
        // The old rank has to go first: AddTag does nothing for a role that already holds a
        // believer rank.
        owner->RemoveTag2(tagType);
        owner->AddTag(BelieverKey, Param(3));
        if (data == before) return;  // the rank names itself, or another believer skill took the tag
        NameTip(*owner, *this);
    }
}

WK_REGISTER_SKILL(信徒标签);
WK_REGISTER_SKILL(信仰翻倍);

}  // namespace game::skill
