// The board on screen: the player's cell views, their looks, the enemy board and the camera fit.
#include <gmock/gmock.h>

#include "board/BoardShapes.h"
#include "board/CameraResizer.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "support/EngineFixture.h"

using game::CellView;
using game::MapController;
using game::Vector2Int;
using ::testing::ElementsAre;

namespace {

// Builds small boards in code and checks where cell views stand, which sprite they carry and which
// are shown, then does the same for the enemy board and the camera size. The cell template is
// registered once the engine is up and before Board is called, whose Init makes the views. The
// level test writes into the static catalog, so the fixture clears it both before and after each
// test.
class BoardViewsTest : public wktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterCellTemplate();
        game::data::DataMgr::ClearCatalog();
    }
    void TearDown() override {
        game::data::DataMgr::ClearCatalog();
        EngineTest::TearDown();
    }
    // Both sizes are set before Init, which makes one view per grid point from them.
    MapController* Board(int x, int y) {
        auto* map = platform::GameObject::Create("MapBg")->AddComponent<MapController>();
        map->mMapSizeX = x;
        map->mMapSizeY = y;
        map->Init();
        return map;
    }
};

TEST_F(BoardViewsTest, CellsAreMadeRowByRowCentredOnTheBoard) {
    MapController* map = Board(3, 2);
    std::vector<Vector2Int> points;
    std::vector<platform::Vec3> positions;
    for (const auto& ref : map->CellsInOrder()) {
        points.push_back(ref->point);
        positions.push_back(ref->transform().localPosition);
    }
    // The order has x running fastest: the whole row y = 0 comes before the first cell of y = 1.
    EXPECT_THAT(points, ElementsAre(Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{2, 0}, Vector2Int{0, 1},
                                    Vector2Int{1, 1}, Vector2Int{2, 1}));
    // Each position is the point minus (size - 1) / 2 on each axis. On a 3 by 2 board that takes
    // off 1 and 0.5, so point (2, 1) lands on (1, 0.5).
    EXPECT_THAT(positions, ElementsAre(platform::Vec3{-1, -0.5f}, platform::Vec3{0, -0.5f}, platform::Vec3{1, -0.5f},
                                       platform::Vec3{-1, 0.5f}, platform::Vec3{0, 0.5f}, platform::Vec3{1, 0.5f}));
    EXPECT_EQ(map->cellsView.size(), 6u);
    EXPECT_EQ(MapController::instance.Get(), map);
    // The views hang under the board's own object, which is why the positions above are local
    // ones.
    EXPECT_EQ(&map->GetCellView({2, 1})->transform().parent()->gameObject(), &map->gameObject());
}

TEST_F(BoardViewsTest, CheckerboardGivesEvenEvenAndOddOddTheSelectLook) {
    MapController* map = Board(3, 2);
    for (Vector2Int p : {Vector2Int{0, 0}, Vector2Int{1, 1}, Vector2Int{2, 0}})
        EXPECT_EQ(map->GetCellView(p)->CurrentSprite(), CellView::SelectSprite) << p.x << "," << p.y;
    // One coordinate is even and the other odd here, so these three cells take the other sprite of
    // the checkerboard.
    for (Vector2Int p : {Vector2Int{1, 0}, Vector2Int{0, 1}, Vector2Int{2, 1}})
        EXPECT_EQ(map->GetCellView(p)->CurrentSprite(), CellView::NormalSprite) << p.x << "," << p.y;
}

TEST_F(BoardViewsTest, LineLookAndBackRestoresTheNormalLook) {
    MapController* map = Board(3, 2);
    CellView* odd = map->GetCellView({1, 1});
    // False asks for the line look. True returns the cell to the look its point has on the
    // checkerboard, which for (1, 1) is the select sprite and not the normal one.
    odd->SetSprite(false);
    EXPECT_EQ(odd->CurrentSprite(), CellView::LineSprite);
    odd->SetSprite(true);
    EXPECT_EQ(odd->CurrentSprite(), CellView::SelectSprite);
}

TEST_F(BoardViewsTest, NoCellForANegativeXEvenIfAViewSitsThere) {
    MapController* map = Board(2, 2);
    // With a view planted under the negative key, a plain lookup would find it. The null below
    // therefore proves that the point itself is turned down.
    map->cellsView.insert_or_assign(Vector2Int{-1, -1}, map->cellsView.at({0, 0}));
    EXPECT_EQ(map->GetCellView({-1, -1}), nullptr);
    // This null has another cause: no view was made for the point.
    EXPECT_EQ(map->GetCellView({5, 5}), nullptr);
    EXPECT_NE(map->GetCellView({1, 1}), nullptr);
}

TEST_F(BoardViewsTest, ALevelShowsItsCellsLockedLandInLinesAndHidesTheRest) {
    MapController* map = Board(3, 1);
    // The three cells cover the three outcomes: (1, 0) belongs to level 1, (0, 0) belongs only to
    // level 5 and counts as locked land, and (2, 0) is in neither list.
    game::data::DataMgr::maps.insert_or_assign(1, std::vector<Vector2Int>{{1, 0}});
    game::data::DataMgr::maps.insert_or_assign(5, std::vector<Vector2Int>{{0, 0}, {1, 0}});
    map->ShowLevel(1);
    EXPECT_EQ(map->GetCellView({1, 0})->CurrentSprite(), CellView::NormalSprite);
    EXPECT_EQ(map->GetCellView({0, 0})->CurrentSprite(), CellView::LineSprite);
    EXPECT_TRUE(map->GetCellView({0, 0})->gameObject().activeSelf());
    EXPECT_FALSE(map->GetCellView({2, 0})->gameObject().activeSelf());
    // At level 5 nothing is locked any more, so (0, 0) trades its lines for its checkerboard look.
    map->ShowLevel(5);
    EXPECT_EQ(map->GetCellView({0, 0})->CurrentSprite(), CellView::SelectSprite);
}

TEST_F(BoardViewsTest, EnemyBoardFirstChildWinsAndSetMapShowsOrHidesEveryChild) {
    auto* board = platform::GameObject::Create("EnemyBg");
    auto* enemy = board->AddComponent<game::EnemyMap>();
    // Makes a child of the enemy board with its point already set. The children must exist before
    // Init, which gathers the views from them.
    auto add = [&](const char* name, Vector2Int p) {
        auto* o = platform::GameObject::Create(name, &board->transform());
        o->AddComponent<platform::SpriteRenderer>();
        auto* v = o->AddComponent<CellView>();
        v->point = p;
        return v;
    };
    CellView* first = add("first", {1, 1});
    // Shares its point with the first child, so GetCellView cannot reach it.
    CellView* twin = add("twin", {1, 1});
    CellView* other = add("other", {2, 2});
    enemy->Init();
    EXPECT_EQ(enemy->GetCellView({1, 1}), first);
    EXPECT_EQ(enemy->GetCellView({3, 3}), nullptr);

    // The lookup holds one view per listed point, hence size 1, yet both children at (1, 1) become
    // active. Showing and hiding goes by each child's point and not by the lookup.
    enemy->SetMap({{1, 1}});
    EXPECT_EQ(enemy->maps.size(), 1u);
    EXPECT_EQ(enemy->maps.Get({1, 1})->Get(), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(twin->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());

    // A new list replaces the old one: (1, 1) leaves the lookup and its two children are hidden.
    enemy->SetMap({{2, 2}});
    EXPECT_FALSE(enemy->maps.contains({1, 1}));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(twin->gameObject().activeSelf());
    EXPECT_TRUE(other->gameObject().activeSelf());
}

// The aspect is width over height, and current is the camera size before the fit, which comes back
// unchanged when the minimum width is zero or negative.
struct FitCase {
    float aspect, minWidth, minHeight, current, expect;
};
class CameraFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitTest, SizeIsTheLargerOfHeightAndWidthOverAspect) {
    game::CameraResizer r;
    r.mMinWidth = GetParam().minWidth;
    r.mMinHeight = GetParam().minHeight;
    // For the tall phone 7.2 / 0.5 = 14.4 beats the height of 12.8. At 9:16 both give 12.8, and at
    // 3:4 the width needs only 9.6, so the height wins.
    EXPECT_FLOAT_EQ(r.SizeFor(GetParam().aspect, GetParam().current), GetParam().expect);
}
INSTANTIATE_TEST_SUITE_P(Cases, CameraFitTest,
                         ::testing::Values(FitCase{1080.f / 2160.f, 7.2f, 12.8f, 5, 14.4f},  // tall phone
                                           FitCase{9.f / 16.f, 7.2f, 12.8f, 5, 12.8f},       // exact fit
                                           FitCase{3.f / 4.f, 7.2f, 12.8f, 5, 12.8f},        // wide screen
                                           FitCase{0.5f, 0, 12.8f, 5, 5},                    // left alone
                                           FitCase{0.5f, -1, 12.8f, 7, 7}));

TEST_F(BoardViewsTest, ResizerFitsTheCameraEveryFrame) {
    auto* object = platform::GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<platform::Camera>();
    auto* resizer = object->AddComponent<game::CameraResizer>();
    resizer->mMainCamera = camera;
    resizer->mMinWidth = 5.4f;
    resizer->mMinHeight = 10;
    // One frame is enough for the resizer to write the camera size.
    Frames(1);
    const platform::SizeI screen = platform::Camera::screenSize();
    const float aspect = float(screen.w) / float(screen.h);
    // The expected size is worked out from the actual screen, so the test holds for any window
    // shape. Below an aspect of 0.54 the width decides, above it the height of 10.
    EXPECT_FLOAT_EQ(camera->orthographicSize, std::max(10.f, 5.4f / aspect));
}

}  // namespace
