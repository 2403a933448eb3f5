#pragma once
// Which skill rows a player can meet: the rows reached from the cards of the card groups, the enemies
// of the waves, the two walls and the artifact offers, following what each row names (a role's skills,
// its artifact, its upgrade forms and tags; a tag's skill; every parameter of a skill that names a role,
// a skill row or a tag, so granted skills, summons, conversions and believer ranks count too).
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/JsonDataMgr.h"

namespace game::data {

struct RoleData;
struct SkillData;
struct TagData;
struct ListData;
struct SceneData;

struct ContentRoots {
    const std::vector<SourcedRecord<RoleData>>& roles;
    const std::vector<SourcedRecord<SkillData>>& skills;
    const std::vector<SourcedRecord<TagData>>& tags;
    const std::vector<SourcedRecord<ListData>>& groups;
    const std::vector<SourcedRecord<SceneData>>& scenes;
};

// The ids of the SkillData rows a player meets.
std::unordered_set<std::string> MetSkillRows(const ContentRoots& content);

}  // namespace game::data
