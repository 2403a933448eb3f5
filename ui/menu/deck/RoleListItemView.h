#pragma once
// The cards of one card group, as the deck screen shows them under a group's tile: one card tile per role of
// the group (slot 1 first) with the player's level of the card and the copies toward the next level.
//
// A card with enough copies for its next level lights its "Focus" mark, and then the group's mark (the
// child "Focus" of the list's parent) and the main menu's deck-tab mark too. Locked cards are drawn grey.
#include <string>

#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game::data {
struct ListData;
}

namespace game {

class CardView;

class RoleListItemView : public platform::Component {
    WK_CLASS_NAME(RoleListItemView)

public:
    // Shows the cards of `data`; `material` is the grey look given to locked cards ("Shader/UIGray").
    void Init(const data::ListData& data, const std::string& material);

    // The card tile of slot `slot` (1 ...), made when the list has none there yet.
    CardView* Card(int slot);

    // Builds an empty list named "roleList" under `parent`.
    static RoleListItemView* Build(platform::Transform* parent, platform::Vec2 position);
};

}  // namespace game
