// The first screen until the main menu exists: the wall's defenders standing
// on a strip of board cells, with the game's title and a line of Chinese text,
// so a window shows the game is alive.
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "frame/Rotate.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "kit/loading/LoadingView.h"

namespace game::app {
namespace {
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

platform::Text* Label(GameObject* canvas, const std::string& name, const std::string& text, int size, Vec2 at,
                      Vec2 box) {
    auto* o = GameObject::Create(name, &canvas->transform());
    auto* label = o->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = size;
    label->rectTransform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    return label;
}

// Saves the profile, marks the battle as an adventure stage and opens the battle behind the curtain.
void StartStage() {
    if (GameMgr* mgr = GameMgr::GetMe()) {
        mgr->isPvp = false;
        mgr->Save();
    }
    if (LoadingView* curtain = LoadingView::GetMe())
        curtain->ChangeScene("Fight");
    else
        platform::Engine::Get().scenes().LoadScene("Fight");
}

void BuildMain(platform::Scene&) {
    // As the main menu does when it starts: bring the profile up to date (decks, mall, daily reset).
    if (GameMgr* mgr = GameMgr::GetMe(); mgr && mgr->GameData) mgr->GameData->InitMall();

    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<platform::Camera>()->backgroundColor = platform::Color::Rgb(0x2b3a55);

    // A strip of cells in the board's checkerboard, with three defenders on it.
    auto* board = GameObject::Create("Board");
    for (int x = -2; x <= 2; ++x)
        for (int y = -1; y <= 0; ++y) {
            auto* cell = GameObject::Create("Cell", &board->transform());
            cell->transform().localPosition = {x * 1.0f, y * 1.0f - 0.5f};
            auto* sprite = cell->AddComponent<platform::SpriteRenderer>();
            sprite->sprite = ((x + y) & 1) ? "Images/Cell/Dark" : "Images/Cell/Light";
            sprite->size = {1, 1};
        }
    const std::vector<std::string> roles = {"弓手", "枪兵", "农夫"};
    for (size_t i = 0; i < roles.size(); ++i) {
        auto* role = GameObject::Create(roles[i], &board->transform());
        role->transform().localPosition = {(static_cast<float>(i) - 1) * 1.5f, 0};
        auto* sprite = role->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = "Images/Role/" + roles[i];
        sprite->size = {0.9f, 1.1f};
        sprite->sortingOrder = 10;
    }
    auto* coin = GameObject::Create("Coin");
    coin->transform().localPosition = {0, 2.2f};
    auto* coinSprite = coin->AddComponent<platform::SpriteRenderer>();
    coinSprite->sprite = "Images/切图/货币/银币";
    coinSprite->size = {0.6f, 0.6f};
    coin->AddComponent<Rotate>();

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    Label(canvas, "Title", "守护城墙", 72, {0, 420}, {640, 120});
    Label(canvas, "Subtitle", "Wallkeeper", 32, {0, 340}, {640, 60});
    Label(canvas, "Hint", "商店、卡组与冒险正在筑造中……", 30, {0, -520}, {660, 60});

    // Until the main menu exists: one button that starts the selected stage.
    auto* start = GameObject::Create("Start", &canvas->transform());
    auto* back = start->AddComponent<platform::Image>();
    back->color = platform::Color::Rgb(0xd9822b);
    back->rectTransform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -360}, {320, 110});
    auto* button = start->AddComponent<platform::Button>();
    button->onClick.AddListener([] { StartStage(); });
    Label(start, "Text", "开始战斗", 44, {0, 0}, {320, 110})->raycastTarget = false;

    // The scene is built: lift the curtain.
    if (LoadingView* curtain = LoadingView::GetMe()) curtain->Show();
}
}  // namespace

void RegisterMainPlaceholder() { platform::SceneManager::RegisterScene("Main", BuildMain); }

}  // namespace game::app
