#include "app/Pictures.h"

#include <map>
#include <string>

#include "app/RoleArt.h"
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

// The frame of a role's card tells its faction at a glance.
Color FactionColor(const std::string& faction) {
    static const std::map<std::string, Color> colours = {
        {"soldier", Color::Rgb(0xC0392B)}, {"worker", Color::Rgb(0x8D6E63)}, {"forest", Color::Rgb(0x2E7D32)},
        {"church", Color::Rgb(0xF2E6C9)},  {"scholar", Color::Rgb(0x29B6F6)}, {"night", Color::Rgb(0x4A148C)},
        {"machine", Color::Rgb(0x90A4AE)}, {"beast", Color::Rgb(0xEF6C00)},  {"monster", Color::Rgb(0x111111)},
    };
    auto it = colours.find(faction);
    return it == colours.end() ? Color::Rgb(0x1d1d1d) : it->second;
}

// "Images/Ui/Rare3" -> 3; 1 for anything else.
int RarityOfBack(const std::string& path) {
    const std::string name = LastSegment(path);
    const int digit = name.empty() ? 1 : name.back() - '0';
    return digit >= 1 && digit <= 5 ? digit : 1;
}
}  // namespace

void RegisterPictureMakers() {
    // A role's card: the rarity's colour with as many stars, the faction's frame, the icon, and below it a band
    // in the card's own colour kept free for the name. The picture carries no words: each place that shows a card
    // writes the name as a text of a size a phone reads (the board on that band, the shop and the lists beside
    // the picture).
    platform::Assets::RegisterPictureMaker("Images/Role/", [](const std::string& path) {
        PictureRecipe card;
        card.shape = PictureRecipe::Shape::RoundRect;
        card.size = {120, 150};
        const RoleArt art = RoleArt::Of(LastSegment(path));
        card.fill = RarityColor(art.rarity);
        card.border = FactionColor(art.faction);
        card.borderWidth = 7;
        card.icon = art.icon;
        card.stars = art.rarity;
        card.band = card.fill;
        return std::optional<PictureRecipe>(card);
    });
    // The rarity backs behind the cards of the card list and the artifacts: colour and stars, no name.
    platform::Assets::RegisterPictureMaker("Images/Ui/Rare", [](const std::string& path) {
        PictureRecipe back;
        back.shape = PictureRecipe::Shape::RoundRect;
        back.size = {120, 150};
        back.fill = RarityColor(RarityOfBack(path));
        back.border = Color::Rgb(0x1d1d1d);
        back.stars = RarityOfBack(path);
        return std::optional<PictureRecipe>(back);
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
