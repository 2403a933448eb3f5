#include "app/FightScene.h"

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/play/AutoMode.h"
#include "battle/Scene.h"
#include "battle/game/GameStates.h"
#include "battle/round/RoundStates.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "board/BoardLayout.h"
#include "board/CameraResizer.h"
#include "data/DataMgr.h"
#include "frame/GameStateMgr.h"
#include "platform/Assets.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/Translation.h"
#include "roles/RoleMgr.h"
#include "roles/RoleTemplate.h"
#include "roles/Wall.h"
#include "roles/bullets/BulletMgr.h"
#include "skills/framework/SkillController.h"
#include "platform/ui/LayoutGroup.h"
#include "roles/views/RoleViews.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/display/CombatMarks.h"
#include "kit/loading/LoadingView.h"
#include "ui/battle/display/BattleFrame.h"
#include "ui/battle/display/RoleShower.h"
#include "ui/battle/display/TurnView.h"
#include "ui/battle/display/WallBox.h"
#include "ui/battle/report/ReportView.h"
#include "ui/battle/speed/SpeedBar.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// The scene's values: the opening roles, the walls' rows and where the walls stand.
constexpr int OpeningCount = 3;
const std::vector<std::string>& OpeningRoles() {
    static const std::vector<std::string> ids = {"r_1_1_1", "r_1_2_1", "r_3_1_1"};
    return ids;
}
constexpr const char* PlayerWallId = "wall_1";
constexpr const char* BossWallId = "wall_2";
// The player's wall stands just below the player's board, where its roles come out, above the bottom bar.
constexpr Vec3 PlayerWallAt{0, -5.65f, 0};
// The enemies' camp stands between the top strip and the enemy board, fully on screen.
constexpr Vec3 BossWallAt{0, 8.2f, 0};
constexpr Vec2 PlayerWallSize{4.5f, 0.85f};
constexpr Vec2 BossWallSize{4.5f, 0.85f};
constexpr int StartCoins = 10;
// The battle's backdrop, behind the boards and under the interface's bars.
constexpr Color GroundColour = Color::Rgb(0x2B3A55);

// The walls are long banners, not role cards: their pictures are drawn wide, with the wall's name.
constexpr const char* WallPictures = "Images/Wall/";

void RegisterWallPictures() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::Assets::RegisterPictureMaker(WallPictures, [](const std::string& path) {
        platform::PictureRecipe banner;
        banner.shape = platform::PictureRecipe::Shape::RoundRect;
        banner.size = {540, 100};
        banner.fill = Color::Rgb(0x6B5B4B);
        banner.border = Color::Rgb(0x2A2118);
        banner.borderWidth = 5;
        banner.label = platform::Translation::Shown(path.substr(path.rfind('/') + 1));
        banner.labelColor = Color::Rgb(0xF4E7C8);
        banner.labelSize = 48;
        return std::optional<platform::PictureRecipe>(banner);
    });
}

// The four screen-edge boxes knocked-out roles bounce off; the bottom one, on the player's wall side, is
// named "Wall". They sit just inside the area a flying role may reach (|x| < 5, |y| < 10).
void BuildEdgeBoxes() {
    auto* edges = GameObject::Create("Edges");
    WallBox::Build(&edges->transform(), "Top", {0, 10.3f, 0}, {12, 1, 1});
    WallBox::Build(&edges->transform(), WallBox::WallSide, {0, -10.3f, 0}, {12, 1, 1});
    WallBox::Build(&edges->transform(), "Left", {-5.3f, 0, 0}, {1, 22, 1});
    WallBox::Build(&edges->transform(), "Right", {5.3f, 0, 0}, {1, 22, 1});
}

// A wall of a camp: its record, its skills and a picture, in none of the role manager's lists.
Wall* MakeWall(const char* name, const char* id, Camp camp, Vec3 at, Vec2 size, platform::Transform* parent) {
    auto* object = GameObject::Create(name, parent);
    object->transform().SetPosition(at);
    auto* wall = object->AddComponent<Wall>();
    auto* skills = object->AddComponent<skill::SkillController>();
    skills->role = wall;
    wall->skill = skills;
    wall->camp = camp;
    wall->data = data::DataMgr::GetEnemyData(id, 0);
    if (!wall->data) wall->data = std::make_shared<data::RoleData>();
    auto* picture = object->AddComponent<platform::SpriteRenderer>();
    picture->sprite = WallPictures + wall->data->path_image;
    picture->size = size;
    picture->sortingOrder = Wall::BannerOrder;
    wall->image = picture;
    return wall;
}

// A two-layer life bar: the back, the health part and the attack part (fills are horizontal scales).
void MakeBar(platform::Transform* parent, const char* name, Vec2 at, float width, Color attack,
             platform::Ref<GameObject>& hp1, platform::Ref<GameObject>& hp2, platform::Ref<platform::Text>& hpText) {
    GameObject* holder = MakeRect(parent, name, {width, 28}, at);
    MakeImage(&holder->transform(), "Back", {width, 28}, {0, 0}, Color::Rgb(0x1C2433));
    auto* health = MakeImage(&holder->transform(), "Health", {width, 28}, {0, 0}, Color::Rgb(0x6FA8DC));
    health->rectTransform().SetPivot({0, 0.5f});
    health->rectTransform().SetAnchoredPosition({-width / 2, 0});
    auto* life = MakeImage(&holder->transform(), "Attack", {width, 28}, {0, 0}, attack);
    life->rectTransform().SetPivot({0, 0.5f});
    life->rectTransform().SetAnchoredPosition({-width / 2, 0});
    hp1 = &health->gameObject();
    hp2 = &life->gameObject();
    hpText = MakeText(&holder->transform(), "Text", "", {width, 28}, {0, 0}, 20);
    hpText->outline = Color::Black();
}

// The role views, the templates the battle builds from and the catalog of roles.
void RegisterFightTemplates() {
    RoleViews::Register();
    RegisterRoleTemplate();
    RegisterBulletTemplates();
    RegisterEnemyIconTemplate();
    RegisterWallPictures();
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
}

platform::Camera* MakeCamera() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->backgroundColor = GroundColour;
    return camera;
}

// The role manager with its opening roles and the two walls, and the board's edge boxes.
void BuildRoles() {
    auto* roleObject = GameObject::Create("RoleMgr");
    auto* roles = roleObject->AddComponent<RoleMgr>();
    roles->随机个数 = OpeningCount;
    roles->开局随机 = OpeningRoles();
    roles->wall = MakeWall("Wall", PlayerWallId, Camp::Blue, PlayerWallAt, PlayerWallSize, nullptr);
    roles->boss = MakeWall("Boss", BossWallId, Camp::Red, BossWallAt, BossWallSize, nullptr);
    BuildEdgeBoxes();
}

// The game machine and the round machine under the state manager.
void BuildStateMachines() {
    auto* statesObject = GameObject::Create("GameStateMgr");
    auto* states = statesObject->AddComponent<GameStateMgr>();
    auto* game = GameObject::Create("Game", &statesObject->transform())->AddComponent<GameStateController>();
    BuildGameStates(*game);
    auto* round = GameObject::Create("Round", &statesObject->transform())->AddComponent<RoundStateController>();
    BuildRoundStates(*round);
    states->game = game;
    states->round = round;
}

// The bottom bar: the coin counter, the card counter, the level price and the next button.
GameObject* BuildBottomBar(platform::Transform* canvas) {
    GameObject* barObject = MakeRect(canvas, "BottomView", {720, BattleFrame::BottomBarHeight}, {0, 0});
    AnchorToEdge(*barObject, 0, BattleFrame::BottomBarHeight / 2);
    MakeImage(&barObject->transform(), "Back", {720, 140}, {0, 0}, UiPalette::Panel());
    MakeImage(&barObject->transform(), "CoinIcon", {40, 40}, {-320, 20}, Color::White(), "Images/切图/货币/银币");
    platform::Text* gold = MakeText(&barObject->transform(), "Gold", "0", {120, 40}, {-240, 20}, 30,
                                    UiPalette::Title(), platform::HAlign::Left);
    platform::Text* count = MakeText(&barObject->transform(), "Count", "0/0", {160, 40}, {-240, -30}, 26);
    platform::Button* level = MakeButton(&barObject->transform(), "LevelUp", "", {120, 60}, {20, 0},
                                         UiPalette::ButtonAlt());
    platform::Button* next = MakeButton(&barObject->transform(), "Next", "开始", {180, 80}, {240, 0});
    auto* bar = barObject->AddComponent<BottomView>();
    bar->goldText = gold;
    bar->countText = count;
    bar->nextButton = next;
    bar->levelButton = &level->gameObject();
    bar->goldLevelText = FirstText(level->gameObject());
    return barObject;
}

// The battle display. The top strip, above the enemies' camp: the wave counter, the wave icons (the
// next wave rightmost, its strength under it) and the enemies' total life with their attack. The
// player's wall display sits above the bottom bar.
Scene* BuildBattleDisplay(platform::Transform* canvas, GameObject& barObject) {
    auto* sceneObject = GameObject::Create("Scene");
    GameObject* top = MakeRect(canvas, "Top", {720, BattleFrame::TopBarHeight}, {0, 0});
    AnchorToEdge(*top, 1, -BattleFrame::TopBarHeight / 2);
    // Opaque: knocked-out enemies flying off the top of the screen pass beneath the strip.
    MakeImage(&top->transform(), "Back", {720, 100}, {0, 0}, Color::Rgb(0x1C2433))->raycastTarget = false;
    platform::Text* waves = MakeText(&top->transform(), "SceneCount", "", {96, 44}, {-306, 10}, 30,
                                     UiPalette::Title());
    MakeText(&top->transform(), "SceneLabel", "波次", {96, 26}, {-306, -24}, 20, UiPalette::PanelEdge());
    // Five icons with their gaps, from the wave counter to just short of the enemies' life bar.
    constexpr float gap = 8, stripWidth = 5 * EnemyIcon::IconSide + 4 * gap;
    GameObject* strip = MakeRect(&top->transform(), "EnemyLine", {stripWidth, EnemyIcon::IconSide + 4},
                                 {-255 + stripWidth / 2, 10});
    auto* stripRow = strip->AddComponent<platform::HorizontalLayoutGroup>();
    stripRow->spacing = gap;
    stripRow->childAlignment = platform::TextAnchor::MiddleRight;
    // Below the boards' band, the interface's ground in the camera's colour: knocked-out enemies flying off
    // the bottom pass beneath it (and beneath the wall's bar and the bottom bar), not over them.
    GameObject* ground = MakeRect(canvas, "Ground", {720, BattleFrame::BandBottom}, {0, 0});
    AnchorToEdge(*ground, 0, BattleFrame::BandBottom / 2);
    MakeImage(&ground->transform(), "Back", {720, BattleFrame::BandBottom}, {0, 0}, GroundColour)->raycastTarget =
        false;
    ground->transform().SetSiblingIndex(barObject.transform().GetSiblingIndex());
    GameObject* lives = MakeRect(canvas, "Lives", {720, 40}, {0, 0});
    AnchorToEdge(*lives, 0, BattleFrame::LivesCentre);
    // Drawn before the bottom bar, so the bar's panels (the shop) cover the wall's bar while they are open.
    lives->transform().SetSiblingIndex(barObject.transform().GetSiblingIndex());
    Scene* scene = sceneObject->AddComponent<Scene>();
    scene->run.SetCoin(StartCoins);
    scene->sceneCountText = waves;
    scene->enemyIconContent = strip;
    MakeBar(&top->transform(), "EnemyHp", {205, 14}, 200, Color::Rgb(0xC84B4B), scene->hp1Bar2, scene->hp2Bar2,
            scene->hpText2);
    MakeText(&top->transform(), "EnemyLabel", "敌方", {200, 24}, {205, -22}, 20, UiPalette::PanelEdge(),
             platform::HAlign::Left);
    scene->attackText2 = MakeText(&top->transform(), "EnemyAttack", "", {52, 30}, {334, 14}, 24);
    MakeBar(&lives->transform(), "WallHp", {-180, 0}, 300, Color::Rgb(0x5BBE5B), scene->hp1Bar1, scene->hp2Bar1,
            scene->hpText1);
    scene->attackText1 = MakeText(&lives->transform(), "Attack", "", {80, 28}, {10, 0}, 22);
    scene->rareBacks = {"Images/Ui/Rare1", "Images/Ui/Rare2", "Images/Ui/Rare3", "Images/Ui/Rare4", "Images/Ui/Rare5"};
    scene->coinSprites = {"Images/切图/货币/银币"};
    return scene;
}

// The phase banner over the board, and the role detail panel above everything but pop-ups.
void BuildOverlays(platform::Transform* canvas, Scene& scene) {
    TurnView* banner = TurnView::Build(canvas);
    banner->gameObject().GetComponent<platform::UiRect>()->SetAnchoredPosition({0, 80});
    scene.turnView = [view = platform::Ref<TurnView>(banner)](int state) {
        if (TurnView* v = view.Get()) v->Set(state);
    };
    RoleShower::Build(canvas);
}

void BuildFight(platform::Scene&) {
    RegisterFightTemplates();
    platform::Camera* camera = MakeCamera();
    UiMgr* ui = UiMgr::CreateRoot();
    platform::Transform* canvas = &ui->transform();
    BuildBoards(BoardLayout::Load(), nullptr, camera);
    // The battle fits its camera to the band between its bars instead of to the board alone.
    if (auto* resizer = camera->gameObject().GetComponent<CameraResizer>()) resizer->SetEnabled(false);
    camera->gameObject().AddComponent<BattleFrame>()->camera = platform::Ref<platform::Camera>(camera);
    BuildRoles();
    GameObject::Create("BulletMgr")->AddComponent<BulletMgr>();
    // The tips, projectiles and sparks of the battle are used again from here; emptied with the scene.
    GameObject::Create("Pool")->AddComponent<platform::ObjectPool>();
    GameObject::Create("CombatMarks")->AddComponent<CombatMarks>();
    BuildStateMachines();
    GameObject* barObject = BuildBottomBar(canvas);
    Scene* scene = BuildBattleDisplay(canvas, *barObject);
    // The comforts: the battle's speed and auto mode, and the report after every wave; built before the
    // overlays, so the role detail panel's backdrop dims their buttons too (the report's panel comes to the
    // top when it opens).
    SpeedBar::Build(canvas);
    ReportView::Build(canvas);
    BuildOverlays(canvas, *scene);
    GameObject::Create("AutoMode")->AddComponent<play::AutoMode>()->Init(app::BootOptions().seed);

    // The scene is built: lift the curtain (the bottom bar adds the tutorial to its end when it starts).
    if (LoadingView* curtain = LoadingView::GetMe()) curtain->Show();
}

}  // namespace

void RegisterFightScene() {
    if (platform::SceneManager::HasScene("Fight")) return;
    platform::SceneManager::RegisterScene("Fight", BuildFight);
}

}  // namespace game
