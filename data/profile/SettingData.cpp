#include "data/profile/SettingData.h"

#include "data/profile/NrbfMapping.h"

namespace game::data {

namespace nrbf = platform::nrbf;
using namespace nrbfmap;

nrbf::Value ToNrbf(const SettingData& d) {
    return nrbf::ClassBuilder(std::string(kSettingDataClass), std::string(kSaveLibrary))
        .Add("music", SingleMember(), nrbf::Value::Single(d.music))
        .Add("sound", SingleMember(), nrbf::Value::Single(d.sound))
        .Add("language", StringMember(), Text(d.language))
        .Add("moveMode", BoolMember(), nrbf::Value::Bool(d.moveMode))
        .Add("idleMode", BoolMember(), nrbf::Value::Bool(d.idleMode))
        .BuildValue();
}

void FromNrbf(const nrbf::Value& value, SettingData& d) {
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::ObjectReader r(value, kSettingDataClass);
    r.Single("music", d.music);
    r.Single("sound", d.sound);
    r.String("language", d.language);
    r.Bool("moveMode", d.moveMode);
    r.Bool("idleMode", d.idleMode);
}

}  // namespace game::data
