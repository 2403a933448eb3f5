#pragma once
// What a role on the board holds beyond its card: the skills granted to it for
// this battle, the uses left of its first strikes, and whether each of its
// unique skills is the one of its side that acts. The role detail panel lists
// it in full, the card list as one short line, so a player can see why a role
// moved, struck first or stayed quiet.
//
// Reading it never asks a skill's CanDeal (some skills spend themselves when
// asked): it reads the skills' records and fields only.
#include <string>
#include <vector>

#include "data/DataMgr.h"

namespace game {

class Hero;

namespace RoleSkillState {

// The player's role on the board carrying this very record; null when none does.
[[nodiscard]] Hero* BoardRoleOf(const data::RoleRecord& record);
// The names of the skills the role holds that are neither built in nor in its record's unlocked slots, in
// creation order (granted for the battle, or brought by a tag).
[[nodiscard]] std::vector<std::string> GrantedSkills(const Hero& hero);
// The panel's lines: "获得：…", one line per first strike ("先攻：剩余1次"), one per unique skill
// ("神恩：生效" or "神恩：未生效（同类只有一个生效）"), then the lessons it gives or takes (LessonText); empty
// when there is nothing to say.
[[nodiscard]] std::string DetailText(const Hero& hero);
// The card list's short line: first strikes with their uses, unique skills waiting, granted skills.
[[nodiscard]] std::string Badges(const Hero& hero);

}  // namespace RoleSkillState
}  // namespace game
