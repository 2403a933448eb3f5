/*
 * Wear and death are separate steps: DropHp lowers the durability and at most sets isDead, and the
 * hero dies in the next ShowBar that gets past its early returns. Code that wears a role therefore
 * has to redraw the bar as well.
 */
#include "roles/views/DpBar.h"

#include <algorithm>

#include "roles/Hero.h"
#include "roles/views/HpBar.h"
#include "skills/attack/HitPlugs.h"

namespace game {

void DpBar::ShowOrHide(bool flag) {
    if (platform::GameObject* b = bar.Get()) b->SetActive(flag);
}

bool DpBar::IsShown() const {
    const platform::GameObject* b = bar.Get();
    return b && b->activeSelf();
}

void DpBar::ShowBar() {
    Hero* hero = role.Get();
    if (!hero || !hero->data) return;
    // This also keeps a zero maximum out of the division below. It returns before the death check,
    // so such a role does not die here.
    if (hero->data->int_durability <= 0) {
        if (HpBar* hp = hero->hpBar.Get()) hp->ShowOrHide(false);
        ShowOrHide(false);
        return;
    }
    const float fill = std::clamp(static_cast<float>(hero->data->GetDurability()) /
                                      static_cast<float>(hero->data->int_durability),
                                  0.0f, 1.0f);
    if (platform::GameObject* f = durabilityBar.Get()) f->transform().localScale.x = fill;
    // With 3 of 4 left the fill is 0.75 and the bar shows; at full durability it is hidden.
    ShowOrHide(fill < 1);
    // Once: a worn-out role dies a single time, however often the bar is redrawn afterwards.
    if (isDead && !hero->isDead) hero->OnDead(true);
}

void DpBar::DropHp(int value) {
    Hero* hero = role.Get();
    if (!hero || !hero->data) return;
    if (skill::HitPlugs::Find(hero, {"老油条"})) return;
    hero->data->durability -= value;
    if (hero->data->GetDurability() <= 0 && !skill::HitPlugs::Find(hero, {"清理壕沟"})) isDead = true;
}

}  // namespace game
