/*
 * Replaces one role on the board by another and offers the one-frame delay that transformations
 * use. SwapRole does the exchange, and SwapAndShow adds the tip and the action on the new role.
 */
#include "skills/income/RoleSwap.h"

#include "board/CellView.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

Hero* TransformSkill::SwapRole(Hero* old, const data::RoleRecord& next, Camp camp) {
    // A null record stops here with the old role untouched; past this point the old role is
    // deleted even when creation fails.
    if (!RoleLink::Exists(old) || !next) return nullptr;
    const Vector2Int cell = old->cell;
    // Enemies are no cards of the run: only a player's role changes the card list.
    if (old->camp != Camp::Red && camp != Camp::Red) data::DataMgr::ReplaceCard(old->data, next);
    Hero* hero = Hero::Create(next, camp, cell);
    if (hero)
        if (CellView* view = RoleMgr::GetCellView(camp, hero->cell)) hero->SetPosition(view->transform().position());
    // Comes last because the card replacement and the cell are read from the old role; callers
    // must not use it afterwards.
    old->Delete();
    return hero;
}

Hero* TransformSkill::SwapAndShow(Hero* old, const data::RoleRecord& next, Camp camp, const std::string& tip) {
    Hero* hero = SwapRole(old, next, camp);
    if (!hero) return nullptr;
    RoleLink::AddTip(*hero, tip, TipType::None, 0);
    ForceState(*hero, RoleState::Show);
    return hero;
}

void TransformSkill::ForceState(Hero& hero, int index) {
    if (RoleStateController* machine = hero.controller.Get()) machine->NextState(true, index);
}

void TransformSkill::NextFrame(std::function<void()> step) { StartCoroutine(AfterOneFrame(std::move(step))); }

// Takes the step by value so that it lives in the coroutine's frame across the wait; a reference
// would dangle.
platform::Coroutine TransformSkill::AfterOneFrame(std::function<void()> step) {
    co_await platform::NextFrame{};
    step();
}

}  // namespace game::skill
