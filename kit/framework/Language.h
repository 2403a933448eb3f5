#pragma once
// The language the player reads: "zh-CN" shows the game's texts as written, "en-US" their English forms from
// the phrase book assets/Lang/en-US.json (interface phrases, and the names and descriptions of the content
// tables by record id). Only what labels show changes; the texts the rules compare stay as they are.
#include <string>

namespace game {

class Language {
public:
    static constexpr const char* Chinese = "zh-CN";
    static constexpr const char* English = "en-US";

    // Shows every label in `code` from now on (an unknown code or a missing book: as written).
    static void Apply(const std::string& code);
    // Applies the stored setting (`SettingData.language`), when the settings are loaded.
    static void ApplySetting();
    // The code in use.
    [[nodiscard]] static const std::string& Current();
};

}  // namespace game
