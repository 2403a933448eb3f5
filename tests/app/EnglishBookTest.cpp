// The English phrase book (assets/Lang/en-US.json) beside the shipped tables: every row a player can read has
// its English form, so switching the language never leaves a Chinese name, description or line of dialogue.
// A failure lists the ids that lack one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::app {
namespace {

using Json = nlohmann::json;

Json ReadAsset(const std::string& path) {
    std::ifstream in(std::string(WK_SOURCE_ASSETS) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// A text field of a row (or of its object `inside`), empty when absent or not a text.
std::string Field(const Json& row, const std::string& inside, const std::string& name) {
    const Json* at = &row;
    if (!inside.empty()) {
        if (!row.contains(inside) || !row[inside].is_object()) return {};
        at = &row[inside];
    }
    return at->contains(name) && (*at)[name].is_string() ? (*at)[name].get<std::string>() : std::string();
}

// The English entry of an id holds a field: a plain text is the row's name.
bool Holds(const Json& entry, const std::string& field) {
    if (entry.is_string()) return field == "string_name" && !entry.get<std::string>().empty();
    return entry.is_object() && entry.contains(field) && entry[field].is_string() &&
           !entry[field].get<std::string>().empty();
}

struct TableCase {
    const char* table;
    const char* inside;  // the object of the row that holds the texts; empty: the row itself
    std::vector<std::string> fields;  // the texts the game shows (a role's description is never shown)
};

TEST(EnglishBook, EveryShownTextOfTheShippedTablesHasItsEnglishForm) {
    const Json book = ReadAsset("Lang/en-US.json");
    ASSERT_TRUE(book.is_object());
    const TableCase cases[] = {
        {"RoleData", "", {"string_name"}},
        {"SkillData", "", {"string_name", "string_des"}},
        {"TagData", "", {"string_name", "string_des"}},
        {"ListData", "", {"string_name", "string_des"}},
        {"SceneLevelData", "", {"string_name", "string_des"}},
        {"DesData", "", {"string_name", "string_des"}},
        {"ChatData", "map_talk", {"speaker", "content", "tip"}},
    };
    for (const TableCase& c : cases) {
        const Json table = ReadAsset(std::string("Json/") + c.table + ".json");
        ASSERT_TRUE(table.is_object() && table.contains(c.table) && table[c.table].is_array()) << c.table;
        const Json empty = Json::object();
        const Json& english = book.contains(c.table) ? book[c.table] : empty;
        std::string missing;
        int rows = 0;
        for (const Json& row : table[c.table]) {
            const std::string id = Field(row, "", "id");
            if (id.empty()) continue;
            ++rows;
            for (const std::string& field : c.fields) {
                if (Field(row, c.inside, field).empty()) continue;  // nothing shown, nothing to translate
                const bool has = english.contains(id) && Holds(english[id], field);
                if (!has) missing += " " + id + "." + field;
            }
        }
        EXPECT_GT(rows, 0) << c.table;
        EXPECT_TRUE(missing.empty()) << c.table << " rows without English:" << missing;
    }
}

// The coloured words of the descriptions ("[先攻]") have theirs, or an English description shows them in Chinese.
TEST(EnglishBook, EveryColouredWordHasItsEnglishForm) {
    const Json book = ReadAsset("Lang/en-US.json");
    const Json table = ReadAsset("Json/TextTranData.json");
    ASSERT_TRUE(book.is_object() && book.contains("TextTranData"));
    ASSERT_TRUE(table.is_object() && table.contains("TextTranData") && table["TextTranData"].is_array());
    std::string missing;
    for (const Json& row : table["TextTranData"]) {
        const std::string id = Field(row, "", "id");
        if (!id.empty() && !(book["TextTranData"].contains(id) && book["TextTranData"][id].is_string()))
            missing += " " + id;
    }
    EXPECT_TRUE(missing.empty()) << "coloured words without English:" << missing;
}

}  // namespace
}  // namespace game::app
