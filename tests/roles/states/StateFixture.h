#pragma once
// A battle board of the game's real size (15 x 13 cells, entry points on rows 2 and 10) with a role
// manager, on a headless engine: enough for heroes to walk in, move, leave and die.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/BoardLayout.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/RoleTemplate.h"
#include "support/EngineFixture.h"

namespace wktest {

class StateTest : public EngineTest {
protected:
    void SetUp() override {
        game::GameMgr::ResetForNewEngine();
        game::GameMgr::loadOnCreate = false;
        EngineTest::SetUp();
        platform::Log::ClearHistory();
        game::data::DataMgr::ClearCatalog();
        game::GameRandom::Init(11);
        // The role template's animation clips come from the game's assets.
        const char* assets = std::getenv("WK_ASSETS");
        platform::Assets::SetRoot(assets ? assets : WK_SOURCE_ASSETS);
        game::RegisterRoleTemplate();
        root = platform::GameObject::Create("Battle");
        mgr = root->AddComponent<game::RoleMgr>();
        boards = game::BuildBoards(game::BoardLayout{}, &root->transform(), nullptr);
        settings = std::make_shared<game::data::SettingData>();
        // GameMgr ticks the role manager, which ticks every hero's machine.
        if (game::GameMgr* gm = game::GameMgr::GetMe()) gm->settings = settings;
    }
    void TearDown() override {
        game::data::DataMgr::ClearCatalog();
        EngineTest::TearDown();
        game::GameMgr::ResetForNewEngine();
    }

    static game::data::RoleRecord Record(const std::string& name, const std::string& tag = "soldier", int att = 3) {
        auto d = std::make_shared<game::data::RoleData>();
        d->id = name;
        d->string_name = name;
        d->path_image = name;
        d->int_att = att;
        d->map_tag.emplace();
        d->map_tag->insert_or_assign("1", tag);
        return d;
    }

    // A hero made from the role template on `cell` (standing in Idle, off the board).
    game::Hero* Make(const std::string& name, game::Camp camp, game::Vector2Int cell, const std::string& tag = "soldier") {
        game::Hero* h = game::Hero::Create(Record(name, tag), camp, cell);
        EXPECT_NE(h, nullptr);
        return h;
    }

    static std::string StateOf(const game::Hero* h) {
        const game::RoleStateController* m = h ? h->controller.Get() : nullptr;
        const game::BaseState* s = m ? m->curState.Get() : nullptr;
        return s ? s->StateName() : "<none>";
    }

    // Runs frames until `done` holds, at most `limit` frames; the frames it took, or -1.
    template <class Pred>
    int RunUntil(Pred done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }

    platform::GameObject* root = nullptr;
    game::RoleMgr* mgr = nullptr;
    game::BoardObjects boards;
    std::shared_ptr<game::data::SettingData> settings;
};

}  // namespace wktest
