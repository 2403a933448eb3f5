#pragma once
// 唯一 (unique): a skill class that counts once per side. Among all roles of a
// camp only the first skill of a given unique class (in the order of the role
// list, then of creation) can deal; when it goes, the next one takes over.
//
// The election (DealOnly2) runs one frame after a unique skill is created, and
// again when one is deleted; until its first election a new unique skill
// cannot deal. Subclasses are elected among their own class (the skill's
// object name): two 威压 compete, a 威压 and a 附加全部唯一 do not.
#include "platform/Coroutine.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 唯一 : public BaseSkill {
    WK_SKILL(唯一)

public:
    // Whether this skill won its side's election.
    bool isOnly = false;

    // Holds an election one frame from now.
    void Init() override;
    // Removes the skill and elects the next one of its class on the side.
    void Delete() override;
    // Only the elected skill acts, while its owner lives.
    bool CanDeal() override;
    void SetOnly(bool flag) { isOnly = flag; }
    // The election: walks the roles of the owner's camp in list order (without the owner's own role once
    // this skill is deleted) and their skills in creation order; the first skill of this class gets isOnly,
    // every later one loses it. A skill of the class whose object is being destroyed still takes its place.
    void DealOnly2();

protected:
    bool _isDead = false;

private:
    platform::Coroutine ElectNextFrame();
};

}  // namespace game::skill
