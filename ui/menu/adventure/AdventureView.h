#pragma once
// The adventure tab of the main menu ("Prefabs/Ui/AdventureView"): the chain of stages, one at a time.
//
// It shows the selected stage (the profile's curSceneLevel; the arena's stage id "s2_1" stands for the
// adventure stage remembered during an arena battle, and no selection for the first stage), its title,
// description, progress bar and stars, and its two chests: the clearance chest and the no-damage chest,
// each 0 not earned (its reward is described), 1 earned (opened into the reward panel) or 2 claimed.
// The arrows move to the previous stage and to the next one once it is open; the start button starts
// the stage.
#include <array>
#include <functional>
#include <string>

#include "data/profile/GameData.h"
#include "frame/ClassName.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "ui/menu/MenuPanels.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ChestButton;

class AdventureView : public Panel<platform::Component>, public IMenuPanel {
    WK_CLASS_NAME(AdventureView)

public:
    static constexpr const char* kFirstStage = "sl_1";
    static constexpr const char* kArenaStage = "s2_1";
    static constexpr int kStars = 6;

    platform::Ref<platform::Text> titleText, desText;
    platform::Ref<platform::Button> preButton, nextButton;
    platform::Ref<platform::GameObject> preFocus, nextFocus;
    platform::Ref<platform::GameObject> bar;  // the progress bar's fill (its x scale is the progress)
    std::array<platform::Ref<platform::GameObject>, kStars> stars;
    platform::Ref<ChestButton> chest1, chest2;
    platform::Ref<platform::Button> button;          // start
    platform::Ref<platform::Button> settingsButton;  // the settings panel

    // Told whether the tab's marker shows (a chest to claim here or behind an arrow); set by the main menu.
    std::function<void(bool)> showFocus;

    void Awake() override;
    // Shows the selected stage (and writes the shown id back to curSceneLevel).
    void Init() override;
    void OnPre();
    void OnNext();
    // The clearance chest.
    void OnReward1();
    // The no-damage chest.
    void OnReward2();
    // Starts the shown stage.
    void OnButton();

    // The id of the stage shown for `profile`.
    [[nodiscard]] static std::string ShownStage(const data::GameData& profile);
    // The progress bar's x scale and the number of stars lit for a stage's progress.
    struct Progress {
        float scale = 0;
        int stars = 0;
    };
    [[nodiscard]] static Progress ProgressOf(const data::SceneLevelItemData& item, int waves);

    // Builds the template under `parent` (registered as "Prefabs/Ui/AdventureView").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    // A chest's press: describe, tell it was claimed, or claim it into the reward panel.
    void OnChest(bool perfect);
    [[nodiscard]] static bool HasChestToClaim(const std::string& stageId);
    bool _started = false;
};

}  // namespace game
