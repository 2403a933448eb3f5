#include "app/Pictures.h"

#include <map>
#include <string>

#include "data/JsonDataMgr.h"
#include "data/records/RoleData.h"
#include "platform/Assets.h"

namespace game::app {
namespace {
using platform::Color;
using platform::PictureRecipe;

Color RarityColor(int rarity) {
    switch (rarity) {
        case 2: return Color::Rgb(0x3f9b4f);
        case 3: return Color::Rgb(0x3a6fc4);
        case 4: return Color::Rgb(0x8a4cc2);
        case 5: return Color::Rgb(0xd9822b);
        default: return Color::Rgb(0x8c8c8c);
    }
}

std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Picture name -> rarity, read from the role table the first time a role picture is drawn.
int RarityOfImage(const std::string& image) {
    static std::map<std::string, int> rarities;
    static bool read = false;
    if (!read) {
        read = true;
        for (const auto& role : data::JsonDataMgr::GetDatum<data::RoleData>())
            if (role && !role->path_image.empty()) rarities.emplace(role->path_image, role->int_rare);
    }
    auto it = rarities.find(image);
    return it == rarities.end() ? 1 : it->second;
}
}  // namespace

void RegisterPictureMakers() {
    platform::Assets::RegisterPictureMaker("Images/Role/", [](const std::string& path) {
        PictureRecipe card;
        card.shape = PictureRecipe::Shape::RoundRect;
        card.size = {120, 150};
        card.label = LastSegment(path);
        card.fill = RarityColor(RarityOfImage(card.label));
        card.border = Color::Rgb(0x1d1d1d);
        card.labelSize = 30;
        return std::optional<PictureRecipe>(card);
    });
    platform::Assets::RegisterPictureMaker("Images/Cell/", [](const std::string& path) {
        PictureRecipe cell;
        cell.shape = PictureRecipe::Shape::Rect;
        cell.size = {100, 100};
        cell.fill = LastSegment(path) == "Dark" ? Color::Rgb(0x5d7a45) : Color::Rgb(0x6f8f52);
        cell.border = Color::Rgb(0x4a6137);
        cell.borderWidth = 2;
        return std::optional<PictureRecipe>(cell);
    });
    platform::Assets::RegisterPictureMaker("Images/切图/货币/", [](const std::string& path) {
        PictureRecipe coin;
        coin.shape = PictureRecipe::Shape::Circle;
        coin.size = {64, 64};
        const std::string name = LastSegment(path);
        coin.fill = name.find("金") != std::string::npos ? Color::Rgb(0xf2c230) : Color::Rgb(0xc9d1d9);
        coin.border = Color::Rgb(0x7a5a10);
        return std::optional<PictureRecipe>(coin);
    });
}

}  // namespace game::app
