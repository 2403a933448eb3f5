/*
 * Adds two buttons to an existing arena panel and connects them to the view's SeasonReset and
 * AddStars. The handlers hold the view by reference, so they are registered with the view's own
 * Life().
 */
#include "ui/menu/arena/ArenaTrial.h"

#include "kit/framework/UiKit.h"
#include "platform/ui/Button.h"
#include "ui/menu/arena/BattleView.h"

namespace game {

void AddArenaTrialControls(BattleView& view) {
    platform::Transform* panel = &view.gameObject().transform();
    platform::Button* season = MakeButton(panel, "SeasonReset", "新赛季", {150, 70}, {-270, 470}, UiPalette::ButtonAlt());
    platform::Button* stars = MakeButton(panel, "AddStars", "+3星", {120, 70}, {-120, 470}, UiPalette::ButtonAlt());
    season->onClick.AddListener(view.Life(), [&view] { view.SeasonReset(); });
    stars->onClick.AddListener(view.Life(), [&view] { view.AddStars(); });
}

}  // namespace game
