/*
 * Shows both boards at one level at a time with heroes standing on the cells.
 * RegisterBoardTestScene only stores the builder under the scene's name; when the scene loads,
 * BuildBoardTest makes the camera, the role manager, the boards, the label and two buttons, and
 * BoardTestView drives them from then on. Keys and buttons all end in SetLevel, which writes the
 * level to the view's own run for both camps and lets Show clear and refill the boards. The role
 * manager must exist before Show runs, or no hero can be placed.
 */
#include "kit/loading/LoadingView.h"
#include "app/BoardTestScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/BoardShapes.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/run/RunModel.h"
#include "kit/framework/Language.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/RoleTemplate.h"

namespace game::app {
namespace {

using platform::GameObject;

constexpr int LowestLevel = 1;
constexpr int HighestLevel = BoardShapes::WholeBoardLevel;
// SDL key codes of the arrows and the digits.
constexpr int KeyRight = 0x4000004F;
constexpr int KeyLeft = 0x40000050;

// Steps the level of both boards and stands a hero on every cell in use.
class BoardTestView : public platform::Component {
    WK_CLASS_NAME(BoardTestView)

public:
    // Filled in by BuildBoardTest after the component is added, like label; Start uses both
    // through SetLevel, so it has to run later than that.
    BoardObjects boards;
    platform::Ref<platform::Text> label;
    int level = LowestLevel;

    void Start() override {
        for (const auto& role : data::JsonDataMgr::GetDatum<data::RoleData>())
            if (role && role->map_tag) _records.push_back(role->id);
        if (_records.empty()) platform::Log::Warning("BoardTest: no role records; the boards stay empty");
        // The heroes read both boards' level from a run of their own.
        _run.MakeCurrent(*this);
        // Comes after MakeCurrent, because the heroes made here already read the level from the
        // current run.
        SetLevel(level);
    }

    void Update(float) override {
        for (const platform::InputEvent& e : platform::Engine::Get().input().frameEvents()) {
            if (e.kind != platform::InputEvent::Kind::Key) continue;
            if (e.key == KeyRight) Step(1);
            if (e.key == KeyLeft) Step(-1);
            // The digit's key code minus '0' is the level, so '3' gives 3; SetLevel clamps it to
            // the range there is.
            if (e.key >= '1' && e.key <= '5') SetLevel(e.key - '0');
        }
    }

    // Moves the level round in a circle. From level 1 a step of -1 gives (0 - 1) % span = -1;
    // adding span makes it span - 1, which is the highest level. Without that addition the
    // remainder would stay negative and SetLevel would clamp it to 1. From the highest level a
    // step of 1 gives span % span = 0, the lowest.
    void Step(int by) {
        const int span = HighestLevel - LowestLevel + 1;
        SetLevel(LowestLevel + ((level - LowestLevel + by) % span + span) % span);
    }
    void SetLevel(int l) {
        level = std::clamp(l, LowestLevel, HighestLevel);
        // Both camps get the same level before Show, so blue and red heroes are created against
        // the level on display.
        _run.SetLevel(Camp::Blue, level);
        _run.SetLevel(Camp::Red, level);
        Show();
    }

private:
    void Show() {
        RoleMgr* mgr = RoleMgr::GetMe();
        if (mgr) {
            // The loop walks a list of its own, so a Delete that changes the manager's list cannot
            // disturb it.
            const HeroList all = mgr->roles;
            for (const auto& h : all)
                if (h) h->Delete();
        }
        const std::vector<Vector2Int> none;
        // May be null for a level without a shape; the enemy board then gets the empty list and
        // every cell of the whole board counts as locked.
        const auto* cells = BoardShapes::GetCells(level);
        const auto* whole = BoardShapes::GetCells(HighestLevel);
        if (MapController* map = boards.map.Get()) map->ShowLevel(level);
        if (EnemyMap* enemy = boards.enemyMap.Get()) enemy->SetMap(cells ? *cells : none);

        // One counter runs through all three groups, so neighbouring cells show different roles:
        // with three records, five cells take records 0, 1, 2, 0, 1. It restarts at 0 on each
        // Show, so a level comes up with the same heroes when it is visited again.
        int next = 0;
        auto stand = [&](Camp camp, Vector2Int cell) {
            if (_records.empty()) return;
            auto record = data::DataMgr::GetRoleData(_records[static_cast<size_t>(next++) % _records.size()], 1);
            CellView* view = RoleMgr::GetCellView(camp, cell);
            // A missing record or a cell without a view leaves that cell empty; the counter has
            // moved on all the same.
            Hero* hero = record && view ? Hero::Create(record, camp, cell) : nullptr;
            if (!hero) return;
            hero->SetPosition(view->transform().position());
            // A little smaller than the cell, so the cell's look shows around the hero.
            hero->transform().localScale = view->transform().lossyScale() * 0.8f;
        };
        // The player's area gets player heroes; the locked land around it neutral ones; the enemy board enemies.
        if (cells)
            for (Vector2Int c : *cells) stand(Camp::Blue, c);
        if (whole)
            for (Vector2Int c : *whole)
                if (!cells || std::find(cells->begin(), cells->end(), c) == cells->end()) stand(Camp::Neutral, c);
        // Read after SetMap above, so the points are those of the level now shown.
        if (EnemyMap* enemy = boards.enemyMap.Get())
            for (const auto& [point, view] : enemy->maps) stand(Camp::Red, point);

        const size_t count = cells ? cells->size() : 0;
        const std::string levels = std::to_string(level) + " / " + std::to_string(HighestLevel);
        if (platform::Text* text = label.Get())
            text->text = Language::Current() == Language::English
                             ? "Board level " + levels + "  " + std::to_string(count) + " cells"
                             : "棋盘等级 " + levels + "  格子 " + std::to_string(count);
        platform::Log::Info("BoardTest: level " + std::to_string(level) + ", " + std::to_string(count) +
                            " cells" + (mgr ? ", " + std::to_string(mgr->roles.size()) + " heroes" : ""));
    }

    std::vector<std::string> _records;
    data::RunModel _run;
};

platform::UiRect* Element(const char* name, platform::Transform& parent, platform::Vec2 anchor,
                          platform::Vec2 position, platform::Vec2 size) {
    auto* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<platform::UiRect>();
    rect->SetAnchor(anchor);
    // The anchor serves as pivot too, so position is the distance between matching edges: the
    // title's {0.5, 1} with {0, -30} puts its top edge 30 below the canvas's top.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Puts a button 40 above the canvas's bottom edge, x away from its middle. At 160 wide, the
// buttons at -120 and 120 cover -200 to -40 and 40 to 200, leaving a gap of 80.
void AddButton(platform::Transform& canvas, const char* name, const char* caption, float x,
               std::function<void()> onClick) {
    platform::UiRect* rect = Element(name, canvas, {0.5f, 0}, {x, 40}, {160, 90});
    auto* image = rect->gameObject().AddComponent<platform::Image>();
    image->color = platform::Color::Rgb(0x2E3A4A, 220);
    rect->gameObject().AddComponent<platform::Button>()->onClick.AddListener(std::move(onClick));
    platform::UiRect* textRect = Element("Text", rect->transform(), {0.5f, 0.5f}, {0, 0}, {160, 90});
    auto* text = textRect->gameObject().AddComponent<platform::Text>();
    text->text = caption;
    text->fontSize = 44;
    // The caption covers the whole button; taking no taps itself, it leaves them to the button's
    // picture beneath.
    text->raycastTarget = false;
}

void BuildBoardTest(platform::Scene&) {
    Language::ApplySetting();  // the heroes' cards and the label in the stored language
    // Has to come before the first Hero::Create, which Show calls.
    RegisterRoleTemplate();
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<platform::Camera>();

    auto* battle = GameObject::Create("Battle");
    battle->AddComponent<RoleMgr>();
    const BoardLayout layout = BoardLayout::Load();
    auto* view = battle->AddComponent<BoardTestView>();
    view->boards = BuildBoards(layout, &battle->transform(), camera);

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::Canvas>();
    platform::UiRect* title = Element("Title", canvasObject->transform(), {0.5f, 1}, {0, -30}, {700, 60});
    auto* text = title->gameObject().AddComponent<platform::Text>();
    text->fontSize = 36;
    text->raycastTarget = false;
    view->label = text;
    // The buttons hold this reference instead of a bare pointer, so a click after the view is gone
    // does nothing.
    platform::Ref<BoardTestView> ref(view);
    AddButton(canvasObject->transform(), "Prev", "<", -120, [ref] {
        if (ref) ref->Step(-1);
    });
    AddButton(canvasObject->transform(), "Next", ">", 120, [ref] {
        if (ref) ref->Step(1);
    });
    if (LoadingView* curtain = LoadingView::GetMe()) curtain->Show();
}

}  // namespace

void RegisterBoardTestScene() { platform::SceneManager::RegisterScene("BoardTest", BuildBoardTest); }

}  // namespace game::app
