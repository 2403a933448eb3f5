#pragma once
// A card group's tile on the deck screen: the group's picture and name, and, when selected, its cards
// (a RoleListItemView) and the selection mark; a tile outside the deck then also offers its swap button.
//
// The swap button opens the swap panel ("Prefabs/Ui/DeckChange"): the two rows of the deck again, every
// tile a swap target carrying the chosen group. Tapping a target puts the chosen group into that slot.
// A group with a card the player has not unlocked is drawn grey and refuses the swap ("需要全部解锁").
#include <memory>
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game::data {
struct ListData;
}

namespace game {

class DeckView;
class RoleListItemView;

class DeckItemView : public platform::Component {
    WK_CLASS_NAME(DeckItemView)

public:
    bool isSelect = false;
    platform::Ref<platform::Button> button;
    platform::Ref<RoleListItemView> roleList;
    // The selection mark.
    platform::Ref<platform::GameObject> choose;
    platform::Ref<platform::Image> roleImage;
    platform::Ref<platform::Text> roleText;
    platform::Ref<DeckView> deckView;
    // The grey look of locked groups.
    std::string material;
    // The swap button.
    platform::Ref<platform::Button> button2;
    std::shared_ptr<const data::ListData> listData;
    // The slot in the deck, or the place among the groups outside it.
    int index = 0;
    // The group is outside the current deck.
    bool isOther = false;
    // The tile is a slot of the swap panel: a tap puts `listData` into this slot.
    bool isOther2 = false;

    // The swap panel's template and object name.
    static constexpr const char* kSwapPanel = "Prefabs/Ui/DeckChange";
    static constexpr const char* kSwapPanelName = "DeckChange";
    // The hint placed in the swap panel.
    static constexpr const char* kCloseTip = "Prefabs/UiPart/closeTip";

    // Finds the parts and binds the tile's button and the swap button.
    void Awake() override;
    // Shows the group `data`.
    void Init(std::shared_ptr<const data::ListData> data);
    // A tap: on a swap target the swap; otherwise the selection flips, showing the cards (and the swap
    // button for a group outside the deck).
    void OnButton();
    // Opens the swap panel for this tile's group, or tips "需要全部解锁".
    void OnChangeCardGroup();
    // Hides the cards, the mark and the swap button.
    void Unselect();

    // A tile under `parent` at `position`, belonging to `deck`.
    static DeckItemView* Build(platform::Transform* parent, platform::Vec2 position, DeckView* deck);

private:
    void Swap();
    // The swap button and the picture follow whether the group can be swapped in.
    void ShowLocked(bool locked);
};

}  // namespace game
