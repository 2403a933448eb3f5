#pragma once
// The harvest family: roles that wear down the resource roles within their
// range (trees, mines, prey) and pay silver for each one straight into the
// purse, with a coin that flies from the resource to the silver counter.
//
// Each firing keeps the resources in range, wears each down at once (Deal)
// and, when its display comes, shows the wear and pays. The kinds differ in
// what counts as a resource, who may harvest, how much one harvest wears,
// and what comes with it:
//   伐木  (logging)  trees: roles with id parameter 3 and durability left; parameter 2 silver each;
//   挖矿  (mining)   mines: roles with id parameter 3 and durability left, mined by the player's roles
//                    only; parameter 2 silver per durability taken, 2 taken while the player's wall holds
//                    高效开采; a mined role's 宝石 may pay too;
//   狩猎  (hunting)  prey: roles tagged parameter 4 and parameter 5 at least parameter 3 rarities below
//                    the hunter; parameter 2 silver each; a 狩猎训练 hunter gains attack per prey.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class HarvestSkill : public AreaSkill {
public:
    // The owner lives, may harvest, and some resource stands in range (kept in targets).
    bool CanDeal() override;
    // intValue = the silver per unit; every target is worn down by Per().
    void Deal() override;
    // The name, then for each target: its wear, and a coin of intValue × Per() flying to the counter.
    void Show() override;
    // Durability taken from each resource by the last Deal.
    [[nodiscard]] int Per() const { return _per; }

protected:
    [[nodiscard]] virtual bool IsResource(Hero& candidate) = 0;
    [[nodiscard]] virtual bool MayHarvest() const { return true; }
    [[nodiscard]] virtual int WearEach() const { return 1; }
    // What comes with one harvest, at Deal time and at display time.
    virtual void OnHarvest(Hero& /*target*/) {}
    virtual void OnShowHarvest(Hero& /*target*/) {}
    // A resource given by role id (parameter 3) that has durability left.
    [[nodiscard]] bool IsStockOf(Hero& candidate) const;

private:
    int _per = 1;
};

class 伐木 : public HarvestSkill {
    WK_SKILL(伐木)

protected:
    bool IsResource(Hero& candidate) override { return IsStockOf(candidate); }
};

class 挖矿 : public HarvestSkill {
    WK_SKILL(挖矿)

protected:
    bool IsResource(Hero& candidate) override { return IsStockOf(candidate); }
    bool MayHarvest() const override { return OwnerIsBlue(); }
    int WearEach() const override;
    // The mine's gem shows (and pays) when its own test passes.
    void OnShowHarvest(Hero& target) override;
};

class 狩猎 : public HarvestSkill {
    WK_SKILL(狩猎)

protected:
    bool IsResource(Hero& candidate) override;
    void OnHarvest(Hero& target) override;
    void OnShowHarvest(Hero& target) override;
};

}  // namespace game::skill
