#pragma once
// 寻宝 (treasure hunt): every card or artifact of rarity parameter 2 or more
// that joins the run is a find worth parameter 1. Finds are paid out between
// battles to every player role named parameter 3: per parameter 1 found, one
// grant of parameter 1, coin or attack at even chance. Finds made during a
// battle wait in intValue and are paid at the next find between battles.
// Only the player's hunt listens: an enemy board's stored hunt finds nothing.
#include "data/DataMgr.h"
#include "skills/artifact/OnCreate.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 寻宝 : public PlayerArtifact {
    WK_SKILL(寻宝)

public:
    // Listens to the catalog's new cards and new artifacts (a player's hunt only).
    void Init() override;
    // Stops listening and removes the skill.
    void Delete() override;
    // A role card joined the run.
    void AddCardCallback(const data::RoleRecord& record);
    // An artifact joined the run.
    void AddTreasureCallback(const data::SkillRecord& record);
    // Pays the waiting finds (nothing while none wait) and empties them.
    void End();

private:
    // Counts one find of rarity `rare`, and pays out when the game is between battles.
    void Found(int rare);

    // The hunt listens while these live (dropped with the skill, or at once when it is deleted).
    platform::Connection _cards;
    platform::Connection _treasures;
};

}  // namespace game::skill
