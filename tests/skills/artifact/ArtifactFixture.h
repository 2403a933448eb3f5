#pragma once
// Bare roles and walls (the skill fixture) with the catalog's battle hooks
// pointed at a run kept by the test: its cards, removed cards, gold and
// scene refreshes, plus a small role table for artifacts that add cards.
#include <memory>
#include <string>
#include <vector>

#include "../framework/SkillFixture.h"
#include "data/TableDir.h"
#include "skills/artifact/ArtifactHooks.h"

namespace wktest {

class ArtifactTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("Roles", R"({"RoleData": [
            {"id": "r_1_4_1", "string_name": "勇者", "int_att": 4, "int_rare": 1},
            {"id": "sheep", "string_name": "sheep", "int_att": 1, "int_rare": 1},
            {"id": "gem", "string_name": "gem", "int_att": 2, "int_rare": 3},
            {"id": "crown", "string_name": "crown", "int_att": 9, "int_rare": 5}
        ]})");
        game::data::test::TableDir::Load();
        auto& battle = game::data::DataMgr::battle;
        battle.roles = [this] { return &cards; };
        battle.deleteRoles = [this] { return &removed; };
        battle.addGold = [this](int coins) { gold += coins; };
        battle.isNoneState = [this] { return betweenBattles; };
        game::skill::ArtifactHooks::Connect();
        game::RoleHooks::battle.showHp = [this] { ++hpShown; };
    }
    void TearDown() override {
        tables.reset();  // also empties the catalog, its hooks and its listeners
        SkillTest::TearDown();
    }

    // Creates the skill of class `type` (named after it, trigger All) with parameters on the role.
    template <class T = game::skill::BaseSkill>
    T* Give(game::Hero* hero, const std::string& type, std::vector<std::string> params = {}) {
        return dynamic_cast<T*>(
            hero->skill->Create(Record(type, type, game::skill::ESkillTrigger::All, 0, std::move(params))));
    }

    // The number tips with this kind, as texts.
    std::vector<std::string> TipsOf(game::TipType type) const {
        std::vector<std::string> out;
        for (const Tip& t : tips)
            if (t.type == type) out.push_back(t.text);
        return out;
    }

    std::unique_ptr<game::data::test::TableDir> tables;
    std::vector<game::data::RoleRecord> cards, removed;
    int gold = 0;
    int hpShown = 0;
    bool betweenBattles = false;
};

}  // namespace wktest
