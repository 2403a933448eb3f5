#pragma once
// The reward description ("Prefabs/Ui/RewardDes"): what a chest or mall offer holds before it is opened -
// the diamonds, the gold, the number of cards, the card groups they come from (and the group whose
// chance the player raised) and the chance of each rarity.
//
// A tap outside the panel closes it. The panel lays itself out again every frame, so it follows its texts.
#include <array>
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Text;
class ContentSizeFitter;
}  // namespace platform

namespace game::data {
struct RewardItemData;
}

namespace game {

class RewardDes : public platform::Component {
    WK_CLASS_NAME(RewardDes)

public:
    using Label = platform::Ref<platform::Text>;

    platform::Ref<platform::ContentSizeFitter> contentSizeFitter;
    // Amounts; each sits in a row object (its parent) that is shown or hidden.
    Label diamondText, goldText, cardText;
    // The caption and the names of the included card groups.
    Label text1, des1;
    // The caption and the name of the raised group.
    Label text2, des2;
    // The caption of the rarity chances, and the two rows that hold them.
    Label text3;
    platform::Ref<platform::GameObject> cardNode1, cardNode2;
    // The chance of rarities 1 to 5.
    Label card1, card2, card3, card4, card5;
    Label titleText;

    // The text of des1 when every group of the roll is included.
    static constexpr const char* kAllGroups = "全部系列";

    // Finds the parts by their child names.
    void Awake() override;
    // Fills the panel: `title` (kept when empty), the amounts of `data`, and when it has a card roll the
    // cards (its number plus `count`), groups and chances; `star` arena stars when above 0.
    void Init(const data::RewardItemData& data, const std::string& title, int count, int star);
    // Switches the fitter off and on, so the layout follows the texts.
    void Update(float dt) override;

    // Builds the template under `parent` (registered as "Prefabs/Ui/RewardDes").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    [[nodiscard]] std::array<platform::Text*, 5> Chances() const;
};

}  // namespace game
