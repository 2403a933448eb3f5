#pragma once
// A role card tile: the role's picture on a face in the colour of its rarity, its name, the player's level
// of the card with the progress toward the next level, the number of copies ("X" + n) and a "new" mark for
// a card the player did not own before a grant.
//
// The result and reward panels show one per drawn card; the deck screen shows one per card of a group and
// enables its button, which opens the role detail panel of the screen (the menu's variant of RoleShower).
//
// Contents
//   CardView                            - the tile
//   TileGridPosition, GrantCards, ShowCardTiles - the reward panels' card row
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "data/OrderedMap.h"

#include "frame/ClassName.h"
#include "platform/Backend.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class CardView : public platform::Component {
    WK_CLASS_NAME(CardView)

public:
    // The face colour of each rarity, index rarity - 1.
    std::vector<platform::Color> rareBacks;
    // The face behind the picture (the child "Image"); the chest tints it by the role's rarity.
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    // The progress toward the next level: a bar filled count / need and its label "count/need".
    platform::Ref<platform::Image> bar;
    platform::Ref<platform::Text> barText;
    // level + "级", or "满级".
    platform::Ref<platform::Text> levelText;
    // "X" + the copies.
    platform::Ref<platform::Text> countText;
    // Opens the role detail panel; disabled until a screen enables it.
    platform::Ref<platform::Button> button;
    // The "new" mark, hidden unless ShowNew(true).
    platform::Ref<platform::GameObject> newText;
    // The shown role at the player's level of its card.
    data::RoleRecord roleData;
    int cardCount = 0;

    // Finds the parts by their child names and binds the button.
    void Awake() override;
    // Shows the role `id` at the player's card level with `count` copies (the count label only for one
    // copy or more); the button is disabled. Returns the role's record (null when the id has no row).
    data::RoleRecord Init(const std::string& id, int count);
    // Shows `n` copies.
    void SetCount(int n);
    void ShowNew(bool isNew);
    // Opens the role detail panel with the role and no board unit.
    void OnButton();
    [[nodiscard]] const std::string& roleId() const { return _id; }
    [[nodiscard]] int count() const { return cardCount; }

    // The face colour of a rarity 1 to 5 (grey for any other).
    [[nodiscard]] static platform::Color RareColor(int rare);
    // Whether the player's card of `id` is still untouched (no copies, level 0): a grant now makes it new.
    [[nodiscard]] static bool IsNewCard(const std::string& id);

    // A tile named `name` under `parent`, at `position`.
    static CardView* Build(platform::Transform* parent, const std::string& name = "Card", platform::Vec2 position = {});

private:
    std::string _id;
};

// Where the index-th tile of a reward panel's card row stands in its content: four tiles a row, rows downwards.
[[nodiscard]] platform::Vec2 TileGridPosition(int index);

// Grants the drawn cards (role id -> copies, in order) to the profile and rebuilds the battle's role pool.
// Returns the ids that were new to the player before the grant.
std::vector<std::string> GrantCards(const data::OrderedMap<std::string, int>& roles);

// Replaces the tiles under `holder` with one per drawn card, showing `factor` times its copies and the
// "new" mark of the ids in `newRoles`.
void ShowCardTiles(platform::GameObject* holder, const data::OrderedMap<std::string, int>& roles, int factor,
                   const std::vector<std::string>& newRoles);

}  // namespace game
