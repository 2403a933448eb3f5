#pragma once
// A running battle scene at its first pause, with helpers that add table rows
// to the catalog for one test (removed again afterwards) and give the
// player's wall skills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/flow/FlowFixture.h"
#include "skills/framework/BaseSkill.h"
#include "ui/battle/display/RoleShower.h"

namespace wktest {

using Names = std::vector<std::string>;

// A table list of names at positions 1, 2, 3 ...
template <class K>
game::data::TableMap<K, std::string> List(const Names& names) {
    game::data::OrderedMap<K, std::string> out;
    int i = 1;
    for (const auto& n : names) {
        if constexpr (std::is_same_v<K, int>) out[i++] = n;
        else out[std::to_string(i++)] = n;
    }
    return out;
}

class DisplayTest : public FlowTest {
protected:

    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
        _skills = game::data::DataMgr::skills;
        _tags = game::data::DataMgr::tags;
        _groups = game::data::DataMgr::cardGroup;
        shower = game::RoleShower::GetMe();
        ASSERT_NE(shower, nullptr);
    }
    void TearDown() override {
        game::data::DataMgr::skills = _skills;
        game::data::DataMgr::tags = _tags;
        game::data::DataMgr::cardGroup = _groups;
        FlowTest::TearDown();
    }

    // A skill row in the catalog.
    static std::shared_ptr<game::data::SkillData> AddSkill(const std::string& id, const std::string& name,
                                                          const std::string& des = "") {
        auto row = std::make_shared<game::data::SkillData>();
        row->id = id;
        row->string_name = name;
        row->string_des = des;
        game::data::DataMgr::skills.push_back(row);
        return row;
    }
    // A skill of the player's wall carrying `record` (artifacts are found among the wall's skills).
    game::skill::BaseSkill* GiveWall(std::shared_ptr<const game::data::SkillData> record, int intValue = 0) {
        game::skill::SkillController* skills = mgr->wall->skill.Get();
        auto* object = platform::GameObject::Create(record->string_type.empty() ? record->string_name
                                                                                : record->string_type,
                                                    &skills->gameObject().transform());
        auto* s = object->AddComponent<game::skill::BaseSkill>();
        s->data = std::move(record);
        s->intValue = intValue;
        skills->skills.push_back(s);
        return s;
    }
    // A role of the player's side on the board.
    game::Hero* BlueHero() const {
        for (const auto& ref : mgr->blues)
            if (ref && ref->data) return ref.Get();
        return nullptr;
    }
    bool InDeck(const game::data::RoleRecord& record) const {
        return std::find(scene->roles.begin(), scene->roles.end(), record) != scene->roles.end();
    }

    game::RoleShower* shower = nullptr;

private:
    game::data::CatalogList<game::data::SkillData> _skills;
    game::data::CatalogList<game::data::TagData> _tags;
    game::data::CatalogList<game::data::ListData> _groups;
};

}  // namespace wktest
