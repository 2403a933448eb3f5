/*
 * Keeps the heroes on the board in one list per camp plus a list of them all, and passes the
 * phases of a battle on to their skills. Joining, leaving and changing camp keep these lists in
 * step and report changes on the player's side to the current run. Seeding creates heroes from
 * records and drives their state machines into the entry state, while removal drives them into the
 * leaving state and does not edit the lists itself. The phase methods reach skill controllers
 * through two helpers, one for the walls and one for live heroes, and the queries tell whether
 * skills and movement have settled.
 */
#include "roles/RoleMgr.h"

#include <algorithm>

#include "board/BoardShapes.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "board/RangeOffsets.h"
#include "data/DataMgr.h"
#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleStateContracts.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"

namespace game {

using platform::Ref;
using skill::SkillController;

namespace {

// A hero already being destroyed can still stand in a list, so a non-null pointer alone is not
// enough.
bool Alive(const Ref<Hero>& h) {
    const Hero* hero = h.Get();
    return hero && !hero->IsDestroying();
}

bool Contains(const HeroList& list, const Hero* hero) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Hero>& r) { return r.Raw() == hero; });
}

// Takes out the first match only and leaves the list unchanged when the hero is not in it.
void Erase(HeroList& list, const Hero* hero) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<Hero>& r) { return r.Raw() == hero; });
    if (it != list.end()) list.erase(it);
}

SkillController* SkillsOf(const Hero* hero) { return hero ? hero->skill.Get() : nullptr; }

// Forces the hero's machine into its leaving state.
void SendOff(Hero* hero) {
    if (RoleStateController* machine = hero ? hero->controller.Get() : nullptr)
        machine->NextState(true, RoleState::GetOut);
}

// Creates a hero on a cell and walks it in to that cell's view.
Hero* CreateAndEnter(const data::RoleRecord& record, Camp camp, Vector2Int cell) {
    Hero* hero = Hero::Create(record, camp, cell);
    if (!hero) return nullptr;
    if (RoleStateController* machine = hero->controller.Get()) {
        // The target is set before the switch, so the entry state already has it when it starts.
        // It comes from the cell passed in, not from the hero, so callers must pass a concrete
        // cell: with a negative x, Hero::Create would pick a different one.
        if (RoleState::GetIn < static_cast<int>(machine->states.size()))
            if (auto* entry = dynamic_cast<IEntryState*>(machine->states[RoleState::GetIn].Get()))
                entry->SetTarget(RoleMgr::GetCellView(camp, cell));
        machine->NextState(true, RoleState::GetIn);
    }
    return hero;
}

}  // namespace

// ---- 2. Lists and membership ---------------------------------------------------------------------------

void RoleMgr::AddRole(Hero* role, Camp camp) {
    if (!role) return;
    // Each hero sits in two lists, its camp's and the common one. Nothing here looks for
    // duplicates, so a hero must be added once only.
    GetRoles(camp).emplace_back(role);
    roles.emplace_back(role);
    if (camp == Camp::Blue) RefreshCount();
}

// The camp must be the one whose list holds the hero now; with another camp the hero leaves the
// common list but stays in its camp's.
void RoleMgr::RemoveRole(Hero* role, Camp camp) {
    Erase(GetRoles(camp), role);
    Erase(roles, role);
    if (camp == Camp::Blue) RefreshCount();
}

HeroList& RoleMgr::GetRoles(Camp camp) {
    // Returns the live list, so edits through the reference change the manager's own state. A camp
    // other than Blue or Red gets the neutrals.
    switch (camp) {
        case Camp::Blue: return blues;
        case Camp::Red: return reds;
        default: return neutrals;
    }
}

Wall* RoleMgr::GetWall(const Hero* role) const {
    // A null or neutral role gets the boss, just as a red one does.
    return role && role->camp == Camp::Blue ? wall.Get() : boss.Get();
}

void RoleMgr::RemoveHero(const data::RoleData* record) {
    for (const auto& ref : blues)
        if (Hero* hero = ref.Get(); hero && hero->data.get() == record) {
            SendOff(hero);
            return;
        }
}

void RoleMgr::ClearRoles(Camp camp) {
    // Works on a copy because sending a hero off may take it out of the list being walked.
    const HeroList copy = GetRoles(camp);
    for (const auto& ref : copy) SendOff(ref.Get());
}

void RoleMgr::ChangeCamp(Hero* role, Camp to) {
    if (!role) return;
    const Camp from = role->camp;
    // The common list is left alone, since it holds heroes whatever their camp. The count is
    // refreshed when either side of the move is Blue, as both joining and leaving change it.
    if (from != to) {
        Erase(GetRoles(from), role);
        if (!Contains(GetRoles(to), role)) GetRoles(to).emplace_back(role);
    }
    role->camp = to;
    if (from == Camp::Blue || to == Camp::Blue) RefreshCount();
}

void RoleMgr::RefreshCount() const {
    if (data::RunModel* run = data::RunModel::Current()) run->CardsChanged();
}

// ---- 3. Board order and ranges ------------------------------------------------------------------------------

HeroList RoleMgr::SortByBoard(const HeroList& list) const {
    HeroList out;
    const MapController* map = MapController::instance.Get();
    if (!map) return out;
    // Goes from the highest y down and, within a row, from x = 0 up: on a map 3 wide and 2 high
    // the order is (0,1), (1,1), (2,1), (0,0), (1,0), (2,0). Heroes whose cell lies outside the
    // map's size are left out, and without a map the result is empty.
    for (int y = map->mMapSizeY - 1; y >= 0; --y)
        for (int x = 0; x < map->mMapSizeX; ++x)
            for (const auto& ref : list) {
                const Hero* hero = ref.Get();
                if (hero && hero->cell == Vector2Int{x, y} && !Contains(out, hero)) out.push_back(ref);
            }
    return out;
}

HeroList RoleMgr::GetRolesBySort(Camp camp) const {
    // Neutral is answered with the player's heroes, here and in GetRolesByRange.
    return camp == Camp::Red ? GetEnemiesBySort() : GetHeroesBySort();
}
HeroList RoleMgr::GetHeroesBySort() const { return SortByBoard(blues); }
HeroList RoleMgr::GetEnemiesBySort() const { return SortByBoard(reds); }

HeroList RoleMgr::GetRolesByRange(const Hero* r, int range) const {
    return r && r->camp == Camp::Red ? GetEnemiesByRange(r, range) : GetHeroesByRange(r, range);
}

HeroList RoleMgr::GetHeroesByRange(const Hero* r, int range) const {
    HeroList out;
    if (!r) return out;
    // -1 means no limit: the whole camp except the asking hero.
    if (range == -1) {
        for (const auto& ref : blues)
            if (ref.Raw() != r) out.push_back(ref);
        return out;
    }
    if (range < -1) {
        platform::Log::Error("<color=red>range missing</color>");
        return out;
    }
    const auto& offsets = RangeOffsets::GetDirections(range);
    for (const auto& ref : blues) {
        const Hero* b = ref.Get();
        if (!b) continue;
        // Offsets are added to the asker's cell: from (2,3), the offset (1,0) finds a hero on
        // (3,3). The list is the outer loop, so results keep the order of the blues.
        for (Vector2Int d : offsets)
            if (b->cell == r->cell + d && !Contains(out, b)) out.push_back(ref);
    }
    return out;
}

HeroList RoleMgr::GetEnemiesByRange(const Hero* r, int range) const {
    HeroList out;
    if (!r) return out;
    if (range == -1) {
        for (const auto& ref : reds)
            if (ref.Raw() != r) out.push_back(ref);
        return out;
    }
    // Here the offsets are the outer loop, so results come in the order of the offset table,
    // unlike in GetHeroesByRange. A skill that takes the first entries depends on this.
    for (Vector2Int d : RangeOffsets::GetDirections(range))
        for (const auto& ref : reds) {
            const Hero* e = ref.Get();
            if (e && e->cell == r->cell + d && !Contains(out, e)) out.push_back(ref);
        }
    return out;
}

// ---- 4. Waits ------------------------------------------------------------------------------------------------

bool RoleMgr::IsEnemiesAllDead() const {
    // An empty reference counts as dead, and so does an empty list as a whole.
    return std::all_of(reds.begin(), reds.end(), [](const Ref<Hero>& r) { return !r || r->isDead; });
}

bool RoleMgr::IsRolesAllDealSkill() const {
    auto idle = [](const Hero* h) {
        const SkillController* s = SkillsOf(h);
        // A missing hero, or one without a skill controller, never holds up the wait.
        return !s || s->IsDeal();
    };
    if (!idle(wall.Get()) || !idle(boss.Get())) return false;
    return std::all_of(roles.begin(), roles.end(), [&](const Ref<Hero>& r) { return idle(r.Get()); });
}

bool RoleMgr::IsRolesAllIdle() const {
    for (const auto& ref : roles) {
        if (!Alive(ref)) continue;
        const RoleStateController* machine = ref->controller.Get();
        const BaseState* state = machine ? machine->curState.Get() : nullptr;
        // A live hero without a machine or a current state counts as not idle, the opposite of the
        // leniency in IsRolesAllDealSkill. Heroes being destroyed are skipped.
        if (!state || state->StateName() != RoleState::Names[RoleState::Idle]) return false;
    }
    return true;
}

// ---- 5. Event fan-out -------------------------------------------------------------------------------------------

namespace {

// Calls `fn` on the wall's and then the boss's controller.
template <class Fn>
void Walls(const RoleMgr& mgr, Fn&& fn) {
    for (const Hero* w : {static_cast<const Hero*>(mgr.wall.Get()), static_cast<const Hero*>(mgr.boss.Get())})
        if (SkillController* s = SkillsOf(w)) fn(*s);
}

// Calls `fn` on every live hero of `list`, by index, re-reading the length.
template <class Fn>
void LiveHeroes(const HeroList& list, Fn&& fn) {
    // The callback may add heroes, which would invalidate iterators; an index survives that, and
    // heroes appended during the pass are reached too. The reference is copied because the list's
    // storage may move.
    for (size_t i = 0; i < list.size(); ++i) {
        const Ref<Hero> ref = list[i];
        if (Alive(ref)) fn(*ref.Get());
    }
}

void ShowBars(Hero& hero) {
    if (IRoleViews* views = RoleLinks::views.Get()) views->ShowBars(hero);
}

}  // namespace

void RoleMgr::BarrierStart() {
    Walls(*this, [](SkillController& s) { s.BarrierStart(); });
    LiveHeroes(roles, [](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->BarrierStart();
        // Drawn after the hero's own skills have run, so the bars show what those changed.
        ShowBars(h);
    });
}

void RoleMgr::Produce() {
    LiveHeroes(roles, [](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->Produce();
    });
}

void RoleMgr::ProduceEnd() {
    Walls(*this, [](SkillController& s) { s.ProduceEnd(); });
    LiveHeroes(roles, [](Hero& h) {
        // Cleared before the skills hear of the end, so a coin buff that a skill sets in
        // ProduceEnd is kept.
        if (h.data) h.data->coinBuff = 0;
        if (SkillController* s = h.skill.Get()) s->ProduceEnd();
    });
}

void RoleMgr::AttackStart() {
    Walls(*this, [](SkillController& s) { s.AttackStart(); });
    LiveHeroes(roles, [](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->AttackStart();
    });
}

void RoleMgr::AttackEnd() {
    Walls(*this, [](SkillController& s) { s.AttackEnd(); });
    // Every hero, live or not: the buffs of the sequence end for all.
    for (size_t i = 0; i < roles.size(); ++i) {
        Hero* h = roles[i].Get();
        if (!h) continue;
        // Cleared before AttackEnd, so a buff that a skill gives there is not wiped in the same
        // pass.
        if (h->data) h->data->ClearBuff();
        if (SkillController* s = h->skill.Get()) s->AttackEnd();
    }
    // Refreshed last, once the buffs are gone and the skills have answered, so the displays show
    // the settled values.
    if (IRoleScene* scene = RoleLinks::scene.Get()) {
        scene->ShowTotalAttack();
        scene->ShowWallHp();
    }
}

void RoleMgr::RoundStart() {
    LiveHeroes(roles, [](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->RoundStart();
    });
}

void RoleMgr::BattleEnd() {
    Walls(*this, [](SkillController& s) { s.BattleEnd(); });
    LiveHeroes(roles, [](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->BattleEnd();
        h.Hide();
        if (IRoleViews* views = RoleLinks::views.Get()) views->ShowOrHideBars(h, false);
    });
    // Comes last so that the enemies still receive BattleEnd before they are sent off.
    ClearRoles(Camp::Red);
}

void RoleMgr::ExtraSkill() {
    Walls(*this, [](SkillController& s) { s.ExtraSkill(); });
}

void RoleMgr::DealExtraSkill(Hero* hero, Camp camp) {
    const bool blue = camp == Camp::Blue;
    // The wall of the side goes first, then its live heroes, including the given hero if it stands
    // in that list. Any camp but Blue is treated as Red.
    if (SkillController* s = SkillsOf(blue ? wall.Get() : boss.Get())) s->DealExtraSkill(hero);
    LiveHeroes(blue ? blues : reds, [hero](Hero& h) {
        if (SkillController* s = h.skill.Get()) s->DealExtraSkill(hero);
    });
}

// ---- 6. Seeding and the tick ----------------------------------------------------------------------------------------

void RoleMgr::InitOutRole() {
    std::vector<Vector2Int> cells;
    // Copied because cells are struck off as they are used.
    if (const auto* level = BoardShapes::GetCells(data::RunModel::CurrentLevel(Camp::Blue))) cells = *level;
    data::RunModel* run = data::RunModel::Current();
    int placed = 0;
    for (const std::string& id : 开局随机) {
        if (placed >= 随机个数) break;
        // Counted before the record is checked, so an id without a record, or one that finds no
        // cell left, still uses up a place.
        ++placed;
        data::RoleRecord record = data::DataMgr::GetRoleData(id, -1);
        if (!record || cells.empty()) continue;
        const size_t index = static_cast<size_t>(GameRandom::Range(0, static_cast<int>(cells.size())));
        const Vector2Int cell = cells[index];
        // Struck off so that no two heroes of this seeding draw the same cell.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(index));
        CreateAndEnter(record, Camp::Blue, cell);
        if (run) run->roles.push_back(record);
    }
    // What the list of ids could not cover goes to the waiting list instead of the board. With 3
    // ids and a count of 5, 3 are handled above and 2 are drawn here, where an id may repeat; with
    // 6 ids the result is -1 and the loop does not run.
    const int extra = 随机个数 - static_cast<int>(开局随机.size());
    for (int i = 0; i < extra && !开局随机.empty(); ++i) {
        const std::string& id = 开局随机[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(开局随机.size())))];
        data::RoleRecord record = data::DataMgr::GetRoleData(id, -1);
        if (record && run) run->outRoles.push_back(record);
    }
}

void RoleMgr::OutRolesIn() {
    std::vector<Vector2Int> free;
    if (const auto* whole = BoardShapes::GetCells(BoardShapes::WholeBoardLevel)) free = *whole;
    const int level = data::RunModel::CurrentLevel(Camp::Blue);
    // Leaves the neutral land: the whole board without the cells of the player's current level and
    // those where a neutral hero stands.
    std::erase_if(free, [&](Vector2Int c) {
        if (BoardShapes::Contains(level, c)) return true;
        return std::any_of(neutrals.begin(), neutrals.end(), [&](const Ref<Hero>& h) { return h && h->cell == c; });
    });
    data::RunModel* run = data::RunModel::Current();
    if (std::vector<data::RoleRecord>* out = run ? &run->outRoles : nullptr) {
        // A copy: creating a hero may change the waiting list.
        const std::vector<data::RoleRecord> waiting = *out;
        for (const data::RoleRecord& record : waiting) {
            // Compares the record itself, not its id, so calling this again brings in only those
            // not yet standing, even when two waiting roles are of the same kind.
            const bool standing = std::any_of(neutrals.begin(), neutrals.end(),
                                              [&](const Ref<Hero>& h) { return h && h->data == record; });
            if (standing) continue;
            // Records are not taken off the waiting list here, so those left without a cell can be
            // placed by a later call.
            if (free.empty()) break;
            const size_t index = static_cast<size_t>(GameRandom::Range(0, static_cast<int>(free.size())));
            const Vector2Int cell = free[index];
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
            CreateAndEnter(record, Camp::Neutral, cell);
        }
    }
    RefreshCount();
}

bool RoleMgr::Loop(float t) {
    if (Hero* w = wall.Get()) w->Loop(t);
    // Walks by index with a copied reference for the same reason as LiveHeroes: a tick may change
    // the list.
    for (size_t i = 0; i < roles.size(); ++i) {
        const Ref<Hero> ref = roles[i];
        if (Alive(ref)) ref->Loop(t);
    }
    return true;
}

CellView* RoleMgr::GetCellView(Camp camp, Vector2Int cell) {
    // Neutral heroes share the player's map, and only Red has a map of its own.
    return camp == Camp::Red ? EnemyMap::FindCellView(cell) : MapController::FindCellView(cell);
}

}  // namespace game
