// The content check's rules for skills and roles: upgrade chains that can run, artifacts with a
// rarity, skill parameters that name existing roles and tags, and skill classes the program has.
#include <gtest/gtest.h>

#include "TableDir.h"
#include "data/ContentCheck.h"

namespace game::data::test {
namespace {

// Runs each case's role and skill rows through the content check and demands the expected problems
// and no others. The rows are spliced into tables that already hold the role "r_ok" and the tag
// "soldier", so a case can point at something that exists. A stub lookup accepts every skill class
// while the cases run, and the last test goes back to the registry. Count returns the number of
// lines with the fragment, not of its occurrences, which lets a test ask for exactly one report.
size_t Count(const std::vector<std::string>& lines, const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// One role, one skill row and the problems the check finds in them.
struct RuleCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other cases.
    const char* name;
    // Follows a row that ends in a comma, so it needs at least one row and no comma of its own at
    // the start.
    const char* roles;   // rows of RoleData
    const char* skills;  // rows of SkillData
    std::vector<const char*> expected;  // fragments of problem lines; empty: no problem of these rows
};

class ContentRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ContentRules, ReportsWhatTheGameWouldTripOver) {
    const RuleCase& c = GetParam();
    TableDir dir;
    dir.Write("Roles", std::string(R"({"RoleData": [{"id": "r_ok", "string_name": "枪兵"},)") + c.roles + "]}");
    dir.Write("Skills", std::string(R"({"SkillData": [)") + c.skills + "]}");
    dir.Write("Tags", R"({"TagData": [{"id": "soldier"}]})");
    TableDir::Load();
    // With every class accepted, an odd string_type adds no problem line to the count below.
    SetSkillClassLookup([](const std::string&) { return true; });
    const auto problems = FindContentProblems();
    SetSkillClassLookup(nullptr);
    const std::string all = Joined(problems);
    // Only lines about these two files count. The tables are tiny, so the check also misses fixed
    // rows of other tables, which has nothing to do with the case.
    size_t ours = Count(problems, "Json/Roles.json") + Count(problems, "Json/Skills.json");
    EXPECT_EQ(ours, c.expected.size()) << all;
    // Together with the total above, exactly one line per fragment means that nothing is reported
    // twice and nothing unexpected slips in.
    for (const char* fragment : c.expected) EXPECT_EQ(Count(problems, fragment), 1u) << fragment << "\n" << all;
}

// What a map_num entry must name depends on the skill class. In the last case "r_ok" passes as a
// role id, "枪兵" passes as the string_name of that same role, and "soldier" passes as a tag, so six
// rows give four problems. For artifacts, a missing int_rare and a value of 6 are both reported,
// while "sk_1" has none and passes. In "chainToNowhere" the role "r_a" is reported twice, once for
// the missing next role and once for the num "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentRules,
    ::testing::Values(
        RuleCase{"aWholeChainPasses",
                 R"({"id": "r_a", "map_tag": {"1": "upgrade"}, "map_upgrade": {"num": "3", "next": "r_ok", "original": "r_a"}})",
                 R"({"id": "s_x", "string_type": "攻击"})",
                 {}},
        RuleCase{"upgradeTagWithoutRules", R"({"id": "r_a", "map_tag": {"1": "soldier", "2": "upgrade"}})",
                 R"({"id": "s_x", "string_type": "攻击"})",
                 {"(r_a): tagged \"upgrade\" but map_upgrade[num] is no integer text",
                  "(r_a): tagged \"upgrade\" but map_upgrade has no \"next\"",
                  "(r_a): tagged \"upgrade\" but map_upgrade has no \"original\""}},
        RuleCase{"chainToNowhere",
                 R"({"id": "r_a", "map_tag": {"1": "upgrade"}, "map_upgrade": {"num": "x", "next": "r_gone", "original": "r_a"}})",
                 R"({"id": "s_x", "string_type": "攻击"})",
                 {"(r_a): map_upgrade[next] \"r_gone\" names no RoleData row", "map_upgrade[num] is no integer text"}},
        RuleCase{"vampireWithoutItsSkill", R"({"id": "r_a", "map_tag": {"1": "vampire"}})",
                 R"({"id": "s_x", "string_type": "攻击"})",
                 {"(r_a): map_tag[1] needs the SkillData row \"s2_2_1\""}},
        RuleCase{"artifactsNeedARarity", R"({"id": "r_a", "string_artifact": "ar_1"})",
                 R"({"id": "ab_0_1", "string_type": "回合给钱"}, {"id": "ar_1", "int_rare": 6, "string_type": "回合给钱"},
                    {"id": "sk_1", "string_type": "概率暴击"})",
                 {"(ab_0_1): an artifact needs int_rare 1 to 5", "(ar_1): an artifact needs int_rare 1 to 5"}},
        RuleCase{"parametersNameRolesAndTags", R"({"id": "r_a"})",
                 R"({"id": "ab_1_1", "int_rare": 1, "string_type": "羊群", "map_num": {"1": "2", "2": "r_gone"}},
                    {"id": "ab_1_2", "int_rare": 1, "string_type": "更多宝箱", "map_num": {"1": "r_ok", "2": "r_none"}},
                    {"id": "ab_1_3", "int_rare": 1, "string_type": "打折", "map_num": {"1": "1", "2": "无名"}},
                    {"id": "ab_1_4", "int_rare": 1, "string_type": "寻宝", "map_num": {"1": "1", "2": "3", "3": "枪兵"}},
                    {"id": "sk_1", "string_type": "转职", "map_num": {"1": "0.5", "5": "mage"}},
                    {"id": "sk_2", "string_type": "转职", "map_num": {"1": "0.5", "5": "soldier"}})",
                 {"(ab_1_1): map_num[2] \"r_gone\" names no RoleData row",
                  "(ab_1_2): map_num[2] \"r_none\" names no RoleData row",
                  "(ab_1_3): map_num[2] \"无名\" is the string_name of no RoleData row",
                  "(sk_1): map_num[5] \"mage\" is neither a fixed tag word nor a TagData row"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a lookup of its own the check asks the program's class registry.
TEST(ContentRulesRegistry, SkillClassesComeFromTheRegistryByDefault) {
    TableDir dir;
    // The registry has the first class and lacks the second, so one row passes and one is
    // reported.
    dir.Write("Skills", R"({"SkillData": [{"id": "s1", "string_type": "攻击"}, {"id": "s2", "string_type": "无此类"}]})");
    TableDir::Load();
    // Null selects the registry, whatever lookup was set before.
    SetSkillClassLookup(nullptr);
    const auto problems = FindContentProblems();
    EXPECT_EQ(Count(problems, "(s2): string_type \"无此类\" names no skill class"), 1u) << Joined(problems);
    EXPECT_EQ(Count(problems, "(s1): string_type"), 0u) << Joined(problems);
}

}  // namespace
}  // namespace game::data::test
