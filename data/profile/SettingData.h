#pragma once
// The player's options, saved in the file "Settings" when the settings panel closes.
#include <string>

#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {
class ValueView;
}

namespace game::data {

class SettingData {
public:
    float music = 0;        // music volume, 0 to 1
    float sound = 0;        // sound-effect volume, 0 to 1
    std::string language;   // "zh-CN" or "en-US"
    bool moveMode = false;  // how roles walk
    bool idleMode = false;  // auto mode: the pause between waves plays itself until the player taps
    int battleSpeed = 1;    // the battle's speed: 1, 2 or 4 (saved only when not 1, so a default file keeps its bytes)

    // The speeds a battle offers, and `speed` made one of them (the nearest lower one, at least 1).
    static constexpr int kSpeeds[] = {1, 2, 4};
    [[nodiscard]] static int ValidSpeed(int speed);

    bool operator==(const SettingData&) const = default;
};

// The save file of the settings.
[[nodiscard]] std::string EncodeSave(const SettingData& data);
// Reads a save file's root object. Throws platform::nrbf::FormatError when it is not a Game.Data.SettingData.
void DecodeSave(const platform::nrbf::ValueView& root, SettingData& out);
// The same through a value tree, for tools and tests.
[[nodiscard]] platform::nrbf::Value ToNrbf(const SettingData& data);
void FromNrbf(const platform::nrbf::Value& value, SettingData& out);

}  // namespace game::data
