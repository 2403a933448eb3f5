/*
 * Checks the loaded content tables against one another and against the ids the game relies on,
 * gathering each problem as a line of text instead of stopping at the first. RunContentCheck loads
 * the tables and calls FindContentProblems, which first looks at the raw documents, then builds
 * one Tables snapshot of typed rows and id sets for the reference checks. These append to a shared
 * Problems, whose lines are printed at the end. Skill classes come from ClassRegistry unless
 * SetSkillClassLookup has put another lookup in its place, so that must be called before the check
 * runs.
 */
#include "data/ContentCheck.h"
#include "data/ContentReach.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "data/ContentNumbers.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/records/TagWords.h"
#include "data/records/TableText.h"
#include "frame/ClassRegistry.h"

// Contents
//   1. Problems and where they are
//   2. Tables as a whole: unknown names, ids, duplicates
//   3. References between tables (upgrade chains, artifacts, skill parameters that name rows)
//   4. Rows the game's code relies on
//   5. Running the check

namespace game::data {
namespace {

// Holds the lookup set by a caller; an empty function means none was set. It is returned by
// reference so that SetSkillClassLookup can write to the same object the checks read.
std::function<bool(const std::string&)>& SkillClassLookup() {
    static std::function<bool(const std::string&)> lookup;
    return lookup;
}

// The skill classes the program registered ("Game.Skill." + class name), unless a lookup was set.
// Empty (nothing to check against) when the program registered no skill class at all.
std::function<bool(const std::string&)> CurrentSkillClassLookup() {
    if (SkillClassLookup()) return SkillClassLookup();
    constexpr const char* prefix = "Game.Skill.";
    // The empty result makes CheckSkills skip its class test, where a lookup that knows no class
    // would report each skill row.
    if (ClassRegistry::Names(prefix).empty()) return {};
    return [](const std::string& type) { return ClassRegistry::Find(prefix + type) != nullptr; };
}

// ---------------------------------------------------------------------------
// 1. Problems
// ---------------------------------------------------------------------------

class Problems {
public:
    // Accepts a row of any table whose record has a string id, and takes the place from the row's
    // own source.
    template <class T>
    void At(const SourcedRecord<T>& row, const std::string& what) {
        At(row.source, row.record->id, what);
    }
    // For index 3 of f.json with id "s1" the line reads "f.json row 3 (s1): " and then the text.
    // An empty id drops the brackets, which is how CheckTables reports a row that has none.
    void At(const RowSource& source, const std::string& id, const std::string& what) {
        std::string where = source.file + " row " + std::to_string(source.row);
        if (!id.empty()) where += " (" + id + ")";
        _lines.push_back(where + ": " + what);
    }
    // For problems that belong to no single row, such as a row that is absent altogether.
    void Add(const std::string& line) { _lines.push_back(line); }
    // Moves the lines out, so it is meant as the last call on the collector.
    std::vector<std::string> Take() { return std::move(_lines); }

private:
    // In the order the checks ran, which is also the order of printing.
    std::vector<std::string> _lines;
};

using IdSet = std::unordered_set<std::string>;

// Duplicate ids fall together here without a word, because CheckTables has already reported them
// from the raw documents.
template <class T>
IdSet IdsOf(const std::vector<SourcedRecord<T>>& rows) {
    IdSet ids;
    for (const auto& row : rows) ids.insert(row.record->id);
    return ids;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// ---------------------------------------------------------------------------
// 2. Tables as a whole
// ---------------------------------------------------------------------------

// Tables whose rows are found by id; their rows need one, unique within the table.
const std::set<std::string, std::less<>>& TablesWithIds() {
    // MapData, PosData, DirectionData and UpRandomData are not listed, so their rows may lack an
    // id: the checks below go by level numbers or simply walk the rows.
    static const std::set<std::string, std::less<>> names = {
        "RoleData",   "RoleLevelData",  "SkillData", "TagData",     "BulletData",   "ShopData",  "RollData",
        "CardRollData", "CardLevelData", "ListData", "SceneData",   "SceneLevelData", "ChatData", "MallData",
        "DesData",    "TextTranData",   "IntervalData", "ArenaData", "Arena2Data",  "Arena3Data"};
    return names;
}

// Works on the raw documents rather than typed records, since only there can a table name without
// a record class, or a row without an id, still be seen.
void CheckTables(Problems& problems) {
    // Keyed by table and not by file, so an id that occurs in two files of the same table counts
    // as a duplicate, while two different tables may share one.
    std::map<std::string, std::unordered_map<std::string, RowSource>> seen;
    for (const auto& doc : JsonDataMgr::Documents()) {
        if (!IsTableName(doc.table)) {
            problems.Add(doc.file + ": unknown table " + Quote(doc.table) + " (no record class has that name)");
            continue;
        }
        if (!TablesWithIds().contains(doc.table)) continue;
        auto& ids = seen[doc.table];
        for (size_t r = 0; r < doc.rows.size(); ++r) {
            const auto& row = doc.rows[r];
            const RowSource source{doc.file, r};
            // Such a row is reported once and left out of the id map; otherwise a second row with
            // an empty id would also be called a duplicate.
            if (!row.hasId || row.id.empty()) {
                problems.At(source, "", "the row has no id");
                continue;
            }
            // try_emplace keeps the first source, so a third copy of an id is reported against the
            // first row too, not against the second.
            auto [it, fresh] = ids.try_emplace(row.id, source);
            if (!fresh)
                problems.At(source, row.id,
                            "duplicate id (first in " + it->second.file + " row " + std::to_string(it->second.row) +
                                "); lookups only ever find the first");
        }
    }
}

// ---------------------------------------------------------------------------
// 3. References
// ---------------------------------------------------------------------------

// Tag words with a fixed meaning; any other word names a TagData row.
bool IsFixedTagWord(const std::string& word) {
    // CheckRoles and CheckParams let these words pass without a TagData row, so a new fixed word
    // has to be added here or its users will be reported.
    static const std::set<std::string, std::less<>> words = {TagWords::Upgrade, TagWords::Vampire, TagWords::BloodSlave,
                                                             TagWords::Neutral, TagWords::Environment};
    return words.contains(word);
}

// The message in CheckRoles spells out the same five words; change both together.
bool IsLevelStepWord(const std::string& word) {
    return word == "cost" || word == "battle" || word == "produce" || word == "unlock2" || word == "unlock3";
}

// A snapshot of the typed rows, each with its file and row for messages. The vectors are filled
// when the object is made, so the tables must be loaded by then, and a later reload does not show
// up in an existing snapshot.
struct Tables {
    std::vector<SourcedRecord<RoleData>> roles = JsonDataMgr::GetDatumWithSource<RoleData>();
    std::vector<SourcedRecord<RoleLevelData>> roleLevels = JsonDataMgr::GetDatumWithSource<RoleLevelData>();
    std::vector<SourcedRecord<SkillData>> skills = JsonDataMgr::GetDatumWithSource<SkillData>();
    std::vector<SourcedRecord<TagData>> tags = JsonDataMgr::GetDatumWithSource<TagData>();
    std::vector<SourcedRecord<BulletData>> bullets = JsonDataMgr::GetDatumWithSource<BulletData>();
    std::vector<SourcedRecord<MapData>> mapLevels = JsonDataMgr::GetDatumWithSource<MapData>();
    std::vector<SourcedRecord<PosData>> positions = JsonDataMgr::GetDatumWithSource<PosData>();
    std::vector<SourcedRecord<DirectionData>> directions = JsonDataMgr::GetDatumWithSource<DirectionData>();
    std::vector<SourcedRecord<ShopData>> shops = JsonDataMgr::GetDatumWithSource<ShopData>();
    std::vector<SourcedRecord<RollData>> rolls = JsonDataMgr::GetDatumWithSource<RollData>();
    std::vector<SourcedRecord<CardRollData>> cardRolls = JsonDataMgr::GetDatumWithSource<CardRollData>();
    std::vector<SourcedRecord<CardLevelData>> cardLevels = JsonDataMgr::GetDatumWithSource<CardLevelData>();
    std::vector<SourcedRecord<ListData>> groups = JsonDataMgr::GetDatumWithSource<ListData>();
    std::vector<SourcedRecord<UpRandomData>> upRandoms = JsonDataMgr::GetDatumWithSource<UpRandomData>();
    std::vector<SourcedRecord<SceneData>> scenes = JsonDataMgr::GetDatumWithSource<SceneData>();
    std::vector<SourcedRecord<SceneLevelData>> stages = JsonDataMgr::GetDatumWithSource<SceneLevelData>();
    std::vector<SourcedRecord<ChatData>> chats = JsonDataMgr::GetDatumWithSource<ChatData>();
    std::vector<SourcedRecord<MallData>> malls = JsonDataMgr::GetDatumWithSource<MallData>();
    std::vector<SourcedRecord<DesData>> descriptions = JsonDataMgr::GetDatumWithSource<DesData>();
    std::vector<SourcedRecord<IntervalData>> intervals = JsonDataMgr::GetDatumWithSource<IntervalData>();
    std::vector<SourcedRecord<ArenaData>> arenas = JsonDataMgr::GetDatumWithSource<ArenaData>();
    std::vector<SourcedRecord<Arena3Data>> arenas3 = JsonDataMgr::GetDatumWithSource<Arena3Data>();

    // Members are initialised in the order of declaration, so these sets must stay below the
    // vectors they are built from. Moved above them, they would read vectors that do not exist
    // yet.
    IdSet roleIds = IdsOf(roles), roleLevelIds = IdsOf(roleLevels), skillIds = IdsOf(skills), tagIds = IdsOf(tags),
          bulletIds = IdsOf(bullets), shopIds = IdsOf(shops), rollIds = IdsOf(rolls),
          cardRollIds = IdsOf(cardRolls), groupIds = IdsOf(groups), sceneIds = IdsOf(scenes),
          stageIds = IdsOf(stages), chatIds = IdsOf(chats), mallIds = IdsOf(malls),
          descriptionIds = IdsOf(descriptions), intervalIds = IdsOf(intervals), arenaIds = IdsOf(arenas);
};

// `value` must be an id of `ids` (a table named `table`); empty values are allowed when `optional`.
template <class T>
void Ref(Problems& p, const SourcedRecord<T>& row, const std::string& field, const std::string& value,
         const IdSet& ids, const char* table, bool optional = true) {
    // Handled before the lookup, so that a field left blank on purpose is not reported as naming
    // no row. Callers pass false for optional where a blank is itself a problem.
    if (value.empty()) {
        if (!optional) p.At(row, field + " is empty; it must name a " + std::string(table) + " row");
        return;
    }
    if (!ids.contains(value)) p.At(row, field + " " + Quote(value) + " names no " + table + " row");
}

// A missing map gives one line instead of five. Only the presence of keys 1 to 5 is tested here,
// not the size of the weights.
template <class T>
void CheckRarities(Problems& p, const std::vector<SourcedRecord<T>>& rows) {
    for (const auto& row : rows) {
        if (!row.record->map_rare) {
            p.At(row, "map_rare is missing; the rarity roll needs weights for rarities 1 to 5");
            continue;
        }
        for (int k = 1; k <= 5; ++k)
            if (!row.record->map_rare->contains(k)) p.At(row, "map_rare has no weight for rarity " + std::to_string(k));
    }
}

// Compares the values of map_tag and not its keys, so a tag counts under whatever key it stands. A
// role without the map has no tags.
bool HasTagWord(const RoleData& r, const std::string& word) {
    if (!r.map_tag) return false;
    for (const auto& [key, value] : *r.map_tag)
        if (value == word) return true;
    return false;
}

// An upgrade chain: a role tagged "upgrade" counts map_upgrade["num"] down and then turns into
// map_upgrade["next"], at the level of the player's card map_upgrade["original"]. Without any of the
// three the role never upgrades.
void CheckUpgrade(Problems& p, const SourcedRecord<RoleData>& row, const Tables& t) {
    const RoleData& r = *row.record;
    static const char* const keys[] = {"next", "original"};
    // Runs for untagged roles as well: an id that is present must name a role even if nothing uses
    // it yet. An absent key is passed over here, and a present but empty one is reported.
    if (r.map_upgrade)
        for (const char* key : keys)
            if (const std::string* id = r.map_upgrade->Get(key))
                Ref(p, row, std::string("map_upgrade[") + key + "]", *id, t.roleIds, "RoleData", false);
    // From here on the rules hold for tagged roles alone, so a role without the tag may leave out
    // num, next and original.
    if (!HasTagWord(r, TagWords::Upgrade)) return;
    const std::string* num = r.map_upgrade ? r.map_upgrade->Get("num") : nullptr;
    // An absent num and one that is not an integer share this message, and so does a role that has
    // no map_upgrade at all.
    if (!num || !TableText::Int(*num))
        p.At(row, "tagged \"upgrade\" but map_upgrade[num] is no integer text (the steps before the upgrade)");
    // Covers only absent keys. Ids that are present but wrong were reported by the first loop, so
    // one key does not produce two lines.
    for (const char* key : keys)
        if (!r.map_upgrade || !r.map_upgrade->Get(key))
            p.At(row, std::string("tagged \"upgrade\" but map_upgrade has no \"") + key + "\"; the role never upgrades");
}

void CheckRoles(Problems& p, const Tables& t) {
    for (const auto& row : t.roles) {
        const RoleData& r = *row.record;
        Ref(p, row, "string_levelUp", r.string_levelUp, t.roleLevelIds, "RoleLevelData");
        Ref(p, row, "string_artifact", r.string_artifact, t.skillIds, "SkillData");
        // Ref treats these ids as optional, so an empty slot in map_skill passes, while a filled
        // one must name a skill row.
        if (r.map_skill)
            for (const auto& [slot, skillId] : *r.map_skill)
                Ref(p, row, "map_skill[" + std::to_string(slot) + "]", skillId, t.skillIds, "SkillData");
        // An empty word is ignored. Any other word must be a fixed tag word or the id of a TagData
        // row.
        if (r.map_tag)
            for (const auto& [key, word] : *r.map_tag)
                if (!word.empty() && !IsFixedTagWord(word) && !t.tagIds.contains(word))
                    p.At(row, "map_tag[" + key + "] " + Quote(word) + " is neither a fixed tag word nor a TagData row");
        CheckUpgrade(p, row, t);
        // Two fixed tags give a skill row of a fixed id.
        if (r.map_tag)
            for (const auto& [key, word] : *r.map_tag)
                for (const auto& [tagWord, skillId] : {std::pair{TagWords::Vampire, "s2_2_1"},
                                                    std::pair{TagWords::BloodSlave, "s2_4_1"}})
                    if (word == tagWord && !t.skillIds.contains(skillId))
                        p.At(row, "map_tag[" + key + "] needs the SkillData row " + Quote(skillId) + " (the skill of its tag)");
    }
    // Taking the addresses of the four optional steps lets one loop test them all. A level that is
    // absent, or has an empty type, is passed over.
    for (const auto& row : t.roleLevels)
        for (const auto* item : {&row.record->map_level2, &row.record->map_level3, &row.record->map_level4,
                                 &row.record->map_level5})
            if (*item && !(*item)->type.empty() && !IsLevelStepWord((*item)->type))
                p.At(row, "level step type " + Quote((*item)->type) + " is none of cost, battle, produce, unlock2, unlock3");
}

// Parameters of skill classes that name table rows: a role id, a role's string_name or a tag word.
enum class ParamKind { RoleId, RoleName, TagWord };
// Ties one parameter of a skill class to the kind of name it must hold: type is compared with a
// row's string_type, and param with the position in its map_num.
struct ParamRule {
    const char* type;
    int param;  // 0: every parameter
    ParamKind kind;
};
// A class may have several entries, and CheckParams applies each one that matches: "训练" has its
// positions 1, 2 and 3 tested by three separate entries. A skill whose parameter names a row needs
// an entry here, or a wrong name in it goes unreported.
constexpr ParamRule ParamRules[] = {
    {"羊群", 2, ParamKind::RoleId},   {"更多宝箱", 0, ParamKind::RoleId}, {"打折", 2, ParamKind::RoleName},
    {"寻宝", 3, ParamKind::RoleName}, {"转职", 5, ParamKind::TagWord},
    // Buildings, summons and the economy.
    {"支柱", 1, ParamKind::RoleName}, {"耕战", 1, ParamKind::RoleName}, {"赎罪", 1, ParamKind::TagWord},
    {"锻造", 2, ParamKind::TagWord},  {"驯化", 1, ParamKind::TagWord},  {"驯化", 2, ParamKind::TagWord},
    {"指引", 2, ParamKind::TagWord},  {"开箱", 1, ParamKind::TagWord},  {"冒险", 5, ParamKind::TagWord},
    {"兽潮", 1, ParamKind::RoleId},   {"冒险禁令", 2, ParamKind::RoleName}, {"伐木", 3, ParamKind::RoleId},
    {"挖矿", 3, ParamKind::RoleId},   {"耕作", 2, ParamKind::RoleId},   {"流通", 2, ParamKind::RoleName},
    {"信仰", 2, ParamKind::TagWord},  {"贸易", 2, ParamKind::TagWord},  {"贸易", 3, ParamKind::TagWord},
    {"收税", 2, ParamKind::TagWord},  {"狩猎", 4, ParamKind::TagWord},  {"狩猎", 5, ParamKind::TagWord},
    // The school.
    {"第一课", 2, ParamKind::TagWord}, {"最后一课", 2, ParamKind::TagWord}, {"指引2", 2, ParamKind::TagWord},
    {"奖学金", 3, ParamKind::TagWord}, {"训练", 1, ParamKind::TagWord},   {"训练", 2, ParamKind::TagWord},
    {"训练", 3, ParamKind::TagWord},
};

// Skill classes that the shipped content must use: every one of them needs at least one SkillData row
// (the buildings and summons, the artifacts and shop passives, the economy, and the markers they read).
constexpr const char* ContentClasses[] = {
    "修理", "召唤勇者", "勇者", "支柱", "生长", "耕战", "赎罪", "锻造", "驯化", "指引", "开箱", "冒险",
    "兽潮", "扩张", "繁衍", "羊毛",
    "免费刷新", "免费购买", "免费移除", "免费神器", "更多神器", "命运卡牌", "商店刷新", "神器刷新",
    "冒险禁令", "回合给钱", "基地回复", "基地回满", "基地血上限", "消除给钱", "羊群", "更多宝箱", "打折",
    "幸运增加", "概率暴击", "角落暴击", "寻宝",
    "丰收", "伐木", "信仰", "挖矿", "收税", "放牧", "流通", "清理壕沟", "狩猎", "耕作", "贸易",
    "加固", "精品", "教育强化", "冒险强化", "强征", "麻木", "高效开采", "狩猎训练",
    "第一课", "最后一课", "指引2", "奖学金", "训练", "课程强化",
};

// Collects the types in use once and then looks up each required class. The problem is added
// without a place, since the row it asks for does not exist.
void CheckClassesHaveRows(Problems& p, const Tables& t) {
    std::set<std::string, std::less<>> used;
    for (const auto& row : t.skills) used.insert(row.record->string_type);
    for (const char* type : ContentClasses)
        if (!used.contains(type))
            p.Add(std::string("SkillData: no row uses the skill class ") + Quote(type) + " (content must show every one)");
}

// Tests the parameters of one skill row against the rules for its class. The names are handed in
// by CheckSkills, which builds them once, because Tables keeps sets of ids but none of
// string_name.
void CheckParams(Problems& p, const SourcedRecord<SkillData>& row, const Tables& t, const IdSet& roleNames) {
    const SkillData& s = *row.record;
    if (!s.map_num) return;
    for (const ParamRule& rule : ParamRules) {
        if (s.string_type != rule.type) continue;
        for (const auto& [position, value] : *s.map_num) {
            // For "冒险" the rule names position 5, so positions 1 to 4 are passed over; for "更多宝箱"
            // it is 0, so each position is tested. A position the row does not have is not
            // reported.
            if (rule.param != 0 && position != rule.param) continue;
            const std::string field = "map_num[" + std::to_string(position) + "] " + Quote(value);
            switch (rule.kind) {
                case ParamKind::RoleId:
                    if (!t.roleIds.contains(value)) p.At(row, field + " names no RoleData row");
                    break;
                case ParamKind::RoleName:
                    if (!roleNames.contains(value)) p.At(row, field + " is the string_name of no RoleData row");
                    break;
                case ParamKind::TagWord:
                    // Same rule as for map_tag in CheckRoles, except that an empty value is not
                    // excused here.
                    if (!IsFixedTagWord(value) && !t.tagIds.contains(value))
                        p.At(row, field + " is neither a fixed tag word nor a TagData row");
                    break;
            }
        }
    }
}

void CheckSkills(Problems& p, const Tables& t) {
    // An empty function tests as false, so the whole class test drops out when there is nothing to
    // compare with.
    if (const auto hasClass = CurrentSkillClassLookup())
        for (const auto& row : t.skills)
            if (!hasClass(row.record->string_type))
                p.At(row, "string_type " + Quote(row.record->string_type) + " names no skill class");
    // Artifacts: the rows with "ab_" in their id and those a role brings into the offer. The offer
    // files them by rarity.
    IdSet broughtByRoles, roleNames;
    // Has to finish before the skills are walked: a role anywhere in the table can turn a skill
    // into an artifact, and CheckParams needs the complete set of names.
    for (const auto& row : t.roles) {
        if (!row.record->string_artifact.empty()) broughtByRoles.insert(row.record->string_artifact);
        roleNames.insert(row.record->string_name);
    }
    for (const auto& row : t.skills) {
        const SkillData& s = *row.record;
        // The text "ab_" counts anywhere in the id, not just at the front, so "x_ab_3" is an
        // artifact as much as "ab_3". A skill named by a role's string_artifact is one whatever
        // its id looks like.
        const bool artifact = s.id.find("ab_") != std::string::npos || broughtByRoles.contains(s.id);
        // The bounds agree with the five rarities that CheckRarities asks for, so 0 and 6 are both
        // reported.
        if (artifact && (s.int_rare < 1 || s.int_rare > 5))
            p.At(row, "an artifact needs int_rare 1 to 5 (its rarity in the artifact offer), not " + std::to_string(s.int_rare));
        CheckParams(p, row, t, roleNames);
    }
    CheckClassesHaveRows(p, t);
    // Only entry 1 of skill_num is tested. A tag without the map, without that entry or with an
    // empty one passes.
    for (const auto& row : t.tags)
        if (row.record->skill_num)
            if (const auto* skillId = row.record->skill_num->Get(1))
                Ref(p, row, "skill_num[1]", *skillId, t.skillIds, "SkillData");
}

// Skill classes that need no row: the game makes them on every role and wall, they are bases that
// only their kinds are made of, or they wait for the code that will read them.
struct RowlessClass {
    const char* type;
    const char* why;
};
// An entry here makes FindClassesMet count the class as met, but does not free it from
// ContentClasses: "冒险禁令" stands in both lists, so CheckClassesHaveRows still asks for a row.
constexpr RowlessClass RowlessClasses[] = {
    {"展示", "built into every role"},       {"攻击", "built into every role"},
    {"被击", "built into every role"},       {"收益", "built into every role"},
    {"升级", "built into upgrading roles"},  {"城墙被击", "built into the player's wall"},
    {"范围", "the base of the range artifacts"}, {"先攻基", "the base of the first strikes"},
    {"唯一", "the base of the unique skills"},   {"冒险禁令", "waits for the adventure skill that reads it"},
    {"怒火叠加", "waits for the rage skills that read it"},
    {"教化强化", "waits for the believers"}, {"神圣强化", "waits for the believers"},
    {"吸血强化", "waits for the vampires"},  {"血液强化", "waits for the vampires"},
    {"专业猎手", "waits for the hunters"},
    {"猎血强化", "waits for the hunters"},   {"圈养强化", "waits for the hunters"},
    {"三人行强化", "waits for the hunters"},
};

// The skill classes of the program, and those a player meets: a class is met when a row a player can
// meet names it (ContentReach.h), or when it needs no row. Empty when a lookup was set by a caller
// (it cannot list its classes).
struct ClassesMet {
    // In the registry's order and without the prefix. Each type in met is also in here, so the two
    // sizes can be printed as "met of all".
    std::vector<std::string> all;
    std::set<std::string, std::less<>> met;
};

// Works from rows to classes: it takes the ids of the skill rows a player can meet, turns them
// into class names, and then marks the registered classes that appear among those names or in
// RowlessClasses.
ClassesMet FindClassesMet(const Tables& t) {
    ClassesMet out;
    if (SkillClassLookup()) return out;
    constexpr std::string_view prefix = "Game.Skill.";
    const auto metRows = MetSkillRows({t.roles, t.skills, t.tags, t.groups, t.scenes});
    std::set<std::string, std::less<>> metTypes;
    // Several rows may use one class, and a single met row among them is enough.
    for (const auto& row : t.skills)
        if (metRows.contains(row.record->id)) metTypes.insert(row.record->string_type);
    for (const std::string& fullName : ClassRegistry::Names(std::string(prefix))) {
        // The prefix has 11 characters, so "Game.Skill.训练" becomes "训练", the form used in
        // string_type.
        std::string type = fullName.substr(prefix.size());
        const bool rowless = std::any_of(std::begin(RowlessClasses), std::end(RowlessClasses),
                                         [&](const RowlessClass& c) { return type == c.type; });
        if (rowless || metTypes.contains(type)) out.met.insert(type);
        // Moved only now, because the tests above and the insert into met still need the text.
        out.all.push_back(std::move(type));
    }
    return out;
}

// Every skill class of the program that no row a player meets names (and that is no rowless class above).
void CheckUnusedSkillClasses(Problems& p, const Tables& t) {
    // Needed only to choose the message: a class with no row at all is told apart from one whose
    // rows exist but are never met. A class from ContentClasses without a row can therefore appear
    // twice in the output, once from here and once from CheckClassesHaveRows.
    std::set<std::string, std::less<>> used;
    for (const auto& row : t.skills) used.insert(row.record->string_type);
    const ClassesMet classes = FindClassesMet(t);
    for (const std::string& type : classes.all) {
        if (classes.met.contains(type)) continue;
        if (!used.contains(type)) p.Add("SkillData: no row uses the skill class " + Quote(type));
        else p.Add("SkillData: no row a player meets uses the skill class " + Quote(type));
    }
}

void CheckCards(Problems& p, const Tables& t) {
    // An empty entry in these lists is reported as well, since a position that is present must
    // name a role. The same goes for the groups in UpRandomData below.
    for (const auto& row : t.groups)
        if (row.record->map_role)
            for (const auto& [position, roleId] : *row.record->map_role)
                Ref(p, row, "map_role[" + std::to_string(position) + "]", roleId, t.roleIds, "RoleData", false);
    for (const auto& row : t.upRandoms)
        if (row.record->map_list)
            for (const auto& [position, groupId] : *row.record->map_list)
                Ref(p, row, "map_list[" + std::to_string(position) + "]", groupId, t.groupIds, "ListData", false);
    // Here the group id is the key of map_list and not the value, so the key is what gets looked
    // up.
    for (const auto& row : t.cardRolls)
        if (row.record->map_list)
            for (const auto& [groupId, flag] : *row.record->map_list)
                if (!t.groupIds.contains(groupId)) p.At(row, "map_list key " + Quote(groupId) + " names no ListData row");
    CheckRarities(p, t.shops);
    CheckRarities(p, t.rolls);
    // Each board level must name a shop, whereas a wave in CheckStages may leave string_shop
    // empty.
    for (const auto& row : t.mapLevels) Ref(p, row, "string_shop", row.record->string_shop, t.shopIds, "ShopData", false);
}

// A stage without the reward, or a reward with an empty cardRoll, passes. The field name serves
// only the message, as in "map_win.cardRoll".
void CheckReward(Problems& p, const SourcedRecord<SceneLevelData>& row, const char* field,
                 const std::optional<RewardItemData>& reward, const Tables& t) {
    if (reward) Ref(p, row, std::string(field) + ".cardRoll", reward->cardRoll, t.cardRollIds, "CardRollData");
}

void CheckStages(Problems& p, const Tables& t) {
    // Filled by the loop over the waves and read by the loop over the stages, so the first must
    // have run to its end. A chain may lead to any row of the table.
    std::unordered_map<std::string, std::string> nextWave;
    for (const auto& row : t.scenes) {
        const SceneData& s = *row.record;
        // Keeps the first row of a duplicate id, the one that lookups find, so the chain followed
        // below is the chain the game sees.
        nextWave.try_emplace(s.id, s.string_next);
        // The word "end" closes a chain and is no id. An empty string_next is reported, because a
        // wave must either lead on or say that it is the last.
        if (s.string_next != "end") Ref(p, row, "string_next", s.string_next, t.sceneIds, "SceneData", false);
        Ref(p, row, "string_shop", s.string_shop, t.shopIds, "ShopData");
        Ref(p, row, "string_artifact", s.string_artifact, t.rollIds, "RollData");
        if (s.map_enemy)
            for (const auto& [slot, roleId] : *s.map_enemy) {
                // An empty slot holds no enemy, so it needs no number and no level either.
                if (roleId.empty()) continue;
                Ref(p, row, "map_enemy[" + slot + "]", roleId, t.roleIds, "RoleData");
                // The two maps follow the same rule: each filled enemy slot needs an integer text
                // under the same key. If a whole map is absent, each filled slot is reported as
                // having no entry.
                for (const auto& [name, map] : {std::pair{"map_num", &s.map_num}, std::pair{"map_level", &s.map_level}}) {
                    const std::string* text = *map ? (*map)->Get(slot) : nullptr;
                    if (!text) p.At(row, std::string(name) + " has no entry for enemy slot " + Quote(slot));
                    else if (!TableText::Int(*text))
                        p.At(row, std::string(name) + "[" + slot + "] " + Quote(*text) + " is not an integer");
                }
            }
    }
    for (const auto& row : t.stages) {
        const SceneLevelData& s = *row.record;
        // A string_scene of "s2_1" starts at the wave "s2_1_1"; the later waves are found through
        // string_next and not by counting up.
        const std::string first = s.string_scene + "_1";
        if (!t.sceneIds.contains(first)) {
            p.At(row, "first wave " + Quote(first) + " names no SceneData row");
        } else {
            // Follow the chain of waves to its end.
            int waves = 0;
            // Stops the walk on a chain that returns to itself, which would otherwise never end.
            std::unordered_set<std::string> visited;
            std::string wave = first;
            // The order of the tests matters: a wave enters visited only after it is known to
            // exist. The walk stops at "end", at an id without a row, or at a wave seen before,
            // and the tests after the loop tell these three apart.
            while (wave != "end" && t.sceneIds.contains(wave) && visited.insert(wave).second) {
                ++waves;
                // The index cannot add an entry, since sceneIds and nextWave are built from the
                // same rows and the loop has just found the wave in sceneIds.
                wave = nextWave[wave];
            }
            // For "a_1", "a_2", "end" the count is 2, so int_max must be 2. If "a_2" led back to
            // "a_1", the insert would fail there and the loop would be reported instead. A chain
            // that breaks at an unknown id gives no line here, as the wave loop above has reported
            // that string_next.
            if (wave != "end" && visited.contains(wave))
                p.At(row, "the waves from " + Quote(first) + " loop back to " + Quote(wave) + " and never reach \"end\"");
            else if (wave == "end" && waves != s.int_max)
                p.At(row, "int_max is " + std::to_string(s.int_max) + " but the chain of waves has " +
                              std::to_string(waves));
        }
        // These four fields may be empty, and only a value that is present has to name a row.
        Ref(p, row, "string_next", s.string_next, t.stageIds, "SceneLevelData");
        Ref(p, row, "string_preview", s.string_preview, t.stageIds, "SceneLevelData");
        Ref(p, row, "chat_start", s.chat_start, t.chatIds, "ChatData");
        Ref(p, row, "chat_success", s.chat_success, t.chatIds, "ChatData");
        CheckReward(p, row, "map_win", s.map_win, t);
        CheckReward(p, row, "map_chest1", s.map_chest1, t);
        CheckReward(p, row, "map_chest2", s.map_chest2, t);
    }
    for (const auto& row : t.chats) {
        // The same closing word as for waves, but each chat is tested only for its next row; the
        // chain itself is not followed.
        if (row.record->string_next != "end")
            Ref(p, row, "string_next", row.record->string_next, t.chatIds, "ChatData", false);
        if (row.record->map_card)
            for (const auto& [position, roleId] : *row.record->map_card)
                Ref(p, row, "map_card[" + std::to_string(position) + "]", roleId, t.roleIds, "RoleData", false);
    }
}

// Chests of the arena are rows of MallData, and a chest's reward in turn names a CardRollData row,
// so together the two loops cover the path from an arena to its cards.
void CheckMeta(Problems& p, const Tables& t) {
    for (const auto& row : t.malls)
        if (row.record->map_reward)
            Ref(p, row, "map_reward.cardRoll", row.record->map_reward->cardRoll, t.cardRollIds, "CardRollData");
    for (const auto& row : t.arenas) {
        Ref(p, row, "string_chest", row.record->string_chest, t.mallIds, "MallData");
        Ref(p, row, "string_chest2", row.record->string_chest2, t.mallIds, "MallData");
    }
    // Uniqueness by int_level is a rule beside the unique id that CheckTables tests: two rows with
    // different ids and the same level are still reported. The first row stays in the map, so each
    // repeat points to it.
    std::unordered_map<int, RowSource> levels;
    for (const auto& row : t.arenas3) {
        auto [it, fresh] = levels.try_emplace(row.record->int_level, row.source);
        if (!fresh)
            p.At(row, "int_level " + std::to_string(row.record->int_level) + " repeats " + it->second.file + " row " +
                          std::to_string(it->second.row) + "; each snapshot level may occur once");
    }
}

// ---------------------------------------------------------------------------
// 4. Rows the game's code relies on
// ---------------------------------------------------------------------------

void Require(Problems& p, const IdSet& ids, const char* table, const std::string& id, const char* why) {
    // The reason is printed in brackets, so that whoever removed the row can see what depends on
    // it.
    if (!ids.contains(id)) p.Add(std::string(table) + ": no row " + Quote(id) + " (" + why + ")");
}

// Holds the ids that do not come from another table, so no reference check would notice their
// absence. When such an id changes, its entry here has to change with it.
void CheckRequired(Problems& p, const Tables& t) {
    for (int i = 1; i <= 6; ++i) Require(p, t.bulletIds, "BulletData", "bullet_" + std::to_string(i), "projectile size class");
    // The state names serve as row ids, so a name added to StateNames also calls for a new
    // IntervalData row.
    for (const auto& name : StateNames()) Require(p, t.intervalIds, "IntervalData", name, "pacing of a battle state");
    for (const char* id : {"list_1", "list_2", "list_3"}) Require(p, t.groupIds, "ListData", id, "starter and rate-up groups");
    for (const char* id : {"cr_0_2", "cr_0_3"}) Require(p, t.cardRollIds, "CardRollData", id, "mall card rolls");
    Require(p, t.mallIds, "MallData", "chest", "the free chest of the main menu");
    Require(p, t.arenaIds, "ArenaData", "rank_7_1", "the repeating last arena tier");
    Require(p, t.stageIds, "SceneLevelData", "sl_1", "the first adventure stage");
    Require(p, t.stageIds, "SceneLevelData", "s2_1", "the stage of arena battles");
    Require(p, t.sceneIds, "SceneData", "s2_1_1", "the first wave of arena battles");
    for (int i = 1; i <= 20; ++i) Require(p, t.descriptionIds, "DesData", "des_" + std::to_string(i), "interface text");
    if (t.upRandoms.empty()) p.Add("UpRandomData: the table needs a row (the daily rate-up cycle)");

    // Board levels 1 to 5 with their cells, ranges 0 to 8.
    std::set<int> boardLevels, cellLevels, ranges;
    // Sets of level numbers, because only the presence of a level matters here and not how many
    // rows share it.
    for (const auto& row : t.mapLevels) boardLevels.insert(row.record->int_level);
    for (const auto& row : t.positions) cellLevels.insert(row.record->level);
    for (const auto& row : t.directions) ranges.insert(row.record->level);
    // Each level needs both its MapData row and at least one PosData row, and the two are reported
    // separately.
    for (int level = 1; level <= 5; ++level) {
        if (!boardLevels.contains(level)) p.Add("MapData: no row for board level " + std::to_string(level));
        if (!cellLevels.contains(level)) p.Add("PosData: no cells for board level " + std::to_string(level));
    }
    // RangeOffsets caps larger ranges at 8 and looks up smaller ones as they are, so a gap
    // anywhere from 0 to 8 would leave that range without offsets. Raise this bound together with
    // RangeOffsets::MaxRange.
    for (int range = 0; range <= 8; ++range)
        if (!ranges.contains(range)) p.Add("DirectionData: no offsets for range " + std::to_string(range));
}

}  // namespace

// ---------------------------------------------------------------------------
// 5. Running the check
// ---------------------------------------------------------------------------

std::span<const char* const> ClassesNeedingARow() { return ContentClasses; }

// Stays in force until the next call. Passing an empty function goes back to the registered
// classes.
void SetSkillClassLookup(std::function<bool(const std::string& type)> lookup) {
    SkillClassLookup() = std::move(lookup);
}

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::vector<std::string>& StateNames() {
    // The game machine's states, the attack machine's and a role's.
    static const std::vector<std::string> names = {
        "None",     "Move",          "CountStart", "Count",      "CountEnd", "Upgrade", "ProduceStart",
        "Produce",  "ProduceEnd",    "BattleStart", "RoundStart", "CommonAtt", "RoundEnd", "BattleEnd",
        "AttCountStart", "AttCount", "AttCountEnd", "AttStart",   "Att",      "AttEnd",
        "Idle",     "Show",          "Attack",     "Hit",        "Death",    "GetIn",   "GetOut"};
    return names;
}

std::vector<std::string> FindContentProblems() {
    Problems problems;
    // Comes first because it needs only the raw documents, and its duplicate and missing ids help
    // to explain lines that follow.
    CheckTables(problems);
    // Made once and shared by the checks below, as it copies out each table and builds the id
    // sets.
    const Tables tables;
    CheckRoles(problems, tables);
    CheckSkills(problems, tables);
    CheckUnusedSkillClasses(problems, tables);
    CheckCards(problems, tables);
    CheckStages(problems, tables);
    CheckMeta(problems, tables);
    CheckRequired(problems, tables);
    // These two checks live elsewhere and return their own lines, which are added last and printed
    // in the same form.
    for (std::string& line : FindNumberProblems()) problems.Add(line);
    for (std::string& line : FindArenaBoardProblems()) problems.Add(line);
    return problems.Take();
}

// Returns 0 when no problem was found, and 1 when the tables do not load or any problem was
// reported, so the result can serve as an exit code.
int RunContentCheck(std::ostream& out) {
    // Declared outside the try block so that the lines can be printed after it.
    std::vector<std::string> problems;
    try {
        // Must come before the search, which reads what has been loaded. A TableError from either
        // call ends the run with a single message, since rows that did not load cannot be
        // compared.
        JsonDataMgr::LoadResources();
        problems = FindContentProblems();
    } catch (const TableError& e) {
        out << e.what() << "\n";
        out << "content check: the tables do not load\n";
        return 1;
    }
    for (const auto& line : problems) out << line << "\n";
    size_t rows = 0;
    const auto documents = JsonDataMgr::Documents();
    for (const auto& doc : documents) rows += doc.rows.size();
    // The summary follows the problem lines, and its count covers all of them, including those
    // without a row.
    if (!problems.empty()) {
        out << "content check: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in "
            << documents.size() << " table files\n";
        return 1;
    }
    // A fresh snapshot, since the one used for the search ended with FindContentProblems. It is
    // built only on the way to the OK line.
    const ClassesMet classes = FindClassesMet(Tables{});
    out << "content check: OK (" << documents.size() << " table files, " << rows << " rows";
    // Left out when a caller has set its own lookup or no skill class is registered, since the
    // list is empty in both cases.
    if (!classes.all.empty()) out << "; " << classes.met.size() << " of " << classes.all.size() << " skill classes met";
    out << ")\n";
    return 0;
}

}  // namespace game::data
