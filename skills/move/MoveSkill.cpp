/*
 * Brings the owner beside a role it wants by changing board cells first and then directing the
 * Move states to the matching views. DealMove drives it: it stops if a wanted neighbour is already
 * there, then goes through the placed roles, trying a free cell before a trade for each. Derived
 * classes supply only the IsCanDeal test. The shared `moved` list serves as both candidates and
 * occupancy, so a role missing from it makes its cell look free.
 */
#include "skills/move/MoveSkill.h"

#include <algorithm>

#include "board/CellView.h"
#include "board/RangeOffsets.h"
#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "data/run/RunModel.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/states/Move.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

namespace move_skill_detail {

// The role's walking state, when it has one.
Move* MoveStateOf(Hero& hero) {
    RoleStateController* machine = hero.controller.Get();
    // The state list may be shorter than the Move index, so the bound is checked before indexing;
    // a different state type at that index also yields null.
    if (!machine || RoleState::Move >= static_cast<int>(machine->states.size())) return nullptr;
    return dynamic_cast<Move*>(machine->states[RoleState::Move].Get());
}

CellView* ViewOf(const Hero& hero, Vector2Int cell) { return RoleMgr::GetCellView(hero.camp, cell); }

bool Lists(const std::vector<platform::Ref<Hero>>& moved, const Hero* hero) {
    return std::any_of(moved.begin(), moved.end(), [hero](const platform::Ref<Hero>& h) { return h.Get() == hero; });
}

}  // namespace move_skill_detail

bool MoveSkill::IsCanDeal(const Hero* /*hero*/) { return false; }

bool MoveSkill::FollowsAlready(const Hero& owner) {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return false;
    for (const auto& ref : mgr->GetRolesByRange(&owner, 1))
        if (IsCanDeal(ref.Get())) return true;
    return false;
}

void MoveSkill::DealMove(std::vector<platform::Ref<Hero>>& moved) {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || FollowsAlready(*owner)) return;
    for (size_t i = 0; i < moved.size(); ++i) {
        const Hero* wanted = moved[i].Get();
        // The owner can match its own test, for example by carrying the tag it looks for, so it
        // must be skipped explicitly.
        if (!RoleLink::Exists(wanted) || wanted == owner || !IsCanDeal(wanted)) continue;
        // The cell changes without waiting for the walk, so the next follower using the same list
        // sees the new occupancy.
        if (const Vector2Int free = HasBlock(wanted->cell, moved); free != Hero::NoCell) {
            owner->cell = free;
            if (Move* walk = move_skill_detail::MoveStateOf(*owner)) walk->SetPos(move_skill_detail::ViewOf(*owner, free));
            return;
        }
        // A failed trade changes no cells, so the loop can go on to the next wanted role.
        if (TradeNextTo(*owner, *wanted, moved)) return;
    }
}

bool MoveSkill::TradeNextTo(Hero& owner, const Hero& wanted, std::vector<platform::Ref<Hero>>& moved) {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return false;
    for (const auto& ref : mgr->GetRolesByRange(&wanted, 1)) {
        Hero* other = ref.Get();
        if (!RoleLink::Exists(other) || other == &owner || !other->CanMove()) continue;
        const SkillController* skills = RoleLink::SkillsOf(*other);
        // Moving another follower could undo its placement, and moving a wanted role would take
        // away a companion the owner is looking for.
        if ((skills && skills->Has<MoveSkill>()) || IsCanDeal(other)) continue;
        // Both cells are copied before either is written, because the walks below need the old
        // values too. With the owner at (2, 3) and the other at (5, 5), the owner walks from (2,
        // 3) to (5, 5) and the other the reverse.
        const Vector2Int mine = owner.cell;
        const Vector2Int theirs = other->cell;
        owner.cell = theirs;
        other->cell = mine;
        for (auto [hero, from, to] : {std::tuple{&owner, mine, theirs}, std::tuple{other, theirs, mine}}) {
            Move* walk = move_skill_detail::MoveStateOf(*hero);
            if (!walk) continue;
            // The old cell's view is passed as the start only when the walk has no startCell yet;
            // otherwise null goes in.
            CellView* start = walk->startCell ? nullptr : move_skill_detail::ViewOf(*hero, from);
            walk->SetPos(move_skill_detail::ViewOf(*hero, to), start);
        }
        // The displaced role has to be in the list, or a later HasBlock would take its new cell
        // for a free one.
        if (!move_skill_detail::Lists(moved, other)) moved.emplace_back(other);
        return true;
    }
    return false;
}

Vector2Int MoveSkill::HasBlock(Vector2Int cell, const std::vector<platform::Ref<Hero>>& moved) {
    const auto* board = data::DataMgr::maps.Get(data::RunModel::CurrentLevel(Camp::Blue));
    if (!board) return Hero::NoCell;
    for (const Vector2Int& offset : RangeOffsets::GetDirections(1)) {
        const Vector2Int next{cell.x + offset.x, cell.y + offset.y};
        // A neighbour has to be a cell of the board itself: from (3, 3), an offset of (1, 0)
        // counts only if (4, 3) is listed.
        if (std::find(board->begin(), board->end(), next) == board->end()) continue;
        const bool taken = std::any_of(moved.begin(), moved.end(), [&](const platform::Ref<Hero>& h) {
            return RoleLink::Exists(h) && h->cell == next;
        });
        if (!taken) return next;
    }
    return Hero::NoCell;
}

// ---- the followers ----------------------------------------------------------------

bool 小跟班::IsCanDeal(const Hero* hero) {
    return RoleLink::Exists(hero) && hero->data && hero->data->string_name == Leader;
}

bool 探险热潮::IsCanDeal(const Hero* hero) { return RoleLink::Exists(hero) && hero->HasTag(Param(1)); }

WK_REGISTER_SKILL(小跟班);
WK_REGISTER_SKILL(探险热潮);

}  // namespace game::skill
