/*
 * Saves up coin on a role until it is cropped. The amount lives in skillExtras of the owner's
 * record, not in the skill object, so a new skill object on the same record carries on from it.
 * Deal adds to the store, Show refreshes the label, and Crop empties the store and pays it out.
 */
#include "skills/works/Wool.h"

#include "data/records/RoleData.h"
#include "platform/view/WorldText.h"
#include "platform/view/SpriteRenderer.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

std::string 羊毛::Key() const { return data ? data->id : std::string(); }

int 羊毛::Stored() const {
    const Hero* owner = role.Get();
    if (!owner || !owner->data) return 0;
    const int* store = owner->data->skillExtras.Get(Key());
    return store ? *store : 0;
}

void 羊毛::SetStored(int amount) {
    if (Hero* owner = role.Get(); owner && owner->data) owner->data->skillExtras.insert_or_assign(Key(), amount);
}

void 羊毛::ShowStore() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    const int stored = Stored();
    // The text is left alone at 0, since the label is hidden by the call below.
    if (stored > 0)
        if (platform::WorldText* label = owner->coinText.Get()) label->text = std::to_string(stored);
    owner->ShowOrHide(stored > 0);
}

void 羊毛::Init() {
    Hero* owner = role.Get();
    if (!owner || !owner->data) return;
    // Only a missing entry is set to 0; an existing store must survive another Init.
    if (!owner->data->skillExtras.Get(Key())) SetStored(0);
    ShowStore();
    platform::WorldText* label = owner->coinText.Get();
    platform::Transform* holder = label ? label->transform().parent() : nullptr;
    if (!holder) return;
    auto* back = holder->gameObject().GetComponent<platform::SpriteRenderer>();
    // Added only when absent, so running Init again reuses the same renderer.
    if (!back) back = holder->gameObject().AddComponent<platform::SpriteRenderer>();
    back->sprite = Background;
    back->size = {0.36f, 0.3f};
}

// Hides the label only; the stored amount stays.
void 羊毛::ProduceEnd() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) owner->ShowOrHide(false);
}

void 羊毛::Deal() {
    const Hero* owner = role.Get();
    // With 4 stored and an int_coin of 3, the store becomes 7.
    if (owner && owner->data) SetStored(Stored() + owner->data->int_coin);
}

void 羊毛::Show() {
    BaseSkill::Show();
    ShowStore();
}

void 羊毛::Crop() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    // Read before the reset, otherwise the payment would be 0.
    const int wool = Stored();
    SetStored(0);
    owner->ShowOrHide(false);
    PayTip(*owner, wool);
}

WK_REGISTER_SKILL(羊毛);

}  // namespace game::skill
