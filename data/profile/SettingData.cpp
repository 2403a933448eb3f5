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

namespace settingdata_save {

// The layout of the settings; the battle's speed is a member the first format did not have: readers of
// that format skip it, and a file at the default speed is byte for byte the old one.
const nrbf::ClassLayout& Layout(bool withSpeed) {
    static const auto layouts = [] {
        std::vector<std::pair<std::string, nrbf::MemberType>> members{{"music", SingleMember()},
                                                                      {"sound", SingleMember()},
                                                                      {"language", StringMember()},
                                                                      {"moveMode", BoolMember()},
                                                                      {"idleMode", BoolMember()}};
        auto first = SaveLayout(kSettingDataClass, members);
        members.emplace_back("battleSpeed", Int32Member());
        return std::make_pair(first, SaveLayout(kSettingDataClass, members));
    }();
    return withSpeed ? *layouts.second : *layouts.first;
}

void WriteSettings(nrbf::RecordWriter& out, const SettingData& d, int32_t id) {
    const int speed = SettingData::ValidSpeed(d.battleSpeed);
    out.ClassHead(Layout(speed != 1), id);
    out.Single(d.music);
    out.Single(d.sound);
    WriteString(out, d.language);
    out.Bool(d.moveMode);
    out.Bool(d.idleMode);
    if (speed != 1) out.Int32(speed);
}

}  // namespace settingdata_save

std::string EncodeSave(const SettingData& data) { return WriteRoot(data, &settingdata_save::WriteSettings); }

void DecodeSave(const nrbf::ValueView& root, SettingData& d) {
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::MemberReader r(root, kSettingDataClass);
    r.Single("music", d.music);
    r.Single("sound", d.sound);
    r.String("language", d.language);
    r.Bool("moveMode", d.moveMode);
    r.Bool("idleMode", d.idleMode);
    r.Int32("battleSpeed", d.battleSpeed);
    d.battleSpeed = SettingData::ValidSpeed(d.battleSpeed);
}

nrbf::Value ToNrbf(const SettingData& data) { return TreeOf(data); }
void FromNrbf(const nrbf::Value& value, SettingData& out) { FromTree(value, out); }

}  // namespace game::data
