#pragma once
// A real-size battle board with role tables loaded, a player's run (its roster, removed cards and
// silver), a profile owning every card at level 1, the battle flow's answers, a camera, an interface root
// with the silver counter, and tips caught as they are queued.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/BattleLinks.h"
#include "data/JsonDataMgr.h"
#include "data/profile/GameData.h"
#include "data/run/RunModel.h"
#include "frame/GameMgr.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "roles/Wall.h"
#include "roles/states/StateFixture.h"
#include "skills/framework/SkillController.h"
#include "support/TipCatcher.h"

namespace wktest {

// Fires one trigger on a role from start offset 0.
inline bool Fire(game::Hero* h, game::skill::ESkillTrigger trigger) {
    float t = 0;
    return h->skill->StartDeal(trigger, t, 0.1f);
}

class IncomeTest : public StateTest {
protected:
    struct Tip {
        std::string text;
        game::TipType type;
    };

    void SetUp() override {
        StateTest::SetUp();
        LoadRoles();
        auto& dirs = game::data::DataMgr::directions;
        dirs.insert_or_assign(0, std::vector<game::Vector2Int>{{0, 0}});
        dirs.insert_or_assign(1, std::vector<game::Vector2Int>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
        OwnEveryCard();
        run.MakeCurrent();
        run.SetCoin(0);
        game::BattleLinks::BindFlow(run);
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->AddComponent<platform::Camera>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto* counter = platform::GameObject::Create("goldText", &canvas->transform());
        counter->transform().SetPosition({600, 60, 0});
    }
    void TearDown() override {
        game::data::JsonDataMgr::Clear();
        StateTest::TearDown();
    }

    // Role rows: an upgrade chain squire -> knight, and rarities 1 to 4 for class changes and evolutions.
    void LoadRoles() {
        const auto dir = std::filesystem::temp_directory_path() / ("wk_income_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Json");
        std::ofstream(dir / "Json" / "Roles.json") << R"({"RoleData": [
            {"id": "squire", "string_name": "squire", "int_att": 2, "int_rare": 1,
             "map_tag": {"1": "upgrade", "2": "soldier"},
             "map_upgrade": {"num": "2", "next": "knight", "original": "squire"}},
            {"id": "knight", "string_name": "knight", "int_att": 6, "int_rare": 2, "map_tag": {"1": "soldier"}},
            {"id": "captain", "string_name": "captain", "int_att": 9, "int_rare": 3, "map_tag": {"1": "soldier"}},
            {"id": "lord", "string_name": "lord", "int_att": 20, "int_rare": 4, "map_tag": {"1": "soldier", "2": "hero"}},
            {"id": "sage", "string_name": "sage", "int_att": 15, "int_rare": 4, "map_tag": {"1": "hero"}}
        ]})";
        const std::string old = platform::Assets::Root();
        platform::Assets::SetRoot(dir.string());
        game::data::JsonDataMgr::LoadResources();
        platform::Assets::SetRoot(old);
        std::filesystem::remove_all(dir);
    }

    // A profile holding a card of every role row, at level 1.
    static void OwnEveryCard() {
        auto profile = std::make_shared<game::data::GameData>();
        profile->cards.emplace();
        game::data::CardData card;
        card.level = 1;
        for (const auto& row : game::data::JsonDataMgr::GetDatum<game::data::RoleData>())
            profile->cards->insert_or_assign(row->id, card);
        if (game::GameMgr* gm = game::GameMgr::GetMe()) gm->GameData = profile;
    }

    // A player's role of a table row (its card in the roster), standing on `cell`.
    game::Hero* Card(const std::string& id, game::Vector2Int cell, game::Camp camp = game::Camp::Blue) {
        auto record = game::data::DataMgr::GetRoleData(id, 1);
        EXPECT_NE(record, nullptr) << id;
        if (camp == game::Camp::Blue) roster.push_back(record);
        game::Hero* h = game::Hero::Create(record, camp, cell);
        EXPECT_NE(h, nullptr);
        return h;
    }

    // The live hero standing on a cell, or null.
    game::Hero* At(game::Vector2Int cell) const {
        for (const auto& ref : mgr->roles)
            if (game::Hero* h = ref.Get(); h && !h->isDead && !h->IsDestroying() && h->cell == cell) return h;
        return nullptr;
    }

    bool HasTip(const std::string& text, game::TipType type) const {
        for (const auto& t : tips)
            if (t.text == text && t.type == type) return true;
        return false;
    }

    // A skill of class `type` created on the hero from a record with a name, trigger, range and parameters, and
    // an id when the skill keys something by it (a counter, a tag).
    template <class T = game::skill::BaseSkill>
    T* Give(game::Hero* hero, const std::string& type, std::vector<std::string> params = {}, int area = 0,
            game::skill::ESkillTrigger trigger = game::skill::ESkillTrigger::Count, const std::string& id = {}) {
        auto record = std::make_shared<game::data::SkillData>();
        record->id = id;
        record->string_type = type;
        record->string_name = type;
        record->tag_trigger = trigger;
        record->int_area = area;
        if (!params.empty()) {
            record->map_num.emplace();
            for (size_t i = 0; i < params.size(); ++i) record->map_num->insert_or_assign(int(i) + 1, params[i]);
        }
        return dynamic_cast<T*>(hero->skill->Create(record));
    }

    game::data::RunModel run;
    std::vector<game::data::RoleRecord>& roster = run.roles;
    std::vector<game::data::RoleRecord>& removed = run.deleteRoles;
    std::vector<Tip> tips;
    TipCatcher tipViews{[this](const std::string& text, game::TipType type, int) { tips.push_back({text, type}); }};
    // The run's silver, as last told.
    int gold = 0;
    platform::Connection goldHeard = run.coinChanged.Connect([this](int coins) { gold = coins; });
};

}  // namespace wktest
