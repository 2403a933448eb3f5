#pragma once
// The run being played: what the player holds across the waves of one battle.
//
// The battle's silver coins (spent in the shop; not the profile's gold), the
// board level of each side, the deck and the other lists of role records, and
// the artifacts taken. The battle scene owns it and makes it the current run;
// skills and states change it, the bottom bar and the other views draw it and
// hear of every change through its signals (listeners bound to their owner's
// life, or held by a connection). Code that edits a list in place tells the
// listeners with CardsChanged().
//
// Contents
//   1. The current run
//   2. Coins
//   3. Board levels
//   4. Cards and artifacts
#include <memory>
#include <vector>

#include "data/Camp.h"
#include "platform/Handle.h"
#include "platform/Saturating.h"
#include "platform/Slot.h"
#include "platform/ui/Signal.h"

namespace game::data {

struct RoleData;
struct SkillData;

class RunModel : public platform::Living {
public:
    using RoleRecord = std::shared_ptr<RoleData>;
    using SkillRecord = std::shared_ptr<const SkillData>;

    // Silver coins a run starts with.
    static constexpr int StartCoins = 10;

    // The deck.
    std::vector<RoleRecord> roles;
    // Cards removed from the deck while a wave runs; their heroes leave at the next pause.
    std::vector<RoleRecord> deleteRoles;
    // Roles waiting on neutral land.
    std::vector<RoleRecord> outRoles;
    // The player's roles that died.
    std::vector<RoleRecord> graveyards;
    // The artifacts taken.
    std::vector<SkillRecord> treasures;
    // Spare roles of the arena opponent.
    std::vector<RoleRecord> rolesPvp;

    // Told the coins after every change.
    platform::Signal<int> coinChanged;
    // Told the camp and its level after every change of a board level.
    platform::Signal<Camp, int> levelChanged;
    // Told when the deck (or another list of records) changed.
    platform::Signal<> cardsChanged;

    // 1. The current run ------------------------------------------------------------------------

    // The run being played, or null outside a battle.
    [[nodiscard]] static RunModel* Current();
    // Makes this the run being played while `owner` lives (or until another run takes over).
    void MakeCurrent(const platform::Living& owner);
    // ... while this model lives.
    void MakeCurrent() { MakeCurrent(*this); }

    // 2. Coins ------------------------------------------------------------------------------------

    [[nodiscard]] int Coin() const noexcept { return _coin; }
    void SetCoin(int coins);
    // Adds coins (negative to take); no bounds.
    void AddCoin(int coins) { SetCoin(platform::SaturatingAdd(_coin, coins)); }

    // 3. Board levels ------------------------------------------------------------------------------

    // The board level of the player's side (Blue) or the enemy side (any other camp); 0 before the first.
    [[nodiscard]] int Level(Camp camp) const noexcept { return camp == Camp::Blue ? _levelBlue : _levelRed; }
    void SetLevel(Camp camp, int level);
    // The player's board one level up, but at most MaxLevel(); returns the level reached.
    int RaiseLevel();
    // The top board level: the highest `int_level` of the board table (at least 1).
    [[nodiscard]] static int MaxLevel();
    // The level of a camp in the current run; 1 without one (a bare board).
    [[nodiscard]] static int CurrentLevel(Camp camp);

    // 4. Cards and artifacts --------------------------------------------------------------------------

    // A card joins the deck.
    void AddCard(const RoleRecord& record);
    // A card leaves the deck (its first entry) for the removed cards.
    void DeleteCard(const RoleRecord& record);
    // A card of the deck is replaced by another (the new one goes last).
    void ReplaceCard(const RoleRecord& oldRecord, const RoleRecord& newRecord);
    void AddTreasure(const SkillRecord& skill);
    // Tells the listeners that a list was edited in place.
    void CardsChanged() { cardsChanged.Invoke(); }

private:
    static inline platform::Slot<RunModel> _current;

    int _coin = StartCoins;
    int _levelBlue = 0;
    int _levelRed = 0;
};

}  // namespace game::data
