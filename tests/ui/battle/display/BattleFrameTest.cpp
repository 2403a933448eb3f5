// The battle's frame at every screen shape: the boards fit between the top strip and the open shop, and with
// the shop open every cell of the full board and the wall's life bar stay in view above it.
#include <gtest/gtest.h>

#include "app/Pictures.h"
#include "board/CellView.h"
#include "board/MapController.h"
#include "platform/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/display/BattleFrame.h"
#include "ui/battle/display/DisplayFixture.h"
#include "kit/framework/Language.h"
#include "kit/framework/UiKit.h"
#include "platform/view/Translation.h"

namespace wktest {
namespace {

using game::BattleFrame;
using platform::SizeI;

// Phones upright (9:16, 9:19.5, 9:21), a taller-than-wide window and a wide one.
const SizeI Shapes[] = {{540, 960}, {720, 1280}, {540, 1170}, {1080, 1920}, {1080, 2520}, {720, 1080}, {1280, 720}};

TEST(BattleFrame, TheBoardsFitTheBandBetweenTheBarsAtEveryShape) {
    for (const SizeI screen : Shapes) {
        const platform::Vec2 canvas = BattleFrame::CanvasSize(screen);
        const float top = BattleFrame::CanvasY(screen, BattleFrame::WorldTop);
        const float bottom = BattleFrame::CanvasY(screen, BattleFrame::WorldBottom);
        EXPECT_LE(top, canvas.y / 2 - BattleFrame::TopBarHeight + 0.5f) << screen.w << "x" << screen.h;
        EXPECT_GE(bottom, -canvas.y / 2 + BattleFrame::BandBottom - 0.5f) << screen.w << "x" << screen.h;
        EXPECT_GT(BattleFrame::LivesCentre - 20, BattleFrame::ShopTop);  // the life bar clears the shop
        // The area knocked-out roles fly in stays inside the screen's width.
        const float unitsPerWorld = (top - bottom) / (BattleFrame::WorldTop - BattleFrame::WorldBottom);
        EXPECT_LE(BattleFrame::WorldHalfWidth * unitsPerWorld, canvas.x / 2 + 0.5f) << screen.w << "x" << screen.h;
        // The camera shows the whole interface's height.
        const BattleFrame::View view = BattleFrame::ViewFor(screen);
        EXPECT_NEAR(view.orthographicSize * 2 * unitsPerWorld, canvas.y, 1.0f) << screen.w << "x" << screen.h;
    }
}

// The top edge of an interface element, in backend pixels (y down).
float TopPixel(platform::GameObject& element) {
    const platform::ScreenQuad quad =
        element.GetComponent<platform::UiRect>()->Quad(platform::Screen::size().h);
    return quad.center.y - quad.size.y / 2;
}
float BottomPixel(platform::GameObject& element) {
    const platform::ScreenQuad quad =
        element.GetComponent<platform::UiRect>()->Quad(platform::Screen::size().h);
    return quad.center.y + quad.size.y / 2;
}

TEST_F(DisplayTest, WithTheShopOpenEveryCellOfTheFullBoardAndTheWallsLifeBarStayAboveIt) {
    bar->OnShop();
    game::ShopView* shop = bar->shop.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(RunUntil([&] { return shop->gameObject().activeInHierarchy(); }));
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const SizeI screen = platform::Screen::size();
    // The camera follows the frame at the end of a frame.
    ASSERT_TRUE(RunUntil([&] { return camera->orthographicSize == BattleFrame::ViewFor(screen).orthographicSize; }));
    const float shopTop = TopPixel(shop->gameObject());
    platform::GameObject* lives = platform::GameObject::Find("Lives");
    platform::GameObject* top = platform::GameObject::Find("Top");
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_LE(BottomPixel(*lives), shopTop);
    const float topBarBottom = BottomPixel(*top);
    EXPECT_NEAR(TopPixel(*top), 0, 0.5f);  // the strip keeps to the screen's top edge
    const float halfCell = camera->pixelsPerUnit() * 0.6f;  // cells are one unit on a board scaled 1.2
    ASSERT_FALSE(game::data::DataMgr::maps[5].empty());
    for (const game::Vector2Int p : game::data::DataMgr::maps[5]) {
        game::CellView* cell = game::MapController::FindCellView(p);
        ASSERT_NE(cell, nullptr);
        const platform::Vec3 at = camera->WorldToScreenPoint(cell->transform().position());
        const float y = float(screen.h) - at.y;  // backend pixels, y down
        EXPECT_LE(y + halfCell, shopTop) << p.x << "," << p.y;
        EXPECT_GE(y - halfCell, topBarBottom) << p.x << "," << p.y;
        EXPECT_GE(at.x - halfCell, 0) << p.x << "," << p.y;
        EXPECT_LE(at.x + halfCell, float(screen.w)) << p.x << "," << p.y;
    }
}

// A phone's smallest readable text, in screen pixels.
constexpr float MinTextPixels = 12;

TEST_F(DisplayTest, NoTextOnTheBattleScreenIsSmallerThanAPhoneReadsOrLeavesTheScreen) {
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    bar->OnShop();
    ASSERT_TRUE(RunUntil([&] { return bar->shop->gameObject().activeInHierarchy(); }));
    platform::GameObject* canvasObject = platform::GameObject::Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const auto* canvas = canvasObject->GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const SizeI screen = platform::Screen::size();
    auto check = [&](const char* when) {
        std::vector<platform::Text*> texts;
        canvasObject->GetComponentsInChildren<platform::Text>(texts);
        int seen = 0;
        for (platform::Text* text : texts) {
            if (text->text.empty() || text->color.a == 0) continue;
            ++seen;
            EXPECT_GE(float(text->fontSize) * canvas->scaleFactor(), MinTextPixels)
                << when << ": " << text->gameObject().name << " \"" << text->text << "\"";
            const platform::ScreenQuad quad = text->rectTransform().Quad(screen.h);
            EXPECT_GE(quad.center.x - quad.size.x / 2, -0.5f) << when << ": " << text->gameObject().name;
            EXPECT_LE(quad.center.x + quad.size.x / 2, float(screen.w) + 0.5f) << when << ": " << text->gameObject().name;
            EXPECT_GE(quad.center.y - quad.size.y / 2, -0.5f) << when << ": " << text->gameObject().name;
            EXPECT_LE(quad.center.y + quad.size.y / 2, float(screen.h) + 0.5f) << when << ": " << text->gameObject().name;
        }
        EXPECT_GT(seen, 5) << when;
    };
    check("the shop open");
    bar->Clear();
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    ASSERT_TRUE(RunUntil([&] { return shower->IsOpen(); }));
    check("the role detail panel open");
}

TEST_F(DisplayTest, ACardShowsItsRoleByIconItsRarityByStarsAndTheRarityBacksCarryNoFileName) {
    struct CardCase {
        const char* picture;
        int stars;
        const char* icon;
    };
    game::app::RegisterPictureMakers();  // the game's makers, as its start-up registers them
    const CardCase cases[] = {{"Images/Role/弓手", 1, "Icons/bow-arrow"},
                              {"Images/Role/骑士", 2, "Icons/mounted-knight"},
                              {"Images/Role/巨龙", 5, "Icons/dragon-head"},
                              {"Images/Role/存钱罐", 1, "Icons/piggy-bank"}};
    for (const CardCase& c : cases) {
        const auto card = platform::Assets::MakePicture(c.picture);
        ASSERT_TRUE(card) << c.picture;
        EXPECT_EQ(card->stars, c.stars) << c.picture;
        EXPECT_EQ(card->icon, c.icon) << c.picture;
        EXPECT_GT(card->band.a, 0) << c.picture;  // the board writes the name on its band, clear of the icon
        EXPECT_TRUE(card->label.empty()) << c.picture;  // no words in the picture: every view writes the name
    }
    // Two roles of one rarity and different factions have different frames.
    EXPECT_NE(platform::Assets::MakePicture("Images/Role/弓手")->border,
              platform::Assets::MakePicture("Images/Role/农夫")->border);
    for (int rarity = 1; rarity <= 5; ++rarity) {
        const auto back = platform::Assets::MakePicture("Images/Ui/Rare" + std::to_string(rarity));
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->label.empty()) << rarity;
        EXPECT_EQ(back->stars, rarity);
    }
}

TEST_F(DisplayTest, TheEnglishBookShowsNamesDescriptionsAndInterfaceAndChineseShowsTheTextsAsWritten) {
    const std::string before = game::Language::Current();
    game::Language::Apply(game::Language::English);
    EXPECT_EQ(platform::Translation::Shown("弓手"), "Archer");  // a role's name, by its id r_1_1_1
    EXPECT_EQ(platform::Translation::Shown("商店"), "Shop");
    // A description with a coloured word, as the detail panel draws it.
    const std::string drawn = game::data::DataMgr::GetTransText("[城墙]生命上限+20。");
    EXPECT_EQ(platform::Translation::Shown(drawn), "The <color=#C8A165>Wall</color>'s maximum life +20.");
    EXPECT_EQ(game::Language::Current(), game::Language::English);
    // The marks drawn inside pictures: a Latin letter in English, the character as written in Chinese.
    const auto label = [](const std::string& picture) {
        const auto recipe = platform::Assets::MakePicture(picture);
        return recipe ? recipe->label : std::string("(no picture)");
    };
    const std::pair<const char*, const char*> marks[][1] = {{{"Images/RoleParts/vampire", "V"}},
                                                            {{"Images/RoleParts/blood slave", "S"}},
                                                            {{"Images/RoleParts/neutral", "N"}},
                                                            {{"Images/RoleParts/environment", "E"}},
                                                            {{"Images/RoleTips/Back", "Leave"}},
                                                            {{"Images/切图/货币/coin_1", "S"}}};
    for (const auto& [mark] : marks) EXPECT_EQ(label(mark.first), mark.second) << mark.first;
    game::Language::Apply(game::Language::Chinese);
    EXPECT_EQ(platform::Translation::Shown("弓手"), "弓手");
    EXPECT_EQ(platform::Translation::Shown(drawn), drawn);
    EXPECT_EQ(label("Images/RoleParts/vampire"), "血");
    EXPECT_EQ(label("Images/RoleTips/Back"), "离场");
    EXPECT_EQ(label("Images/切图/货币/coin_1"), "银");
    game::Language::Apply(before);
}

}  // namespace
}  // namespace wktest
