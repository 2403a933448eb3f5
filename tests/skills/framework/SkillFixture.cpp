/*
 * Builds the small world that skill tests run in: a reset engine with one role manager, and roles
 * and walls assembled by hand, each with a fresh record and a SkillController. Record makes the
 * data from which a controller creates a skill. Probes report to a journal and a clock that
 * outlive a single test, so SetUp clears both before a test starts.
 */
#include "SkillFixture.h"

namespace game::skill {

void Probe::Show() {
    ProbeJournal().push_back(Tag() + ".Show@" + std::to_string(ProbeClock()));
    BaseSkill::Show();
}

WK_REGISTER_SKILL(Probe);
WK_REGISTER_SKILL(ProbeChild);

}  // namespace game::skill

namespace wktest {

using game::Camp;
using platform::GameObject;

void SkillTest::SetUp() {
    game::GameMgr::ResetForNewEngine();
    game::GameMgr::loadOnCreate = false;
    EngineTest::SetUp();
    // A fixed seed makes random draws repeat from run to run.
    game::GameRandom::Init(7);
    game::skill::ProbeJournal().clear();
    game::skill::ProbeClock() = 0;
    platform::Log::ClearHistory();
    mgr = GameObject::Create("RoleMgr")->AddComponent<game::RoleMgr>();
}

void SkillTest::TearDown() {
    EngineTest::TearDown();
    game::GameMgr::ResetForNewEngine();
}

game::Hero* SkillTest::MakeRole(Camp camp, game::Vector2Int cell, int att) {
    GameObject* object = GameObject::Create("role");
    auto* hero = object->AddComponent<game::Hero>();
    hero->camp = camp;
    hero->cell = cell;
    hero->data = std::make_shared<game::data::RoleData>();
    hero->data->int_att = att;
    auto* skills = object->AddComponent<game::skill::SkillController>();
    // The link goes both ways: the controller knows its owner through role, and tests reach the
    // controller through the owner's skill.
    skills->role = hero;
    hero->skill = skills;
    // In the camp list only: the manager's tick would otherwise also run the show queues the tests pump.
    mgr->GetRoles(camp).emplace_back(hero);
    return hero;
}

game::Wall* SkillTest::MakeWall(Camp camp) {
    GameObject* object = GameObject::Create(camp == Camp::Blue ? "wall" : "boss");
    auto* wall = object->AddComponent<game::Wall>();
    wall->camp = camp;
    wall->data = std::make_shared<game::data::RoleData>();
    wall->data->int_att = 100;
    auto* skills = object->AddComponent<game::skill::SkillController>();
    skills->role = wall;
    wall->skill = skills;
    (camp == Camp::Blue ? mgr->wall : mgr->boss) = wall;
    return wall;
}

game::data::SkillRecord SkillTest::Record(const std::string& type, const std::string& name,
                                          game::skill::ESkillTrigger trigger, int area,
                                          std::vector<std::string> params) {
    auto record = std::make_shared<game::data::SkillData>();
    record->string_type = type;
    record->string_name = name;
    record->tag_trigger = trigger;
    record->int_area = area;
    if (!params.empty()) {
        record->map_num.emplace();
        // Keys start at 1, so {"5", "2"} becomes 1 to "5" and 2 to "2"; with no parameters map_num
        // stays unset.
        for (size_t i = 0; i < params.size(); ++i) record->map_num->insert_or_assign(int(i) + 1, params[i]);
    }
    return record;
}

}  // namespace wktest
