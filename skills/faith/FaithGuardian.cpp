/*
 * Turns stored belief into health, all within Show: it gathers the believers in range, and Take
 * moves each one's share. The owner's camp decides who gains, the player's wall or the giving
 * believer. The wall's health display is refreshed once, after everyone has given.
 */
#include "skills/faith/FaithGuardian.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 信仰守护::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    targets = BelieversInRange();
    ForTargets([this, owner](Hero& believer) { Take(*owner, believer); });
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

void 信仰守护::Take(Hero& owner, Hero& believer) {
    if (!believer.data) return;
    // With 10 belief stored, devotion 3 and parameter 1 at 2, the believer gives min(10, 6) = 6
    // and keeps 4.
    const int x = std::min(Belief(believer), ParamInt(1) * Faith(believer));
    if (x <= 0) return;
    NameTip(owner, *this);
    if (owner.camp == Camp::Blue)
        if (Hero* wall = PlayerWallOfBattle(); wall && wall->data) wall->data->health += x;
    believer.data->belief -= x;
    LabelBelief(believer);
    // From here on the points go to the believer itself; a blue owner's points went to the wall
    // above.
    if (owner.camp != Camp::Red) return;
    believer.data->health += x;
    RoleViews::Attach(believer);
    if (HpBar* bar = believer.hpBar.Get())
        bar->ShowBar(believer.data->GetAttack(), believer.data->GetMaxAttack(), believer.data->GetHealth());
}

WK_REGISTER_SKILL(信仰守护);

}  // namespace game::skill
