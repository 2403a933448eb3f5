#pragma once
// Bare roles and walls (the skill fixture) with a run kept by the test (its
// cards, removed cards and gold), the test answering the catalog's battle
// questions (between battles or not, the artifacts' answers) and counting
// the wall's redraws, plus a small role table for artifacts that add cards.
#include <memory>
#include <string>
#include <vector>

#include "../framework/SkillFixture.h"
#include "data/TableDir.h"
#include "data/run/RunModel.h"
#include "skills/artifact/ArtifactAnswers.h"

namespace wktest {

class ArtifactTest : public SkillTest,
                     public platform::Living,
                     public game::data::IBattle,
                     public game::IRoleScene {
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
        run.MakeCurrent();
        run.SetCoin(0);
        game::data::DataMgr::battle.Bind(*this, *this);
        game::RoleLinks::scene.Bind(*this, *this);
    }
    void TearDown() override {
        tables.reset();  // also empties the catalog
        SkillTest::TearDown();
    }

    // The catalog's questions.
    bool IsNoneState() const override { return betweenBattles; }
    int RemovalPay() const override { return game::skill::ArtifactAnswers::RemovalPay(); }
    float Luck() const override { return game::skill::ArtifactAnswers::Luck(); }
    // The wall's redraws.
    void ShowWallHp() override { ++hpShown; }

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
    game::data::RunModel run;
    std::vector<game::data::RoleRecord>& cards = run.roles;
    std::vector<game::data::RoleRecord>& removed = run.deleteRoles;
    // The run's coins, as last told.
    int gold = 0;
    platform::Connection goldHeard = run.coinChanged.Connect([this](int coins) { gold = coins; });
    int hpShown = 0;
    bool betweenBattles = false;
};

}  // namespace wktest
