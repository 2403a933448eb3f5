#pragma once
// A running battle at its first pause, for the bottom bar's panels: helpers give the player's wall
// skills of a class, make role and skill records, and find the "not enough coins" tip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/FlowFixture.h"
#include "platform/ui/Text.h"
#include "skills/framework/BaseSkill.h"
#include "ui/battle/ShopRules.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace wktest {

class BattlePanelTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(RunUntil([&] { return AtPause(); }));
        _savedPool = game::data::DataMgr::rolesMap;
        _savedSkills = game::data::DataMgr::skills;
        _savedRolls = game::data::DataMgr::rolls;
    }
    void TearDown() override {
        game::data::DataMgr::rolesMap = _savedPool;
        game::data::DataMgr::skills = _savedSkills;
        game::data::DataMgr::rolls = _savedRolls;
        FlowTest::TearDown();
    }

    // A skill of the player's wall whose record names class `type` (the panels find the wall's artifacts
    // by class), acting for the wall.
    game::skill::BaseSkill* GiveWall(const std::string& type, int intValue, int rare = 1, const std::string& id = "") {
        auto record = std::make_shared<game::data::SkillData>();
        record->id = id.empty() ? "t_" + type : id;
        record->string_type = type;
        record->string_name = type;
        record->int_rare = rare;
        game::skill::SkillController* skills = mgr->wall->skill.Get();
        auto* object = platform::GameObject::Create(type, &skills->gameObject().transform());
        auto* s = object->AddComponent<game::skill::BaseSkill>();
        s->data = record;
        s->role = skills->role;
        s->intValue = intValue;
        skills->skills.push_back(s);
        return s;
    }
    static std::shared_ptr<game::data::SkillData> Skill(const std::string& id, const std::string& type, int rare) {
        auto s = std::make_shared<game::data::SkillData>();
        s->id = id;
        s->string_type = type;
        s->string_name = id;
        s->int_rare = rare;
        s->string_des2 = "des of " + id;
        return s;
    }
    static game::data::RoleRecord Role(const std::string& id, int rare) {
        auto r = game::data::DataMgr::GetRoleData("r_1_1_1", 1);
        r->id = id;
        r->string_name = id;
        r->int_rare = rare;
        return r;
    }
    // Whether a "not enough coins" tip is up.
    static bool NoCoinTipShown() {
        platform::Transform* root = game::UiMgr::Root();
        if (!root) return false;
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            if (child.IsDestroying()) continue;
            if (const platform::Text* t = game::FirstText(child); t && t->text == game::NoCoinTip) return true;
        }
        return false;
    }

private:
    game::data::OrderedMap<int, std::vector<game::data::RoleRecord>> _savedPool;
    game::data::CatalogList<game::data::SkillData> _savedSkills;
    game::data::CatalogList<game::data::RollData> _savedRolls;
};

}  // namespace wktest
