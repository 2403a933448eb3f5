// The content check: dangling references are reported with file and row,
// and the shipped content passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TableDir.h"
#include "data/ContentCheck.h"

namespace game::data::test {
namespace {

// Feeds small JSON tables to the content check and searches the problem lines it returns for
// expected fragments. A test writes its tables, loads them and then calls FindContentProblems,
// which works on the loaded catalog; RunContentCheck does its own loading and returns 1 on any
// problem. The skill class lookup is shared by all tests, and setting it to null selects the
// program's class registry. HasLine matches substrings in any line, so a fragment may leave out
// the file or the end of a message, and the order of the lines does not matter.
bool HasLine(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(ContentCheck, ReportsEveryDanglingReferenceWithFileAndRow) {
    TableDir dir;
    // Sound and broken references sit side by side in the same maps: "s1" exists and "s_none" does
    // not. The second row repeats the id "r1" to bring out the duplicate.
    dir.Write("Roles", R"({"RoleData": [
        {"id": "r1", "string_levelUp": "lv_none", "map_skill": {"1": "s1", "2": "s_none"}, "map_tag": {"1": "vampire", "2": "t_none"}},
        {"id": "r1"}]})");
    dir.Write("Skills", R"({"SkillData": [{"id": "s1", "string_type": "攻击"}, {"id": "s2", "string_type": "无此类"}]})");
    dir.Write("Groups", R"({"ListData": [{"id": "list_1", "map_role": {"1": "r1", "2": "r_none"}}]})");
    // In the first wave only the level "x" is wrong, as its enemy exists and "2" reads as an
    // integer. The second wave points on to a wave that is not there.
    dir.Write("Scenes", R"({"SceneData": [
        {"id": "w_1_1", "string_next": "w_1_2", "map_enemy": {"a": "r1"}, "map_num": {"a": "2"}, "map_level": {"a": "x"}},
        {"id": "w_1_2", "string_next": "w_1_9"}]})");
    dir.Write("Stages", R"({"SceneLevelData": [{"id": "sl_1", "string_scene": "w_1", "int_max": 2, "chat_start": "c_none"}]})");
    dir.Write("Tags", R"({"TagData": [{"id": "t1", "skill_num": {"1": "s_gone"}}]})");
    dir.Write("Bogus", R"({"RoleDatas": []})");
    TableDir::Load();
    // Stands in for the registry and knows a single class, so s1 passes and s2 is reported
    // whatever classes the program has.
    SetSkillClassLookup([](const std::string& type) { return type == "攻击"; });
    const auto problems = FindContentProblems();
    // The lookup outlives the test, so it is reset as soon as the check is done.
    SetSkillClassLookup(nullptr);

    const std::string all = Joined(problems);
    // The last three fragments come from no row above. The check also asks for certain fixed rows,
    // and these tables leave them out.
    for (const char* fragment :
         {"Json/Roles.json row 0 (r1): string_levelUp \"lv_none\" names no RoleLevelData row",
          "Json/Roles.json row 0 (r1): map_skill[2] \"s_none\" names no SkillData row",
          "Json/Roles.json row 0 (r1): map_tag[2] \"t_none\"", "Json/Roles.json row 1 (r1): duplicate id",
          "Json/Skills.json row 1 (s2): string_type \"无此类\" names no skill class",
          "Json/Groups.json row 0 (list_1): map_role[2] \"r_none\" names no RoleData row",
          "Json/Scenes.json row 0 (w_1_1): map_level[a] \"x\" is not an integer",
          "Json/Scenes.json row 1 (w_1_2): string_next \"w_1_9\" names no SceneData row",
          "Json/Stages.json row 0 (sl_1): chat_start \"c_none\" names no ChatData row",
          "Json/Tags.json row 0 (t1): skill_num[1] \"s_gone\" names no SkillData row",
          "Json/Bogus.json: unknown table \"RoleDatas\"", "BulletData: no row \"bullet_1\"",
          "IntervalData: no row \"CommonAtt\"", "DirectionData: no offsets for range 0"})
        EXPECT_TRUE(HasLine(problems, fragment)) << "missing: " << fragment << "\n" << all;
    // The entries that do resolve must stay unreported, even though their neighbours in the same
    // row fail.
    EXPECT_FALSE(HasLine(problems, "map_skill[1]")) << all;
    EXPECT_FALSE(HasLine(problems, "\"vampire\"")) << all;  // a fixed tag word
    EXPECT_FALSE(HasLine(problems, "(s1): string_type")) << all;
}

// Against the class registry, every skill class that no row names is reported, but for the classes the game
// builds into roles, the family bases and the markers that wait for their reader.
TEST(ContentCheck, ReportsTheSkillClassesNoRowUses) {
    TableDir dir;
    dir.Write("Skills", R"({"SkillData": [{"id": "s1", "string_type": "先攻"}, {"id": "s2", "string_type": "附加技能0"}]})");
    TableDir::Load();
    SetSkillClassLookup(nullptr);
    const auto problems = FindContentProblems();
    // These classes are in the registry, but neither of the two rows names them.
    for (const char* unused : {"回合先攻", "中心范围", "附加技能2", "小跟班", "宝石"})
        EXPECT_TRUE(HasLine(problems, std::string("no row uses the skill class \"") + unused + "\"")) << unused << "\n"
                                                                                                   << Joined(problems);
    // The first two are quiet because a row names them, the other six because the check excuses
    // them. The fragment is the wording for a class without any row; a row that no player meets
    // gets a different one.
    for (const char* quiet : {"先攻", "附加技能0", "展示", "攻击", "先攻基", "范围", "唯一", "怒火叠加"})
        EXPECT_FALSE(HasLine(problems, std::string("no row uses the skill class \"") + quiet + "\"")) << quiet;
}

// A class counts only when a row a player can meet names it: reached from a card group's roles, the waves'
// enemies, the walls and the artifact offers, through skills, tags, upgrade forms and skill parameters.
TEST(ContentCheck, AClassCountsOnlyWhenAPlayerCanMeetItsRow) {
    TableDir dir;
    // The card leads to "form2" through its upgrade, and from there to the tag "tagA". The role
    // "orphan" is in no group and no wave, so its skill must not count.
    dir.Write("Roles", R"({"RoleData": [
        {"id": "card", "map_skill": {"1": "grant"}, "map_upgrade": {"next": "form2"}},
        {"id": "form2", "map_tag": {"1": "tagA"}},
        {"id": "foe", "map_skill": {"1": "foeSkill"}},
        {"id": "orphan", "map_skill": {"1": "lost"}}]})");
    // The skill "granted" is reached only through the parameter of "grant". "ab_1_1" is named by
    // no other row and still counts, as an artifact on offer.
    dir.Write("Skills", R"({"SkillData": [
        {"id": "grant", "string_type": "附加技能0", "map_num": {"1": "granted"}},
        {"id": "granted", "string_type": "回合先攻"},
        {"id": "viaTag", "string_type": "小跟班"},
        {"id": "foeSkill", "string_type": "宝石"},
        {"id": "ab_1_1", "string_type": "中心范围"},
        {"id": "lost", "string_type": "附加技能2"}]})");
    dir.Write("Tags", R"({"TagData": [{"id": "tagA", "skill_num": {"1": "viaTag"}}]})");
    dir.Write("Groups", R"({"ListData": [{"id": "list_1", "map_role": {"1": "card"}}]})");
    // The wave is the only thing that makes "foe", and with it "foeSkill", something a player
    // meets.
    dir.Write("Scenes", R"({"SceneData": [{"id": "w_1_1", "string_next": "end", "map_enemy": {"a": "foe"}}]})");
    TableDir::Load();
    SetSkillClassLookup(nullptr);
    const auto problems = FindContentProblems();
    const std::string all = Joined(problems);
    // The fragment starts at "the skill class", so it catches both wordings: the one for no row at
    // all and the one for no row a player meets.
    for (const char* met : {"附加技能0", "回合先攻", "小跟班", "宝石", "中心范围"})
        EXPECT_FALSE(HasLine(problems, std::string("the skill class \"") + met + "\"")) << met << "\n" << all;
    EXPECT_TRUE(HasLine(problems, "no row a player meets uses the skill class \"附加技能2\"")) << all;
}

TEST(ContentCheck, WaveChainsMustEndAndMatchTheStageLength) {
    TableDir dir;
    // The two a waves point at each other and never reach "end", while the b chain ends after one
    // wave.
    dir.Write("Scenes", R"({"SceneData": [
        {"id": "a_1_1", "string_next": "a_1_2"}, {"id": "a_1_2", "string_next": "a_1_1"},
        {"id": "b_1_1", "string_next": "end"}]})");
    // The first wave's id is string_scene plus "_1", so "c_1" looks for "c_1_1". Stage sa has an
    // int_max of 2, equal to its number of different waves, and is reported all the same because
    // of the loop.
    dir.Write("Stages", R"({"SceneLevelData": [
        {"id": "sa", "string_scene": "a_1", "int_max": 2}, {"id": "sb", "string_scene": "b_1", "int_max": 3},
        {"id": "sc", "string_scene": "c_1", "int_max": 1}]})");
    TableDir::Load();
    const auto problems = FindContentProblems();
    EXPECT_TRUE(HasLine(problems, "(sa): the waves from \"a_1_1\" loop back")) << Joined(problems);
    EXPECT_TRUE(HasLine(problems, "(sb): int_max is 3 but the chain of waves has 1")) << Joined(problems);
    EXPECT_TRUE(HasLine(problems, "(sc): first wave \"c_1_1\" names no SceneData row")) << Joined(problems);
}

TEST(ContentCheck, AFaultyFileFailsTheCheckWithItsMessage) {
    TableDir dir;
    // Text in an integer field makes the loading itself fail, before any reference is looked at.
    dir.Write("Maps", R"({"MapData": [{"int_level": "two"}]})");
    std::ostringstream out;
    // Load is not called first: RunContentCheck reads the tables itself and turns the failure into
    // a message with file, table, row and field.
    EXPECT_EQ(RunContentCheck(out), 1);
    EXPECT_NE(out.str().find("Json/Maps.json: table \"MapData\", row 0, field \"int_level\""), std::string::npos)
        << out.str();
}

TEST(ContentCheck, NumbersBeyondWhatTheGameHoldsAreReported) {
    TableDir dir;
    // The values sit around the limit of 1000000 in either direction: m2's hp is exactly on it and
    // its price is one step past the negative end.
    dir.Write("Maps", R"({"MapData": [{"id": "m1", "int_level": 1, "hp": 2147483647},
                                     {"id": "m2", "int_level": 2, "hp": 1000000, "price": -1000001}]})");
    dir.Write("Shops", R"({"ShopData": [{"id": "shop_1", "map_rare": {"1": 5000000}}]})");
    TableDir::Load();
    const auto problems = FindContentProblems();
    EXPECT_TRUE(HasLine(problems, "Json/Maps.json row 0 (m1): hp = 2147483647 is beyond what the game can hold"))
        << Joined(problems);
    EXPECT_TRUE(HasLine(problems, "Json/Maps.json row 1 (m2): price = -1000001")) << Joined(problems);
    // The row m2 is reported for its price, so the fragment has to name hp. The space at its end
    // keeps longer numbers from matching.
    EXPECT_FALSE(HasLine(problems, "hp = 1000000 ")) << Joined(problems);  // the bound itself is fine
    EXPECT_TRUE(HasLine(problems, "Json/Shops.json row 0 (shop_1): map_rare.1 = 5000000")) << Joined(problems);
}

TEST(ContentCheck, EveryShippedArenaBoardIsReadAsTheStartReadsIt) {
    TableDir dir;
    dir.Write("Arena3", R"({"Arena3Data": [{"id": "a1", "int_level": 1, "int_battle": 0},
                                          {"id": "a2", "int_level": 2, "int_battle": 10}]})");
    TableDir::Load();
    // The board files are written after Load, so it is the check that reads them. Each folder
    // carries the int_level of an arena row.
    const auto boards = dir.Root() / "pvp_data";
    std::filesystem::create_directories(boards / "1");
    std::filesystem::create_directories(boards / "2");
    std::ofstream(boards / "1" / "good.json") << R"({"levels": {"3": {"mapLevel": 2, "roles": [], "treasures": []}}})";
    // The file is well formed and can be read; only the size of the attack value is wrong.
    std::ofstream(boards / "1" / "huge.json")
        << R"({"levels": {"3": {"mapLevel": 2, "roles": [{"camp": 2, "id": "r1", "attack": 2147483647}]}}})";
    std::ofstream(boards / "2" / "broken.json") << R"({"levels": {"3": {"mapLevel": "high"}}})";
    const auto problems = FindContentProblems();
    // A board that cannot be read is reported with the path of the bad field and does not stop the
    // check, which still goes through the other boards.
    EXPECT_TRUE(HasLine(problems, "pvp_data/2/broken")) << Joined(problems);
    EXPECT_TRUE(HasLine(problems, "levels.3.mapLevel")) << Joined(problems);
    EXPECT_TRUE(HasLine(problems, "pvp_data/1/huge wave 3 role 0 (r1): attack = 2147483647")) << Joined(problems);
    EXPECT_FALSE(HasLine(problems, "pvp_data/1/good")) << Joined(problems);
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(out), 1);
}

// The shipped tables load and refer only to what exists.
TEST(ContentCheck, ShippedContentPasses) {
    const std::filesystem::path shipped = std::filesystem::path(WK_SOURCE_ASSETS) / "Json";
    std::error_code ec;
    // On an error, such as a missing folder, is_empty returns false and sets ec, so ec is tested
    // after it.
    if (std::filesystem::is_empty(shipped, ec) || ec) GTEST_SKIP() << "no shipped tables in " << shipped;
    TableDir dir;  // restores the catalog afterwards
    // The root changes only after dir has been made and before the check, which loads from it.
    platform::Assets::SetRoot(WK_SOURCE_ASSETS);
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(out), 0) << out.str();
    RecordProperty("summary", out.str());
}

}  // namespace
}  // namespace game::data::test
