#pragma once
// The arena tab of the main menu ("Prefabs/Ui/BattleView"): the player's tier on the arena ladder with its
// stars, the tier chest (the reward of a tier passed) and the season chest (the reward of last season's
// rank), and the button that starts an arena battle against a stored board of the tier's level.
#include <string>
#include <vector>

#include "data/records/MallData.h"
#include "frame/ClassName.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/menu/MenuPanels.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ChestButton;

class BattleView : public Panel<platform::Component>, public IMenuPanel {
    WK_CLASS_NAME(BattleView)

public:
    static constexpr const char* Key = "rank_7_1";

    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::GameObject> bar;    // the progress bar's fill (its x scale is the progress)
    platform::Ref<platform::GameObject> stars;  // holder of the drawn stars
    platform::Ref<ChestButton> tierChest, seasonChest;
    platform::Ref<platform::Button> button;          // start
    platform::Ref<platform::Button> settingsButton;  // the settings panel

    void Awake() override;
    void Init() override;
    // The season chest.
    void OnReward1();
    // The tier chest.
    void OnReward2();
    // Starts an arena battle.
    void OnButton();
    // Opens the reward panel for the card roll of a mall row (its cards plus `count`), showing `star` stars.
    void Reward(const data::MallData& config, int count, int star);
    // A new season at once (GameData::StartSeason, as the first day of a month brings it), shown and saved.
    void SeasonReset();
    // Three more rank stars, shown and saved. Both are bound to the controls of ArenaTrial.
    void AddStars();

    // Draws `max` stars on an arc of `radius` around (xShift, yShift), the first `count` lit.
    void SetStars(int count, int max, int radius, int interval, int xShift, int yShift);
    // Where SetStars puts its stars: the first at (interval * (max - 1) / -2) - 90 degrees, each next one
    // `interval` degrees further.
    [[nodiscard]] static std::vector<platform::Vec2> StarPositions(int max, int radius, int interval, int xShift,
                                                                   int yShift);
    // The title of a tier: its name, followed by the repeat number and "阶" in the repeating tier.
    [[nodiscard]] static std::string TierTitle(const std::string& name, int count);

    // Builds the template under `parent` (registered as "Prefabs/Ui/BattleView").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    bool _started = false;
};

}  // namespace game
