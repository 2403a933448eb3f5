#pragma once
// Who takes part in an attack sequence, and the skills that decide it.
//
// The attack machine lets different roles act depending on the game state
// that drives it: at the battle's opening only roles with a first strike
// (先攻) that can still act, at a round's opening only roles with a round
// first strike (回合先攻), in the common attack every role. The first strikes
// are found by their classes (a subclass such as 背水一战2 answers for
// 回合先攻); the wildness family by name through the skill controller, which
// knows its kinds (狼群 is a 野性), so the round states work whether or not
// that family is built into this program.
#include <string_view>

#include "frame/GameStateMgr.h"
#include "skills/framework/SkillInterfaces.h"

namespace game {

class Hero;
class BaseState;
class GameStateController;
class RoundStateController;
namespace skill {
class BaseSkill;
class SkillController;
}  // namespace skill

// A skill that the attack-counting state arms for the common attack (skills/framework/SkillInterfaces.h).
using skill::IArmedSkill;

// The part of the attack phase the game machine is in.
enum class AttackPhase { None, BattleStart, RoundStart, CommonAtt };

// Class names of the skills the battle flow asks for (a lookup finds their kinds too).
namespace Families {
inline constexpr std::string_view Wild = "野性";
}  // namespace Families

namespace AttackRoles {

// The battle's two machines (null outside a battle).
[[nodiscard]] GameStateController* GameMachine();
[[nodiscard]] RoundStateController* RoundMachine();
// The attack phase of the game machine's current state.
[[nodiscard]] AttackPhase Phase();
[[nodiscard]] AttackPhase PhaseOf(const BaseState* gameState);

// The skill of the class `name` (or of a kind of it) that can act (`usable`, SkillController::GetClass),
// or that merely exists (not `usable`, SkillController::HasClass); null when none or no skills.
[[nodiscard]] skill::BaseSkill* Find(const skill::SkillController* skills, std::string_view name, bool usable);
// The usable first-strike skill of the phase (a 先攻 at BattleStart, a 回合先攻 at RoundStart, subclasses
// included: SkillController::Get); null otherwise.
[[nodiscard]] skill::BaseSkill* FirstStrikeOf(const Hero& hero, AttackPhase phase);
// The role's attack skill (攻击) when it can act.
[[nodiscard]] skill::BaseSkill* UsableAttack(const Hero& hero);
// Arms a skill of the wildness family for this attack phase, when it can be armed.
void ArmWild(skill::BaseSkill& wild);
// SetCooldown on the role's attack skill (攻击) when it is one.
void SetCooldown(skill::BaseSkill& attack, int value);
// Whether the role takes part in the counting and preparing states of a sequence.
[[nodiscard]] bool TakesPart(const Hero& hero, AttackPhase phase);

}  // namespace AttackRoles
}  // namespace game
