#pragma once
// The deck screen of the main menu ("Prefabs/Ui/DeckView"): the current deck's eight card groups in two rows
// of four, a switch per deck, and below them the card groups outside the deck in rows of four.
//
// Switching a deck on makes it the current deck. Tapping a group shows its cards; a group outside the deck
// can then be swapped into a slot (DeckItemView). The screen's rules live in DeckRules.
#include <functional>
#include <vector>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"
#include "ui/menu/MenuPanels.h"

namespace platform {
class Toggle;
}

namespace game {

class DeckItemView;

class DeckView : public Panel<platform::Component>, public IMenuPanel {
    WK_CLASS_NAME(DeckView)

public:
    // The deck's slots 0-3 and 4-7.
    platform::Ref<platform::GameObject> row1, row2;
    // The template of a row of four tiles.
    static constexpr const char* rowPrefab = "Prefabs/UiPart/DeckRow";
    // Parent of the rows of groups outside the deck.
    platform::Ref<platform::GameObject> otherContent;
    // One switch per deck.
    std::vector<platform::Ref<platform::Toggle>> toggles;
    std::vector<platform::Ref<platform::GameObject>> otherRows;

    // Shows or hides the main menu's deck-tab mark (a card can level up); set by the main menu.
    static inline std::function<void(bool)> showDeckMarker;

    // Finds the parts, binds the deck switches and makes the rows for the groups outside a deck.
    void Awake() override;
    // Fills the screen from the profile's current deck.
    void Init() override;
    // Every row back to its small size, every tile unselected.
    void Clear();

    // The four tiles of a row, in place order.
    [[nodiscard]] static std::vector<DeckItemView*> Items(platform::GameObject* row);
    // Every row of the screen (the deck's two, then the others).
    [[nodiscard]] std::vector<platform::GameObject*> Rows() const;

    // Builds the screen under `parent` (registered as "Prefabs/Ui/DeckView").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);
    // Builds a row of four tiles under `parent` (registered as `rowPrefab`).
    static platform::GameObject* BuildRow(platform::Transform* parent);
    // The size of a row, and of a row whose tile shows its cards.
    static constexpr platform::Vec2 kRowSize{700, 200};
    static constexpr platform::Vec2 kOpenRowSize{700, 400};
};

}  // namespace game
