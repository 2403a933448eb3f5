#pragma once
// The battle's registry of every role on the board.
//
// It keeps the heroes by camp, gives the battle states their roles in board
// order (rows from the highest index down, columns left to right), answers
// range questions for skills, fans the game's events out to every role's
// skills, answers the waits of the state machines, ticks the roles, and seeds
// the player's opening roles and the neutral roles outside the player's area.
// The two walls are set by the battle scene and are in none of the lists.
//
// Contents
//   1. Fields
//   2. Lists and membership
//   3. Board order and ranges
//   4. Waits
//   5. Event fan-out
//   6. Seeding and the tick
#include <string>
#include <vector>

#include "data/Camp.h"
#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"

namespace game {

class Hero;
class Wall;
class CellView;

using HeroList = std::vector<platform::Ref<Hero>>;

class RoleMgr : public MonoSingletonInPrefab<RoleMgr> {
    WK_CLASS_NAME(RoleMgr)

public:
    // 1. Fields ---------------------------------------------------------------------

    // The player's wall and the enemy's boss wall (placed in the scene).
    platform::Ref<Wall> wall;
    platform::Ref<Wall> boss;
    // Every hero on the board, all camps, in order of creation.
    HeroList roles;
    HeroList reds;
    HeroList blues;
    HeroList neutrals;
    // How many opening roles the player starts with, and the ids they are drawn from.
    int 随机个数 = 0;
    std::vector<std::string> 开局随机;

    // 2. Lists and membership ---------------------------------------------------------

    // Appends to the camp list and to roles.
    void AddRole(Hero* role, Camp camp);
    // Removes from the camp list and from roles; nothing when absent.
    void RemoveRole(Hero* role, Camp camp);
    // The live camp list: Blue -> blues, Red -> reds, anything else -> neutrals.
    [[nodiscard]] HeroList& GetRoles(Camp camp);
    // The player's wall for a Blue role, otherwise the boss.
    [[nodiscard]] Wall* GetWall(const Hero* role) const;
    // The first player hero carrying this very record leaves the board.
    void RemoveHero(const data::RoleData* data);
    // Every hero of the camp leaves the board.
    void ClearRoles(Camp camp);
    // Moves a hero from one camp's list to another's and sets its camp (roles keeps its place).
    void ChangeCamp(Hero* role, Camp to);

    // 3. Board order and ranges (each a new list) ------------------------------------------

    // Red -> GetEnemiesBySort(), any other camp -> GetHeroesBySort().
    [[nodiscard]] HeroList GetRolesBySort(Camp camp) const;
    // blues (reds) in board order: rows from the highest down, columns left to right, list order on one cell.
    [[nodiscard]] HeroList GetHeroesBySort() const;
    [[nodiscard]] HeroList GetEnemiesBySort() const;
    // A Red `r` -> GetEnemiesByRange, otherwise GetHeroesByRange.
    [[nodiscard]] HeroList GetRolesByRange(const Hero* r, int range) const;
    // The blues within range of `r`, in list order (-1: all but `r`; below -1: none, logged).
    [[nodiscard]] HeroList GetHeroesByRange(const Hero* r, int range) const;
    // The reds within range of `r`, in the order of the range offsets (-1: all but `r`).
    [[nodiscard]] HeroList GetEnemiesByRange(const Hero* r, int range) const;

    // 4. Waits ---------------------------------------------------------------------------

    // No enemy, or every enemy dead.
    [[nodiscard]] bool IsEnemiesAllDead() const;
    // The walls' and every hero's show queues are empty.
    [[nodiscard]] bool IsRolesAllDealSkill() const;
    // Every live hero stands in its state named "Idle".
    [[nodiscard]] bool IsRolesAllIdle() const;

    // 5. Event fan-out ----------------------------------------------------------------------

    void BarrierStart();
    void Produce();
    void ProduceEnd();
    void AttackStart();
    void AttackEnd();
    void RoundStart();
    void BattleEnd();
    void ExtraSkill();
    // Offers a new hero to the extra-skill granters of its side (the side's wall first).
    void DealExtraSkill(Hero* hero, Camp camp);

    // 6. Seeding and the tick ------------------------------------------------------------------

    // Places the player's opening roles on random cells of the player's area, and queues the rest on
    // neutral land (once, when the battle starts).
    void InitOutRole();
    // Brings the roles waiting on neutral land onto free neutral cells (when a wave is set up).
    void OutRolesIn();
    // Ticks the player's wall, then every live hero (heroes added during the pass included).
    bool Loop(float t) override;

    // Where a hero of a camp walks to on a cell: the enemy board's view for Red, the player's board otherwise.
    [[nodiscard]] static CellView* GetCellView(Camp camp, Vector2Int cell);

private:
    [[nodiscard]] HeroList SortByBoard(const HeroList& list) const;
    void RefreshCount() const;
};

}  // namespace game
