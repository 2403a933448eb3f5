/*
 * Finds the skill rows that can be reached from a set of starting names by following the names
 * that roles, skills and tags hold. MetSkillRows indexes the three tables in a Walk, seeds it
 * through Name, lets Run drain the work lists and then takes the skill set out. That order
 * matters, because Run follows only what was seeded and TakeSkills moves the result away. Seeds
 * and followed values both enter through Name, which queues a row at most once, so rows that name
 * each other in a circle still end.
 */
#include "data/ContentReach.h"

#include <unordered_map>

#include "data/records/CardTables.h"
#include "data/records/RoleData.h"
#include "data/records/SkillData.h"
#include "data/records/StageData.h"

namespace game::data {

namespace content_reach_detail {

// A breadth-first walk over the three tables that name each other.
class Walk {
public:
    // The maps keep raw pointers into the caller's records, so the tables must outlive the walk.
    // When an id repeats, emplace keeps the first row.
    explicit Walk(const ContentRoots& c) {
        for (const auto& r : c.roles) _roles.emplace(r.record->id, r.record.get());
        for (const auto& r : c.skills) _skills.emplace(r.record->id, r.record.get());
        for (const auto& r : c.tags) _tags.emplace(r.record->id, r.record.get());
    }

    // A text that may name a role, a skill row or a tag.
    void Name(const std::string& word) {
        if (word == "vampire") Name("s2_2_1");
        if (word == "blood slave") Name("s2_4_1");
        // The three tests are independent because one word may be an id in several tables. A word
        // found in none, such as a plain number among skill parameters, is dropped.
        if (_roles.contains(word) && _metRoles.insert(word).second) _todoRoles.push_back(word);
        if (_skills.contains(word) && _metSkills.insert(word).second) _todoSkills.push_back(word);
        if (_tags.contains(word) && _metTags.insert(word).second) _todoTags.push_back(word);
    }

    void Run() {
        // Following a row can refill any of the lists, so all three are tested again on each turn.
        // The newest name is taken first, but the order does not change which rows are met.
        while (!_todoRoles.empty() || !_todoSkills.empty() || !_todoTags.empty()) {
            if (!_todoRoles.empty()) {
                const RoleData& r = *_roles.at(PopBack(_todoRoles));
                if (r.map_skill)
                    for (const auto& [slot, id] : *r.map_skill) Name(id);
                if (r.map_upgrade)
                    for (const auto& [key, value] : *r.map_upgrade) Name(value);
                if (r.map_tag)
                    for (const auto& [key, word] : *r.map_tag) Name(word);
                Name(r.string_artifact);
            } else if (!_todoSkills.empty()) {
                const SkillData& s = *_skills.at(PopBack(_todoSkills));
                if (s.map_num)
                    for (const auto& [slot, value] : *s.map_num) Name(value);
            } else {
                const TagData& t = *_tags.at(PopBack(_todoTags));
                for (const auto* map : {&t.skill_num, &t.map_num})
                    if (*map)
                        for (const auto& [slot, value] : **map) Name(value);
            }
        }
    }

    std::unordered_set<std::string> TakeSkills() { return std::move(_metSkills); }

private:
    // Returns the id by value, since its slot in the list is gone after pop_back.
    static std::string PopBack(std::vector<std::string>& todo) {
        std::string id = std::move(todo.back());
        todo.pop_back();
        return id;
    }

    std::unordered_map<std::string, const RoleData*> _roles;
    std::unordered_map<std::string, const SkillData*> _skills;
    std::unordered_map<std::string, const TagData*> _tags;
    std::unordered_set<std::string> _metRoles, _metSkills, _metTags;
    std::vector<std::string> _todoRoles, _todoSkills, _todoTags;
};

}  // namespace content_reach_detail

std::unordered_set<std::string> MetSkillRows(const ContentRoots& content) {
    content_reach_detail::Walk walk(content);
    walk.Name("wall_1");
    walk.Name("wall_2");
    for (const auto& g : content.groups)
        if (g.record->map_role)
            for (const auto& [slot, id] : *g.record->map_role) walk.Name(id);
    for (const auto& s : content.scenes)
        if (s.record->map_enemy)
            for (const auto& [slot, id] : *s.record->map_enemy) walk.Name(id);
    // The artifact offers draw from every row whose id has "ab_".
    for (const auto& s : content.skills)
        if (s.record->id.find("ab_") != std::string::npos) walk.Name(s.record->id);
    walk.Run();
    return walk.TakeSkills();
}

}  // namespace game::data
