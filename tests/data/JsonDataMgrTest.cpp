// The table store: which rows it reads, how row values become fields, and
// what a faulty table file reports.
#include <gtest/gtest.h>

#include <vector>

#include "TableDir.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/TableJson.h"

namespace game::data::test {
namespace {

using skill::ESkillTrigger;

// Keeps order and duplicates, so one comparison checks both which rows were read and in what
// sequence. It accepts any range of pointers to records with an id.
std::vector<std::string> Ids(const auto& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(r->id);
    return ids;
}

TEST(JsonDataMgr, EmptyAssetIsSkipped) {
    TableDir dir;
    // A file of no length is passed over without an error and is not counted as a document. A file
    // holding just {} is different: it is reported because it names no table.
    dir.Write("Empty", "");
    dir.Write("Skills", R"({"SkillData": [{"id": "s1"}]})");
    TableDir::Load();
    EXPECT_EQ(JsonDataMgr::DocumentCount(), 1u);
    EXPECT_EQ(Ids(JsonDataMgr::GetDatum<SkillData>()), std::vector<std::string>{"s1"});
}

TEST(JsonDataMgr, TablesOfTheSameNameJoinInFileOrder) {
    TableDir dir;
    dir.Write("a_skills", R"({"SkillData": [{"id": "s1", "string_name": "first"}, {"id": "s2"}]})");
    dir.Write("b_skills", R"({"SkillData": [{"id": "s3"}, {"id": "s1", "string_name": "second"}]})");
    TableDir::Load();
    // Joining drops no duplicates: both rows named s1 stay in the list. Lookups by id, in the
    // store and in the catalog alike, return the earlier one.
    EXPECT_EQ(Ids(JsonDataMgr::GetDatum<SkillData>()), (std::vector<std::string>{"s1", "s2", "s3", "s1"}));
    const auto found = JsonDataMgr::GetDataById<SkillData>("s1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->string_name, "first");
    EXPECT_EQ(DataMgr::GetSkillData("s1")->string_name, "first");
}

TEST(JsonDataMgr, OnlyTheLastPropertyNamesTheTable) {
    TableDir dir;
    // The rows under SkillData are well formed but are not the last property, so they are dropped
    // without an error. A file can therefore supply just one table.
    dir.Write("Mixed", R"({"SkillData": [{"id": "ignored"}], "RoleData": [{"id": "r1", "int_att": 3}]})");
    TableDir::Load();
    EXPECT_TRUE(JsonDataMgr::GetDatum<SkillData>().empty());
    EXPECT_EQ(JsonDataMgr::GetDataById<SkillData>("ignored"), nullptr);
    const auto role = JsonDataMgr::GetDataById<RoleData>("r1");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->int_att, 3);
}

TEST(JsonDataMgr, KeysMatchIgnoringCaseAndUnknownKeysAreIgnored) {
    TableDir dir;
    // The unknown key holds an array to show that its value is skipped whatever its form, and that
    // the field after it is still read.
    dir.Write("Roles", R"({"RoleData": [{"id": "r1", "INT_Health": 7, "no_such_field": [1, 2], "String_Name": "骑士"}]})");
    TableDir::Load();
    const auto role = JsonDataMgr::GetDataById<RoleData>("r1");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->int_health, 7);
    EXPECT_EQ(role->string_name, "骑士");
}

TEST(JsonDataMgr, MissingMapsAreAbsentNotEmpty) {
    TableDir dir;
    // Three rows separate three cases: no key and null both leave the optional empty, while {}
    // gives a map without entries. Code that reads such a map has to check has_value first.
    dir.Write("Roles", R"({"RoleData": [{"id": "none"}, {"id": "empty", "map_skill": {}}, {"id": "null", "map_skill": null}]})");
    TableDir::Load();
    EXPECT_FALSE(JsonDataMgr::GetDataById<RoleData>("none")->map_skill.has_value());
    EXPECT_FALSE(JsonDataMgr::GetDataById<RoleData>("null")->map_skill.has_value());
    const auto empty = JsonDataMgr::GetDataById<RoleData>("empty");
    ASSERT_TRUE(empty->map_skill.has_value());
    EXPECT_TRUE(empty->map_skill->empty());
}

TEST(JsonDataMgr, ConstructorDefaultsStayWhenKeysAreAbsent) {
    TableDir dir;
    dir.Write("Roles", R"({"RoleData": [{"id": "r1"}]})");
    dir.Write("Stages", R"({"SceneLevelData": [{"id": "sl_1"}]})");
    TableDir::Load();
    const auto role = JsonDataMgr::GetDataById<RoleData>("r1");
    // The default of skill is 1, not 0. An absent key must leave it untouched, or a role without
    // level steps would lose its first skill.
    EXPECT_EQ(role->skill, 1);
    EXPECT_TRUE(role->skillExtras.empty());
    EXPECT_EQ(role->int_att, 0);
    EXPECT_EQ(role->int_scale, 0.0f);
    EXPECT_TRUE(role->string_levelUp.empty());
    EXPECT_FALSE(DataMgr::GetSceneLevelData("sl_1")->map_win.has_value());
}

TEST(JsonDataMgr, EveryLookupBuildsAFreshRecord) {
    TableDir dir;
    dir.Write("Roles", R"({"RoleData": [{"id": "r1", "int_att": 4, "map_tag": {"1": "upgrade"}}]})");
    TableDir::Load();
    auto first = JsonDataMgr::GetDataById<RoleData>("r1");
    auto second = JsonDataMgr::GetDataById<RoleData>("r1");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The changes go to a plain field, to an existing map and to the runtime extras, so a record
    // that shared any of these three would show up below.
    first->int_att = 99;
    first->map_tag->insert_or_assign("2", "vampire");
    first->skillExtras["kills"] = 3;
    EXPECT_EQ(second->int_att, 4);
    EXPECT_EQ(second->map_tag->size(), 1u);
    // Reading the whole table builds its records from the file's rows too, so changes made to
    // earlier records do not reach it.
    const auto third = JsonDataMgr::GetDatum<RoleData>();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]->int_att, 4);
    EXPECT_TRUE(third[0]->skillExtras.empty());
}

TEST(JsonDataMgr, UnknownIdGivesNothing) {
    TableDir dir;
    dir.Write("Roles", R"({"RoleData": [{"id": "r1"}]})");
    TableDir::Load();
    EXPECT_EQ(JsonDataMgr::GetDataById<RoleData>("r2"), nullptr);
    // The id exists, but in RoleData. Lookups stay within the table of the requested type, and a
    // table that was never loaded acts like an empty one.
    EXPECT_EQ(JsonDataMgr::GetDataById<TagData>("r1"), nullptr);  // no such table at all
    EXPECT_TRUE(JsonDataMgr::GetDatum<TagData>().empty());
}

TEST(JsonDataMgr, NumericIdsCompareByTheirText) {
    TableDir dir;
    // One id is a number and the other is text. Both become text when read, so callers search with
    // a string in either case.
    dir.Write("Skills", R"({"SkillData": [{"id": 101, "int_rare": 2}, {"id": "7"}]})");
    TableDir::Load();
    const auto found = JsonDataMgr::GetDataById<SkillData>("101");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, "101");
    EXPECT_EQ(found->int_rare, 2);
    EXPECT_TRUE(JsonDataMgr::GetDataById<SkillData>("7"));
}

TEST(JsonDataMgr, MapsKeepTheOrderOfTheFile) {
    TableDir dir;
    // The order 2, 1, 10 is neither numeric nor alphabetical, so a container that sorts its keys
    // in either way would fail here.
    dir.Write("Skills", R"({"SkillData": [{"id": "s", "map_num": {"2": "b", "1": "a", "10": "c"}}]})");
    dir.Write("Scenes", R"({"SceneData": [{"id": "w", "map_enemy": {"z": "r1", "a": "r2"}}]})");
    TableDir::Load();
    std::vector<int> keys;
    for (const auto& [k, v] : *DataMgr::GetSkillData("s")->map_num) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{2, 1, 10}));
    std::vector<std::string> slots;
    for (const auto& [k, v] : *DataMgr::GetSceneData("w")->map_enemy) slots.push_back(k);
    EXPECT_EQ(slots, (std::vector<std::string>{"z", "a"}));
}

// One row per value form of the table syntax.
TEST(JsonDataMgr, ValuesConvertByTheDeclaredFieldType) {
    TableDir dir;
    // Row a mixes forms: numbers written as text, one with spaces around it, a number for a text
    // field, and map values of three kinds. Rows b to d give the trigger as a name in capitals, as
    // a number and as a number in text.
    dir.Write("Skills", R"json({"SkillData": [
        {"id": "a", "int_rare": "12", "int_area": " -3 ", "tag_trigger": "show", "string_type": 5, "map_num": {"1": 2, "2": 1.5, "3": "x"}},
        {"id": "b", "tag_trigger": "ATTCOUNTEND"},
        {"id": "c", "tag_trigger": 20},
        {"id": "d", "tag_trigger": "16"}
    ]})json");
    dir.Write("Bullets", R"({"BulletData": [{"id": "bullet_1", "float_speed": 2, "float_size": "1.25", "float_trail": 0.5, "help_num1": 1}]})");
    // The key Y matches although it is a capital, its text value is read as a number, and z has no
    // field in a grid cell and is ignored.
    dir.Write("Pos", R"({"PosData": [{"level": 1, "v_pos": {"x": 3, "Y": "-2", "z": 9}}]})");
    dir.Write("Stages", R"({"SceneLevelData": [{"id": "sl_1", "map_win": {"gold": "30", "diamond": 2, "cardRoll": "cr_1"}}]})");
    dir.Write("Scenes", R"({"SceneData": [{"id": "w_1_1", "bool_boss": true, "help_num2": 1}]})");
    // MapData and PosData rows are accepted without an id and are found by level or read as a
    // list. A RoleData row without one is a fault.
    dir.Write("Maps", R"({"MapData": [{"int_level": 1, "string_produce": "4", "string_field": 3}]})");
    dir.Write("Roles", R"({"RoleData": [{"id": "r", "int_scale": 2, "map_upgrade": {"a": 1}}]})");
    TableDir::Load();

    const auto a = DataMgr::GetSkillData("a");
    EXPECT_EQ(a->int_rare, 12);
    EXPECT_EQ(a->int_area, -3);
    EXPECT_EQ(a->tag_trigger, ESkillTrigger::Show);
    EXPECT_EQ(a->string_type, "5");
    // The map holds text, so numbers are written out in their shortest form: 2 stays "2" and does
    // not become "2.0".
    EXPECT_EQ(a->map_num->at(1), "2");
    EXPECT_EQ(a->map_num->at(2), "1.5");
    EXPECT_EQ(a->map_num->at(3), "x");
    EXPECT_EQ(DataMgr::GetSkillData("b")->tag_trigger, ESkillTrigger::AttCountEnd);
    EXPECT_EQ(DataMgr::GetSkillData("c")->tag_trigger, ESkillTrigger::RoundStart);
    EXPECT_EQ(DataMgr::GetSkillData("d")->tag_trigger, ESkillTrigger::Produce);

    const auto bullet = DataMgr::GetBulletData(1);
    EXPECT_FLOAT_EQ(bullet->float_speed, 2.0f);
    EXPECT_FLOAT_EQ(bullet->float_size, 1.25f);
    EXPECT_FLOAT_EQ(bullet->float_trail, 0.5f);

    const auto pos = JsonDataMgr::GetDatum<PosData>();
    EXPECT_EQ(pos.at(0)->v_pos, (Vector2Int{3, -2}));

    const auto stage = DataMgr::GetSceneLevelData("sl_1");
    ASSERT_TRUE(stage->map_win);
    EXPECT_EQ(stage->map_win->gold, 30);
    EXPECT_EQ(stage->map_win->diamond, 2);
    EXPECT_EQ(stage->map_win->cardRoll, "cr_1");

    EXPECT_TRUE(DataMgr::GetSceneData("w_1_1")->bool_boss);
    EXPECT_EQ(DataMgr::GetMapData(1)->string_produce, 4);
    EXPECT_EQ(DataMgr::GetMapData(1)->string_field, 3);
    const auto role = JsonDataMgr::GetDataById<RoleData>("r");
    EXPECT_FLOAT_EQ(role->int_scale, 2.0f);
    EXPECT_EQ(role->map_upgrade->at("a"), "1");
}

TEST(JsonDataMgr, LoadingAgainReplacesTheCatalog) {
    TableDir dir;
    dir.Write("Scenes", R"({"SceneData": [{"id": "a"}, {"id": "b"}]})");
    TableDir::Load();
    // The shared pointer keeps this record alive on its own, whatever the next load does to the
    // catalog's lists.
    const auto kept = DataMgr::GetSceneData("a");
    EXPECT_EQ(DataMgr::scenes.size(), 2u);
    // Writing under the same name replaces the file. The second load then has one scene, and a
    // count of 3 would mean that the lists were extended instead of rebuilt.
    dir.Write("Scenes", R"({"SceneData": [{"id": "c"}]})");
    TableDir::Load();
    EXPECT_EQ(DataMgr::scenes.size(), 1u);
    EXPECT_EQ(DataMgr::GetSceneData("a"), nullptr);
    EXPECT_EQ(kept->id, "a");  // a record a caller kept stays valid
}

// Every record class's keys are distinct, even ignoring letter case.
TEST(JsonDataMgr, FieldTablesHaveDistinctKeys) {
    auto check = [](std::string_view table, const auto& fields) {
        std::vector<std::string> names;
        // Fields() is a tuple whose elements can differ in type, so std::apply unpacks it and the
        // fold expression collects the names one after the other.
        std::apply([&](const auto&... f) { (names.emplace_back(f.name), ...); }, fields);
        // Keys match without regard to case, so two names that differ just in case would claim the
        // same property. Lowering them all first makes such a pair equal.
        for (auto& n : names)
            for (char& ch : n) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // Sorting puts equal names next to each other, which is what adjacent_find needs to notice
        // a duplicate.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << table;
    };
// WK_TABLE_RECORDS applies this macro to each class in its list, so a class added there is checked
// without a change here. The #T text becomes the table name in the failure message.
#define WK_CHECK(T) check(#T, T::Fields());
    WK_TABLE_RECORDS(WK_CHECK)
#undef WK_CHECK
}

struct FaultyCase {
    const char* name;
    std::string file;  // written as Json/Bad.json
    // Each fragment has to occur somewhere in the message. Their order and the words between them
    // are left open.
    std::vector<std::string> expected;  // fragments of the message
};

class FaultyTable : public ::testing::TestWithParam<FaultyCase> {};

// Only a repeated key's last value is read: an earlier faulty value is no fault, and an earlier object is
// not merged into the later one.
TEST(JsonDataMgr, ARepeatedKeyReadsOnlyItsLastValue) {
    TableDir dir;
    // The first int_rare and the first value under map key 1 would both be faults if they were
    // read. The load succeeds because the later values 4 and "b" replace them beforehand.
    dir.Write("Skills", R"({"SkillData": [{"id": "s1", "int_rare": "lots", "map_num": {"1": [], "1": "b"}, "int_rare": 4}]})");
    dir.Write("Pos", R"({"PosData": [{"level": 1, "v_pos": {"x": 3, "y": 5}, "v_pos": {"x": 7}}]})");
    TableDir::Load();
    const auto skill = JsonDataMgr::GetDataById<SkillData>("s1");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->int_rare, 4);
    // Copied into a plain list so that the number and order of the entries are compared too. A
    // repeated key must leave a single entry.
    std::vector<std::pair<int, std::string>> num(skill->map_num->begin(), skill->map_num->end());
    EXPECT_EQ(num, (std::vector<std::pair<int, std::string>>{{1, "b"}}));
    const auto cells = JsonDataMgr::GetDatum<PosData>();
    ASSERT_EQ(cells.size(), 1u);
    // The second object has no y, so y is 0. A result of (7, 5) would mean that the first object
    // had been merged in.
    EXPECT_EQ(cells[0]->v_pos, Vector2Int(7, 0));
}

TEST_P(FaultyTable, StopsLoadingWithAMessageThatFindsTheFault) {
    TableDir dir;
    // A valid table is loaded alongside, so the message has to pick the faulty file out of two.
    dir.Write("Good", R"({"ShopData": [{"id": "shop_1", "map_rare": {"1": 1}}]})");
    dir.Write("Bad", GetParam().file);
    const std::string message = TableErrorOf([] { TableDir::Load(); });
    // An empty message means that loading raised no table error. Stopping here avoids a further
    // failure for every fragment.
    ASSERT_FALSE(message.empty()) << "no error";
    EXPECT_NE(message.find("Json/Bad.json"), std::string::npos) << message;
    for (const auto& fragment : GetParam().expected) EXPECT_NE(message.find(fragment), std::string::npos) << message;
}

// Lines and columns count from 1, rows from 0. In SyntaxErrorNamesItsPlace the second line has its
// comma at column 14 and the stray brace at 15. In RowNotObject the 5 is the second entry, hence
// row 1. Nested faults carry a path: map_rare[1] names a map key, map_win.gold a field. 3000000000
// exceeds the 32-bit maximum of 2147483647. The depth limit stops 100000 open brackets before they
// can exhaust the stack. The final lambda turns each case's name into its test name, so names must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    JsonDataMgr, FaultyTable,
    ::testing::Values(
        FaultyCase{"NotJson", R"({"SkillData": [)", {"not valid JSON"}},
        FaultyCase{"SyntaxErrorNamesItsPlace", "{\"SkillData\": [\n  {\"id\": \"s1\",}]}",
                   {"not valid JSON", "line 2, column 15", "syntax error"}},
        FaultyCase{"BadEscape", R"({"SkillData": [{"id": "\ud800"}]})", {"not valid JSON", "surrogate"}},
        FaultyCase{"NestedTooDeeply", R"({"SkillData": [{"id": "s1", "x": )" + std::string(100000, '[') +
                                          std::string(100000, ']') + "}]}",
                   {"not valid JSON", "nested deeper than 64 levels"}},
        // The same where the fast parser gives up first and the thorough one reads the text again.
        FaultyCase{"NestedTooDeeplyAfterAHugeNumber",
                   R"({"SkillData": [{"id": "s1", "big": 123456789012345678901234567890, "x": )" +
                       std::string(100000, '[') + std::string(100000, ']') + "}]}",
                   {"not valid JSON", "nested deeper than 64 levels"}},
        FaultyCase{"NestedTooDeeplyAnywhere", std::string(100000, '[') + std::string(100000, ']'),
                   {"not valid JSON", "nested deeper than 64 levels"}},
        FaultyCase{"NotAnObject", R"([{"id": "s1"}])", {"one JSON object"}},
        FaultyCase{"EmptyObject", "{}", {"names no table"}},
        FaultyCase{"TableNotArray", R"({"SkillData": {"id": "s1"}})", {"table \"SkillData\"", "array"}},
        FaultyCase{"RowNotObject", R"({"SkillData": [{"id": "s1"}, 5]})", {"table \"SkillData\"", "row 1"}},
        FaultyCase{"TextForInteger", R"({"SkillData": [{"id": "s0"}, {"id": "s1", "int_rare": "abc"}]})",
                   {"table \"SkillData\"", "row 1", "(id \"s1\")", "field \"int_rare\"", "\"abc\""}},
        FaultyCase{"NullForInteger", R"({"MapData": [{"int_level": null}]})", {"row 0", "field \"int_level\""}},
        FaultyCase{"FractionForInteger", R"({"MapData": [{"price": 1.5}]})", {"field \"price\"", "integer"}},
        FaultyCase{"IntegerOutOfRange", R"({"MapData": [{"price": 3000000000}]})", {"field \"price\"", "32-bit"}},
        FaultyCase{"ArrayForMap", R"({"SkillData": [{"id": "s1", "map_num": ["1"]}]})", {"field \"map_num\"", "map"}},
        FaultyCase{"BadMapKey", R"({"SkillData": [{"id": "s1", "map_num": {"one": "1"}}]})", {"field \"map_num\"", "\"one\""}},
        FaultyCase{"BadMapValue", R"({"ShopData": [{"id": "x", "map_rare": {"1": "lots"}}]})", {"field \"map_rare[1]\""}},
        FaultyCase{"BadNestedField", R"({"SceneLevelData": [{"id": "sl", "map_win": {"gold": [1]}}]})",
                   {"field \"map_win.gold\""}},
        FaultyCase{"BadGridVector", R"({"PosData": [{"level": 1, "v_pos": [1, 2]}]})", {"field \"v_pos\""}},
        FaultyCase{"UnknownTrigger", R"({"SkillData": [{"id": "s1", "tag_trigger": "Sometimes"}]})",
                   {"field \"tag_trigger\""}},
        FaultyCase{"TextForBool", R"({"SceneData": [{"id": "w", "bool_boss": "yes"}]})", {"field \"bool_boss\""}},
        FaultyCase{"ObjectForText", R"({"SceneData": [{"id": "w", "string_next": {}}]})", {"field \"string_next\""}},
        // Tables read only on demand are checked at load too.
        // A repeated key is read in its first place, before the fields written between its two values.
        FaultyCase{"RepeatedKeyReadInItsFirstPlace",
                   R"({"SkillData": [{"id": "s1", "int_rare": 1, "int_area": "far", "int_rare": "bad"}]})",
                   {"field \"int_rare\"", "\"bad\""}},
        FaultyCase{"BadRoleRow", R"({"RoleData": [{"id": "r1", "int_att": "strong"}]})", {"field \"int_att\""}},
        FaultyCase{"RoleRowWithoutId", R"({"RoleData": [{"id": "r1"}, {"int_att": 1}]})", {"row 1", "no \"id\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the table syntax has always read beyond the plain forms.
TEST(JsonDataMgr, RepeatedKeysByteOrderMarksAndHugeNumbersReadAsBefore) {
    TableDir dir;
    // A repeated key keeps its first place and takes its last value; the last property still names the table.
    dir.Write("Repeated", R"({"Other": 1, "SkillData": [{"id": "s1", "int_rare": 1, "map_num": {"2": "a", "1": "b", "2": "c"},
                                                          "int_rare": 3}], "Other": 2})");
    // The mark stands in a literal of its own because a raw string does not process \x escapes.
    // The scale of 1e20 is beyond the range of 64-bit integers and must still be read as a float.
    dir.Write("Marked", "\xEF\xBB\xBF" R"({"RoleData": [{"id": "r1", "int_att": 2, "int_scale": 100000000000000000000}]})");
    TableDir::Load();
    const auto skill = JsonDataMgr::GetDataById<SkillData>("s1");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->int_rare, 3);
    std::vector<std::pair<int, std::string>> num(skill->map_num->begin(), skill->map_num->end());
    // Key 2 keeps its place before 1 but carries its later value "c". Dropping the first entry and
    // appending the second would give 1, 2 instead.
    EXPECT_EQ(num, (std::vector<std::pair<int, std::string>>{{2, "c"}, {1, "b"}}));
    const auto role = JsonDataMgr::GetDataById<RoleData>("r1");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->int_att, 2);
    EXPECT_EQ(role->int_scale, 1e20f);
    // Marked comes before Repeated by name, so index 1 is the file with the repeated keys. Its
    // second Other stays in the first place, which leaves SkillData as the last property and so as
    // the table.
    const auto documents = JsonDataMgr::Documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].table, "SkillData");
}

// The densest texts the syntax allows (empty strings, one-digit numbers, empty containers) fill the most
// tape and string room for their size; they read whole, and so does the table after them. The file is
// larger than the room the parser starts with.
TEST(JsonDataMgr, TheDensestTextsReadWhole) {
    TableDir dir;
    std::string dense = R"({"Strings": [)";
    // Each empty string takes three characters with its comma but needs an entry of its own, so a
    // buffer sized for average text would run out here.
    for (int i = 0; i < 100000; ++i) dense += i ? ",\"\"" : "\"\"";
    dense += R"(], "Numbers": [)";
    for (int i = 0; i < 5000; ++i) dense += i ? ",0" : "0";
    // Sixty brackets inside the outer object make 61 levels, just under the limit of 64, so the
    // text is dense and deep but still valid.
    dense += R"(], "Nested": )" + std::string(60, '[') + std::string(60, ']') + R"(, "Empty": [{},[],{},[]], )";
    // The table has to be the last property. The filler before it is parsed in full and then
    // ignored.
    dense += R"("SkillData": [{"id": "s1", "map_num": {"1": "", "2": "", "3": ""}}]})";
    dir.Write("Dense", dense);
    // Lone comes after Dense by name, so its row shows that the parser still reads correctly once
    // the large text is done.
    dir.Write("Lone", R"({"SkillData": [{"id": "s2", "int_rare": 0}]})");
    TableDir::Load();
    const auto skill = JsonDataMgr::GetDataById<SkillData>("s1");
    ASSERT_TRUE(skill);
    ASSERT_TRUE(skill->map_num);
    EXPECT_EQ(skill->map_num->size(), 3u);
    ASSERT_TRUE(JsonDataMgr::GetDataById<SkillData>("s2"));
    EXPECT_EQ(Ids(DataMgr::skills), (std::vector<std::string>{"s1", "s2"}));
}

// The parser reads a little past the text: text with no room after it is read from a copy, the same.
TEST(JsonDataMgr, TextWithoutRoomAfterItReadsTheSame) {
    const std::string json = R"({"SkillData": [{"id": "s1", "map_num": {"2": "a", "1": ""}, "int_rare": -3, "x": 1.5}]})";
    std::string roomy = json;
    // Reserving 64 bytes beyond the text leaves at least that much room behind it. The actual
    // amount is worked out from the capacity, as reserve may allocate more than asked.
    roomy.reserve(json.size() + 64);
    // A room of 0 tells the parser that it may not read beyond the end, which sends this text
    // through the copy.
    const JsonDocument tight = JsonDocument::Parse(json, 0, "tight");
    const JsonDocument padded = JsonDocument::Parse(roomy, roomy.capacity() - roomy.size(), "padded");
    EXPECT_EQ(tight.Root().Dump(), padded.Root().Dump());
    // Comparing the two dumps alone would miss a mistake made in both, so the text is also written
    // out. Dump drops the spaces and keeps the key order, the sign and the fraction.
    EXPECT_EQ(tight.Root().Dump(), R"({"SkillData":[{"id":"s1","map_num":{"2":"a","1":""},"int_rare":-3,"x":1.5}]})");
}

TEST(JsonDataMgr, CatalogListsBeforeAFaultyStepAreFilled) {
    TableDir dir;
    dir.Write("Maps", R"({"MapData": [{"int_level": 1}]})");
    dir.Write("Skills", R"({"SkillData": [{"id": "s1", "int_area": "far"}]})");
    // The faulty int_area stops the load partway. The error reaches the caller, and what the
    // earlier steps stored is not rolled back.
    EXPECT_FALSE(TableErrorOf([] { TableDir::Load(); }).empty());
    EXPECT_EQ(DataMgr::mapLevels.size(), 1u);  // step 1 ran
    // The list is empty, not partly filled, and it holds no rows from an earlier load either.
    EXPECT_TRUE(DataMgr::skills.empty());     // step 6 failed
}

TEST(JsonDataMgr, RowsKnowWhereTheyCameFrom) {
    TableDir dir;
    dir.Write("a", R"({"ListData": [{"id": "list_1"}]})");
    dir.Write("b", R"({"ListData": [{"id": "list_2"}, {"id": "list_3"}]})");
    TableDir::Load();
    // Each entry pairs a record with its origin, which lets a later check name the file and the
    // row instead of just an id.
    const auto rows = JsonDataMgr::GetDatumWithSource<ListData>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].record->id, "list_3");
    EXPECT_EQ(rows[2].source.file, "Json/b.json");
    // The row number starts again with each file and counts from 0: list_3 is the third record
    // overall but the second row of b.json, hence 1.
    EXPECT_EQ(rows[2].source.row, 1u);
}

}  // namespace
}  // namespace game::data::test
