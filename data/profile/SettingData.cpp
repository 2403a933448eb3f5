#include "data/profile/SettingData.h"

#include "data/profile/NrbfMapping.h"

namespace game::data {

namespace nrbf = platform::nrbf;
using namespace nrbfmap;

int SettingData::ValidSpeed(int speed) {
    int valid = kSpeeds[0];
    for (int s : kSpeeds)
        if (speed >= s) valid = s;
    return valid;
}

nrbf::Value ToNrbf(const SettingData& d) {
    auto builder = nrbf::ClassBuilder(std::string(kSettingDataClass), std::string(kSaveLibrary));
    builder.Add("music", SingleMember(), nrbf::Value::Single(d.music))
        .Add("sound", SingleMember(), nrbf::Value::Single(d.sound))
        .Add("language", StringMember(), Text(d.language))
        .Add("moveMode", BoolMember(), nrbf::Value::Bool(d.moveMode))
        .Add("idleMode", BoolMember(), nrbf::Value::Bool(d.idleMode));
    // A member the first format did not have: readers of that format skip it, and a file at the default
    // speed is byte for byte the old one.
    const int speed = SettingData::ValidSpeed(d.battleSpeed);
    if (speed != 1) builder.Add("battleSpeed", Int32Member(), nrbf::Value::Int32(speed));
    return builder.BuildValue();
}

void FromNrbf(const nrbf::Value& value, SettingData& d) {
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::ObjectReader r(value, kSettingDataClass);
    r.Single("music", d.music);
    r.Single("sound", d.sound);
    r.String("language", d.language);
    r.Bool("moveMode", d.moveMode);
    r.Bool("idleMode", d.idleMode);
    r.Int32("battleSpeed", d.battleSpeed);
    d.battleSpeed = SettingData::ValidSpeed(d.battleSpeed);
}

}  // namespace game::data
