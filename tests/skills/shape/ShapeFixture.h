#pragma once
// Bare roles and walls (the skill fixture) on the game's real boards: the
// shipped board cells of every level and range offsets, a run that holds the
// board level of each side, and a small skill table for the granters to give.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../framework/SkillFixture.h"
#include "data/TableDir.h"
#include "data/run/RunModel.h"

namespace wktest {

// The names of the skills a role holds now, in creation order.
inline std::vector<std::string> Names(const game::Hero* hero) {
    std::vector<std::string> out;
    for (const auto& s : hero->skill->skills)
        if (game::skill::SkillController::Exists(s)) out.push_back(s->data ? s->data->string_name : "");
    return out;
}

// How many of the role's skills bear this name.
inline long Count(const game::Hero* hero, const std::string& name) {
    const std::vector<std::string> names = Names(hero);
    return std::count(names.begin(), names.end(), name);
}

class ShapeTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        const char* shipped = std::getenv("WK_ASSETS");
        const std::string from = std::string(shipped ? shipped : WK_SOURCE_ASSETS) + "/Json/";
        tables = std::make_unique<game::data::test::TableDir>();
        for (const char* table : {"PosData", "MapData", "DirectionData"}) tables->Write(table, ReadFile(from + table + ".json"));
        tables->Write("Skills", R"({"SkillData": [
            {"id": "gift", "string_name": "gift", "string_type": "Probe", "tag_trigger": "Count"},
            {"id": "strike", "string_name": "先攻", "string_type": "先攻", "tag_trigger": "All", "map_num": {"1": "1"}}
        ]})");
        game::data::test::TableDir::Load();
        run.MakeCurrent();
        run.SetLevel(game::Camp::Blue, 1);
        run.SetLevel(game::Camp::Red, 5);
    }
    void TearDown() override {
        tables.reset();
        SkillTest::TearDown();
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Creates the skill of class `type` (named after it, trigger All, range `area`) with parameters.
    template <class T = game::skill::BaseSkill>
    T* Give(game::Hero* hero, const std::string& type, std::vector<std::string> params = {}, int area = 0) {
        return dynamic_cast<T*>(
            hero->skill->Create(Record(type, type, game::skill::ESkillTrigger::All, area, std::move(params))));
    }

    std::unique_ptr<game::data::test::TableDir> tables;
    game::data::RunModel run;
};

}  // namespace wktest
