#pragma once
// The art of the role cards: for a picture name (a role's or an artifact's `path_image`), the icon of the
// icon set drawn on it (assets/Art/RoleIcons.json, keyed by record id), its rarity and its faction.
#include <string>

namespace game::app {

struct RoleArt {
    std::string icon;     // asset path of the icon picture ("Icons/bow-arrow"), empty when none is named
    int rarity = 1;       // 1 to 5: the frame's colour and its stars
    std::string faction;  // the role's first tag word ("soldier", "forest" ...), empty for artifacts

    // The art of a picture name, read from the tables the first time it is asked for.
    [[nodiscard]] static RoleArt Of(const std::string& image);
};

}  // namespace game::app
