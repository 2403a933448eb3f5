/*
 * Builds one lookup from picture name to card art by joining the icon table, keyed by record id,
 * with the role and skill records, which name their pictures. The lookup is made on the first
 * request and kept for the process, so the data tables must be loaded before that. A picture
 * nobody names gets the default art: no icon, rarity 1, no faction.
 */
#include "app/RoleArt.h"

#include <map>

#include <nlohmann/json.hpp>

#include "data/JsonDataMgr.h"
#include "data/records/RoleData.h"
#include "data/records/SkillData.h"
#include "platform/Assets.h"

namespace game::app {
namespace role_art_detail {

constexpr const char* IconTable = "Art/RoleIcons";
constexpr const char* IconFolder = "Icons/";

// Record id -> icon name; an unreadable or odd table gives no icons, never an error.
std::map<std::string, std::string> ReadIcons() {
    std::map<std::string, std::string> icons;
    const auto text = platform::Assets::ReadText(IconTable);
    if (!text) return icons;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so leaves by the same return as an odd table.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("RoleIcons") || !doc["RoleIcons"].is_object()) return icons;
    for (const auto& [id, name] : doc["RoleIcons"].items())
        if (name.is_string()) icons.emplace(id, name.get<std::string>());
    return icons;
}

std::map<std::string, RoleArt> ReadArt() {
    const std::map<std::string, std::string> icons = ReadIcons();
    std::map<std::string, RoleArt> art;
    auto add = [&](const std::string& id, const std::string& image, int rarity, std::string faction) {
        if (image.empty()) return;
        RoleArt entry;
        if (auto it = icons.find(id); it != icons.end()) entry.icon = IconFolder + it->second;
        // A rarity outside 1 to 5 becomes 1 instead of the nearest bound: 7 gives 1, not 5.
        entry.rarity = rarity >= 1 && rarity <= 5 ? rarity : 1;
        entry.faction = std::move(faction);
        art.emplace(image, std::move(entry));  // the first record of a picture wins
    };
    // Roles go in before skills, so a picture used by both keeps the role's icon, rarity and
    // faction.
    for (const auto& role : data::JsonDataMgr::GetDatum<data::RoleData>()) {
        if (!role) continue;
        std::string faction;
        if (role->map_tag)
            for (const auto& [key, word] : *role->map_tag)
                if (!word.empty()) {
                    // The first non-empty word in the map's own order becomes the faction; a role
                    // without one keeps it empty.
                    faction = word;
                    break;
                }
        add(role->id, role->path_image, role->int_rare, faction);
    }
    for (const auto& skill : data::JsonDataMgr::GetDatum<data::SkillData>())
        if (skill) add(skill->id, skill->path_image, skill->int_rare, "");
    return art;
}

}  // namespace role_art_detail

RoleArt RoleArt::Of(const std::string& image) {
    static const std::map<std::string, RoleArt> art = role_art_detail::ReadArt();
    auto it = art.find(image);
    return it == art.end() ? RoleArt{} : it->second;
}

}  // namespace game::app
