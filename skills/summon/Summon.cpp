/*
 * Creates new role cards and puts them on the board, either a given role or a copy of the owner.
 * Durability is handled as an offset from int_durability, where 0 means full and negative values
 * mean wear. The display methods only schedule the summoning; the delayed work holds copied values
 * and calls the static Summon, so it does not need the skill or its owner to survive until the
 * next frame.
 */
#include "skills/summon/Summon.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/views/RoleViews.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- the family -------------------------------------------------------------------

int SummonSkill::OneLeft(const data::RoleData& record) { return 1 - record.int_durability; }

data::RoleRecord SummonSkill::Summon(const std::string& id, std::optional<int> durability) {
    data::RoleRecord record = data::DataMgr::GetRoleData(id, -1);
    if (!record) return nullptr;
    // Set before the card is handed over, because AddCard may already place the role.
    record->durability = durability.value_or(OneLeft(*record));
    data::DataMgr::AddCard(record);  // between waves this places it already
    data::DataMgr::AddHero(record);  // nothing when it stands already or the board is full
    return record;
}

// Works on the offset: -2 becomes -1, and 0 stays 0 because of the cap.
void SummonSkill::Heal() {
    if (Hero* owner = role.Get(); owner && owner->data)
        owner->data->durability = std::min(owner->data->durability + 1, 0);
}

bool SummonSkill::Whole() const {
    const Hero* owner = role.Get();
    return owner && owner->data && owner->data->GetDurability() >= owner->data->int_durability;
}

void SummonSkill::CopyOwnerNextFrame(std::optional<int> durability) {
    const Hero* owner = role.Get();
    if (!owner || !owner->data) return;
    // The id is copied now, since the owner may be gone when the next frame runs.
    const std::string id = owner->data->id;
    NextFrame([id, durability] { Summon(id, durability); });
}

// ---- 兽潮 -------------------------------------------------------------------------

void 兽潮::Show() {
    BaseSkill::Show();
    const std::string id = Param(1);
    const int count = ParamInt(2);
    NextFrame([id, count] {
        for (int i = 0; i < count; ++i)
            if (!Summon(id)) return;  // no such role: the others would fail alike
    });
}

// ---- 扩张 -------------------------------------------------------------------------

void 扩张::Init() { gameObject().transform().SetAsFirstSibling(); }

void 扩张::Show() {
    BaseSkill::Show();
    CopyOwnerNextFrame();
}

// ---- 繁衍 -------------------------------------------------------------------------

void 繁衍::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return;
    RoleLink::AddTip(*owner, 1, TipType::Durable, 0);
    RoleViews::ShowBars(*owner);
    // Deal has already healed, so an owner that was 1 short passes this test in the same firing.
    // The random draw is skipped while the owner is still worn.
    if (owner->data->durability == 0 && Random(0, 1) <= ParamFloat(2)) CopyOwnerNextFrame(OneLeft(*owner->data));
}

WK_REGISTER_SKILL(兽潮);
WK_REGISTER_SKILL(扩张);
WK_REGISTER_SKILL(繁衍);

}  // namespace game::skill
