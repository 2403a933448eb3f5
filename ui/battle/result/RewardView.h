#pragma once
// The reward panel ("Prefabs/Ui/Reward"): the adventure chests, the mall's card rolls, plain gold and the
// cards a stage dialogue gives.
//
// Every grant goes straight into the profile, and the panel saves after granting. An advert of kind 2
// grants the same reward once more (the same cards, no new draw) and shows the doubled amounts; the
// advert button hides itself, so it happens once per panel, and for the chest offers once a day
// (the profile's isRewardDouble, cleared by the daily reset).
//
// States: 0 the stage-clear chest, 1 the no-damage chest, 2 a card roll, 3 plain gold.
#include <functional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/records/RewardItemData.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

class RewardView : public Panel<platform::Component> {
    WK_CLASS_NAME(RewardView)

public:
    enum State { StageChest = 0, PerfectChest = 1, CardRoll = 2, Gold = 3 };

    // Run when the panel is closed.
    std::function<void()> callback;
    // Doubles the reward through an advert.
    platform::Ref<platform::Button> adButton;
    // The mark that offers the day's advert double.
    platform::Ref<platform::GameObject> adImage;
    // Reward amounts; each sits in a row object (its parent) that is shown or hidden.
    platform::Ref<platform::Text> goldText, diamondText;
    // The caption of the card row and the parent of the card tiles.
    platform::Ref<platform::Text> roleText;
    platform::Ref<platform::GameObject> roleContent;
    // Closes the panel.
    platform::Ref<platform::Button> button;

    bool _isDouble = false;
    int _state = 0;
    std::string _id;
    int _gold = 0;
    // The cards drawn, role id -> copies, in order of first draw (granted again by the double).
    data::OrderedMap<std::string, int> _roles;

    // Finds the parts, wires the buttons and takes the advert results of kind 2.
    void Awake() override;
    // Shows the title, grants the reward of `state` and saves. `id` is the card roll of state 2, `gold` the
    // amount of state 3, `count` the extra cards of a roll, `star` the arena stars shown (0: none).
    void Init(int state, const std::string& title, const std::string& id, int gold, bool isDouble, int count,
              int star);
    // The cards of a dialogue, one copy of each role id in order; saves.
    void Reward(const data::OrderedMap<int, std::string>& cards);
    // The watched advert: the reward once more.
    void AdCallback();
    // The close button: runs `callback`, then destroys the panel.
    void OnButton();
    // Draws the roll `cardRoll` (its own number plus `count`), grants and shows the cards.
    virtual void OnReward(const std::string& cardRoll, int count);
    // Grants the drawn cards once more and shows them doubled.
    virtual void OnReward2(const std::string& cardRoll);

    // Refreshes the main menu's labels after a grant; set by the main menu while it exists.
    static inline std::function<void()> refreshMain;

    // Builds the template under `parent` (registered as "Prefabs/Ui/Reward").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

protected:
    // The panel's objects without a behaviour component; the chest variant adds its chest to it.
    static platform::GameObject* BuildLayout(platform::Transform* parent, const char* name);
    static void ShowRow(const platform::Ref<platform::Text>& label, bool show);
    void ShowCardRows(bool show);
    // Grants the drawn cards once; records which of them were new just before.
    void GrantRoles();
    // Replaces the tiles with one per drawn card, its copies times `factor`.
    void ShowTiles(int factor);
    // Grants a chest reward (step of states 0 and 1); `factor` scales its labels and tiles.
    void GrantChest(int factor);
    // The main menu refresh and the save.
    static void Saved();
    [[nodiscard]] bool DoubleOfferSpent() const;

    std::vector<std::string> _newRoles;
    data::RewardItemData _chest;
    bool _closed = false;
};

}  // namespace game
