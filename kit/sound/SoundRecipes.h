#pragma once
// The game's own music and sounds, made from note lists when no audio file exists.
//
// Music: "Bgm" (main menu), "BattleBgm", "Win", "Lose". Sounds: "Coin", "Hit", "HitRock", and the
// button sounds "Click" (press) and "ClickUp" (release). A file dropped at "Music/<name>" replaces
// any of them.
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace game {

class SoundRecipes {
public:
    // Every name made here, music first.
    [[nodiscard]] static const std::vector<std::string>& Names();
    // The recipe of an asset path "Music/<name>", or nothing for a name not made here.
    [[nodiscard]] static std::optional<platform::SoundRecipe> Make(const std::string& path);
    // Seconds a recipe plays.
    [[nodiscard]] static float Length(const platform::SoundRecipe& recipe);
    // Registers Make for the asset prefix "Music/" (again is harmless).
    static void Register();
};

}  // namespace game
