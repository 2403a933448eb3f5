// The board test scene, run headless on the shipped tables: every level shows its cells with heroes on them.
#include <gmock/gmock.h>

#include "app/BoardTestScene.h"
#include "board/BoardShapes.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "frame/GameMgr.h"
#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "support/EngineFixture.h"

namespace {

// Boots the engine on the source asset tables, loads the board test scene and drives it with
// injected key presses, comparing the heroes of each camp with the cell lists of the board shapes.
// SetUp changes state that outlives a single test: the asset root, the JSON tables, the catalog
// and the game manager. TearDown puts it back after the engine has shut down. Key runs frames
// after each event, so a test reads the scene only once it has had time to react.
class BoardTestSceneTest : public wktest::EngineTest {
protected:
    void SetUp() override {
        game::GameMgr::ResetForNewEngine();
        game::GameMgr::loadOnCreate = false;
        _oldRoot = platform::Assets::Root();
        platform::Assets::SetRoot(WK_SOURCE_ASSETS);
        // The tables are read from the current asset root, so the root has to be switched before
        // this call.
        game::data::JsonDataMgr::LoadResources();
        EngineTest::SetUp();
        game::app::RegisterBoardTestScene();
        engine->scenes().LoadScene("BoardTest");
        Frames(3);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::data::JsonDataMgr::Clear();
        game::data::DataMgr::ClearCatalog();
        platform::Assets::SetRoot(_oldRoot);
        game::GameMgr::ResetForNewEngine();
    }
    // Heroes standing per camp.
    static size_t Count(game::Camp camp) { return game::RoleMgr::GetMe()->GetRoles(camp).size(); }
    void Key(int key) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Key;
        e.key = key;
        engine->input().Inject(e);
        Frames(2);
    }
    std::string _oldRoot;
};

TEST_F(BoardTestSceneTest, EveryLevelStandsAHeroOnEachCellOfBothBoards) {
    ASSERT_NE(game::RoleMgr::GetMe(), nullptr);
    const size_t whole = game::BoardShapes::GetCells(5)->size();
    for (int level = 1; level <= 5; ++level) {
        // The scene opens on level 1, so the loop presses the arrow four times and leaves it on
        // level 5.
        if (level > 1) Key(0x4000004F);  // right arrow
        const size_t cells = game::BoardShapes::GetCells(level)->size();
        EXPECT_EQ(Count(game::Camp::Blue), cells) << level;
        // Cells of the whole board that the level lacks hold one neutral hero each, which makes
        // none at level 5.
        EXPECT_EQ(Count(game::Camp::Neutral), whole - cells) << level;
        EXPECT_EQ(Count(game::Camp::Red), cells) << level;
        EXPECT_EQ(game::EnemyMap::instance->maps.size(), cells) << level;
        // Each player hero stands on its own cell's view.
        for (const auto& h : game::RoleMgr::GetMe()->blues)
            EXPECT_EQ(h->transform().position(),
                      game::MapController::instance->GetCellView(h->cell)->transform().position());
    }
    Key(0x4000004F);  // past the last level: back to the first
    EXPECT_EQ(Count(game::Camp::Blue), game::BoardShapes::GetCells(1)->size());
    Key('4');
    EXPECT_EQ(Count(game::Camp::Blue), game::BoardShapes::GetCells(4)->size());
}

TEST_F(BoardTestSceneTest, BoardsAreDrawn) {
    // Has to be on before the frame runs, as the test reads the command list of the last frame.
    engine->drawHeadless = true;
    Frames(1);
    EXPECT_GT(engine->renderer().lastList().commands.size(), 50u);
}

}  // namespace
