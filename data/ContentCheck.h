#pragma once
// The content check: loads every table and reports what the tables refer to
// but do not define (role level rows, skills, card-group roles, next waves and
// lines, tags, projectile and pacing rows, skill classes, upgrade chains, the
// rarity of artifacts, skill parameters that name roles or tags), numbers beyond
// what the game can hold, and the shipped arena boards (ContentNumbers.h), with
// file and row; and every skill class of the program that no row a player can meet
// uses (ContentReach.h; the built-in classes, family bases and markers that wait for
// their reader excepted). The summary says how many classes a player meets.
//
// Used by `wallkeeper --check-content` and by the tests on the shipped content.
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace game::data {

// Tells whether a skill class of this name (a SkillData `string_type`) exists. Without
// one (or after setting an empty one) the check asks the class registry for
// "Game.Skill." + the name; when no skill class is registered at all, skill classes
// are not checked.
void SetSkillClassLookup(std::function<bool(const std::string& type)> lookup);

// The skill classes that the shipped content must use (buildings and summons, artifacts and shop
// passives, the economy and the markers they read): the check names each one no SkillData row uses.
std::span<const char* const> ClassesNeedingARow();

// Names of the battle's state objects; each needs a pacing row in IntervalData.
const std::vector<std::string>& StateNames();

// Loads the tables from the current asset root (replacing the catalog) and checks
// them. Prints every problem on its own line, then a one-line summary. Returns 1
// when there is any problem (or the tables do not load), else 0.
int RunContentCheck(std::ostream& out);

// The problems alone, one text per problem (the tables must be loaded already).
std::vector<std::string> FindContentProblems();

}  // namespace game::data
