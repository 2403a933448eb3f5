#pragma once
// A role card tile of the result and reward panels: the role's picture on a face in the colour of its
// rarity, its name, the number of copies granted ("X" + n) and a "new" mark for a card the player did
// not own before the grant.
//
// The deck screen's card tile will take this one's place; until then every reward panel shows this one.
#include <string>
#include <vector>

#include "data/OrderedMap.h"

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class CardTile : public platform::Component {
    WK_CLASS_NAME(CardTile)

public:
    // The face behind the picture (the child "Image"); the chest tints it by the role's rarity.
    platform::Ref<platform::Image> face;
    platform::Ref<platform::Image> picture;
    platform::Ref<platform::Text> nameText;
    // "X" + the copies.
    platform::Ref<platform::Text> countText;
    // The "new" mark, hidden unless ShowNew(true).
    platform::Ref<platform::GameObject> newObj;

    // Finds the parts by their child names.
    void Awake() override;
    // Shows the role `id` with `n` copies.
    void Init(const std::string& id, int n);
    // Shows `n` copies.
    void SetCount(int n);
    void ShowNew(bool isNew);
    [[nodiscard]] const std::string& roleId() const { return _id; }
    [[nodiscard]] int count() const { return _count; }

    // Whether the player's card of `id` is still untouched (no copies, level 0): a grant now makes it new.
    [[nodiscard]] static bool IsNewCard(const std::string& id);

    // A tile named `name` under `parent`, at `position`.
    static CardTile* Build(platform::Transform* parent, const std::string& name = "Card", platform::Vec2 position = {});

private:
    std::string _id;
    int _count = 0;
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
