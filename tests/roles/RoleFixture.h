#pragma once
// The smallest battle board for role tests: a headless engine, a role manager,
// a player's board of 5 x 5 cells, hand-made board shapes and range offsets,
// and helpers that put bare heroes on cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "frame/GameMgr.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleMgr.h"
#include "roles/RoleTemplate.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "support/EngineFixture.h"

namespace wktest {

class RoleTest : public EngineTest {
protected:
    void SetUp() override {
        game::GameMgr::ResetForNewEngine();
        game::GameMgr::loadOnCreate = false;
        EngineTest::SetUp();
        platform::Log::ClearHistory();
        game::data::DataMgr::ClearCatalog();
        // Ranges: 0 is the cell itself; 1 its four neighbours then the diagonals; 2 adds the ring of 2;
        // 8 is the whole 5 x 5 board from any cell.
        auto& dirs = game::data::DataMgr::directions;
        dirs.insert_or_assign(0, std::vector<game::Vector2Int>{{0, 0}});
        dirs.insert_or_assign(1, std::vector<game::Vector2Int>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}});
        std::vector<game::Vector2Int> all;
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x)
                if (x || y) all.emplace_back(x, y);
        dirs.insert_or_assign(8, all);
        // Board shapes: level 1 is the middle row's three cells, level 5 the whole 5 x 5 board.
        auto& maps = game::data::DataMgr::maps;
        maps.insert_or_assign(1, std::vector<game::Vector2Int>{{1, 2}, {2, 2}, {3, 2}});
        std::vector<game::Vector2Int> whole;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) whole.emplace_back(x, y);
        maps.insert_or_assign(5, whole);

        game::RegisterRoleTemplate();
        auto* root = platform::GameObject::Create("Battle");
        mgr = root->AddComponent<game::RoleMgr>();
        game::BoardLayout layout;
        layout.mMapSizeX = 5;
        layout.mMapSizeY = 5;
        layout.enemyCells = whole;
        layout.mapPos = {{2, 0}};
        layout.enemyPos = {{2, 4}};
        boards = game::BuildBoards(layout, &root->transform(), nullptr);
    }
    void TearDown() override {
        game::data::DataMgr::ClearCatalog();
        EngineTest::TearDown();
        game::GameMgr::ResetForNewEngine();
    }

    // A record with a name and attack, and optionally tags.
    static game::data::RoleRecord Record(const std::string& name, int att = 3,
                                         std::vector<std::pair<std::string, std::string>> tags = {{"1", "soldier"}}) {
        auto d = std::make_shared<game::data::RoleData>();
        d->id = name;
        d->string_name = name;
        d->path_image = name;
        d->int_att = att;
        if (!tags.empty()) {
            d->map_tag.emplace();
            for (auto& [k, v] : tags) d->map_tag->insert_or_assign(k, v);
        }
        return d;
    }

    // A bare hero (no template) of a camp on a cell, listed by the role manager.
    game::Hero* Bare(const std::string& name, game::Camp camp, game::Vector2Int cell) {
        auto* object = platform::GameObject::Create(name);
        auto* hero = object->AddComponent<game::Hero>();
        hero->data = Record(name);
        hero->camp = camp;
        hero->cell = cell;
        mgr->AddRole(hero, camp);
        return hero;
    }

    static std::vector<std::string> Names(const game::HeroList& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h ? h->gameObject().name : "<gone>");
        return out;
    }

    game::RoleMgr* mgr = nullptr;
    game::BoardObjects boards;
};

}  // namespace wktest
