#pragma once
// Two controls for trying the arena ladder by hand, placed on an arena panel by the test scene "Arena"
// (wallkeeper --scene Arena): "新赛季" starts a new season at once (as the first day of a month does) and
// "+3星" adds three rank stars. The player's main menu does not carry them.
namespace game {

class BattleView;

// Adds the two buttons ("SeasonReset" and "AddStars") to the top of `view`'s panel.
void AddArenaTrialControls(BattleView& view);

}  // namespace game
