/*
 * Draws attack and shield as two fills over one common length, the maximum attack plus the current
 * shield, and hides the bar when there is nothing to tell. DropHp is the way in for a hit: it
 * reports a death before it refreshes the scene's totals, and it redraws last.
 */
#include "roles/views/HpBar.h"

#include <algorithm>

#include "roles/Hero.h"
#include "roles/Wall.h"
#include "roles/states/SceneLink.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"

namespace game {

namespace {
void SetFill(const platform::Ref<platform::GameObject>& fill, float amount) {
    if (platform::GameObject* f = fill.Get()) f->transform().localScale.x = std::clamp(amount, 0.0f, 1.0f);
}
}  // namespace

float HpBar::Fill(const platform::GameObject* fill) { return fill ? fill->transform().localScale.x : 0; }

float HpBar::SizeScale(int size) {
    // The steps are the powers of three from 3 to 2187: a size of 8 gives 0.95 and 9 gives 1.0.
    if (size > 2186) return 1.25f;
    if (size > 728) return 1.2f;
    if (size > 242) return 1.15f;
    if (size > 80) return 1.1f;
    if (size > 26) return 1.05f;
    if (size > 8) return 1.0f;
    if (size >= 3) return 0.95f;
    return 0.9f;
}

void HpBar::ShowOrHide(bool flag) {
    if (platform::GameObject* b = bar.Get()) b->SetActive(flag);
}

bool HpBar::IsShown() const {
    const platform::GameObject* b = bar.Get();
    return b && b->activeSelf();
}

void HpBar::ShowBar(int curAtt, int maxAtt, int curHp) {
    Hero* hero = role.Get();
    if (!hero) return;
    DpBar* durability = hero->dpBar.Get();
    if (hero->isDead) {
        hero->Hide();
        ShowOrHide(false);
        if (durability) durability->ShowOrHide(false);
        return;
    }
    bool show = curHp > 0;
    const int total = maxAtt + curHp;
    // Nothing to divide by: a total of zero would break both fills below.
    if (total <= 0) {
        ShowOrHide(false);
        if (durability) durability->ShowOrHide(false);
        return;
    }
    // Attack 6 of 10 with a shield of 2 makes a total of 12: the attack fill is 0.5 and the health
    // fill 8/12, about 0.67. The part of the health fill beyond the attack fill is the shield.
    const float attack = static_cast<float>(curAtt) / static_cast<float>(total);
    const float health = static_cast<float>(curAtt + curHp) / static_cast<float>(total);
    SetFill(attackBar, attack);
    SetFill(healthBar, health);
    if (platform::GameObject* b = bar.Get()) {
        const float s = SizeScale(curAtt + curHp);
        b->transform().localScale = {s, s, 1};
    }
    // The health share drops below 1 when attack is below its maximum, so an unhurt hero without a
    // shield shows no bar. A Wall shows its bar for a shield only, however much attack it has
    // lost.
    if (!dynamic_cast<Wall*>(hero) && health < 1) show = true;
    ShowOrHide(show);
}

void HpBar::DropHp(int value, int curAtt, int maxAtt, int curHp) {
    Hero* hero = role.Get();
    if (!hero) return;
    RoleViews::AddTip(*hero, -value, TipType::None, 0);
    if (curAtt <= 0 && hero->isDead) hero->OnDead(false);
    if (hero->camp == Camp::Red) SceneLink::ShowEnemyTotal();
    if (dynamic_cast<Wall*>(hero)) SceneLink::ShowWallHp();
    ShowBar(curAtt, maxAtt, curHp);
}

}  // namespace game
