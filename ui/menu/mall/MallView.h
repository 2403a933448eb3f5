#pragma once
// The mall of the main menu ("Prefabs/Ui/MallView"): six items, each a row named by its MallData key with
// its price, the purchases left today, a countdown of its cool-down and a button showing its reward.
//
// A purchase is refused with a short tip when the day's limit is used up, the cool-down runs, or the gold
// or diamonds are short (MallRules). The free chest ("chest") opens once for free; after that it asks for a
// rewarded advert (kind 0), and only the watched advert gives it and starts its cool-down. Card rolls open
// the chest panel ("Prefabs/Ui/Reward 1"), gold the reward panel ("Prefabs/Ui/Reward"). Two rolls raise
// a card group's chance: the daily one (shown) and one the player chooses (ListChoose).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"
#include "ui/menu/MenuPanels.h"

namespace platform {
class Button;
}

namespace game::data {
struct MallData;
struct MallItemData;
}  // namespace game::data

namespace game {

class MallView : public Panel<platform::Component>, public IMallPanel {
    WK_CLASS_NAME(MallView)

public:
    // The buy buttons of the six rows.
    platform::Ref<platform::Button> gold1, gold2, gold3, gold4, diamond1, diamond2;
    // The row nodes, each named by its mall key.
    std::vector<platform::Ref<platform::GameObject>> lists;

    // The current time (UTC); tests set another clock.
    static inline std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
    // Refreshes the main menu's free-chest marks after the chest's button; set by the main menu.
    static inline std::function<void()> refreshChestMarkers;

    // Finds the rows, binds the buttons, takes the chest's advert result and starts the countdown.
    void Awake() override;
    // The daily reset, the raised card groups of the rolls, the purchases left of every row.
    void Init() override;
    // The purchases-left label of a row (its MallItemData made when missing).
    static void InitMallCount(platform::GameObject* row);
    // Shows the reward of the item `key`.
    void OnShow(const std::string& key);
    // Buys the item `key`, or tips why not.
    void OnBuy(const std::string& key);
    // Gives the item's reward; `isDeal` stamps the purchase time (its cool-down starts).
    void Reward(const data::MallData& config, data::MallItemData& item, bool isDeal);
    // The watched advert of the chest.
    void AdCallback();
    // The countdowns of the rows, every second.
    void UpdateTime();
    bool FreeChestAvailable() override;

    // The row node of a mall key, or null.
    [[nodiscard]] platform::GameObject* Row(const std::string& key) const;

    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    [[nodiscard]] std::vector<platform::Button*> Buttons() const;
};

}  // namespace game
