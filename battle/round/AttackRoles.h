#pragma once
// Who takes part in an attack sequence, and the skills that decide it.
//
// The attack machine lets different roles act depending on the game state
// that drives it: at the battle's opening only roles with a first strike
// (先攻) that can still act, at a round's opening only roles with a round
// first strike (回合先攻), in the common attack every role. Skill classes are
// found by the name of their object, which is their class name; a family
// lists its subclasses by name (背水一战2 is a 回合先攻, 狼群 a 野性), so the
// round states work whether or not a family is built into this program.
#include <array>
#include <span>
#include <string_view>

#include "frame/GameStateMgr.h"

namespace game {

class Hero;
class BaseState;
class GameStateController;
class RoundStateController;
namespace skill {
class BaseSkill;
class SkillController;
}  // namespace skill

// A skill that the attack-counting state arms for the common attack (野性 and its family set `can`).
class IArmedSkill {
public:
    virtual ~IArmedSkill() = default;
    virtual void Arm() = 0;
};

// The part of the attack phase the game machine is in.
enum class AttackPhase { None, BattleStart, RoundStart, CommonAtt };

// Class-name families of the skills the battle flow asks for.
namespace Families {
inline constexpr std::array<std::string_view, 1> FirstStrike = {"先攻"};
inline constexpr std::array<std::string_view, 2> RoundFirstStrike = {"回合先攻", "背水一战2"};
inline constexpr std::array<std::string_view, 2> Wild = {"野性", "狼群"};
inline constexpr std::array<std::string_view, 1> Fill = {"补位"};
}  // namespace Families

namespace AttackRoles {

// The battle's two machines (null outside a battle).
[[nodiscard]] GameStateController* GameMachine();
[[nodiscard]] RoundStateController* RoundMachine();
// The attack phase of the game machine's current state.
[[nodiscard]] AttackPhase Phase();
[[nodiscard]] AttackPhase PhaseOf(const BaseState* gameState);

// The first skill of the controller whose class is one of `names` and that can act (`usable`), or that
// merely exists (not `usable`); null when none.
[[nodiscard]] skill::BaseSkill* Find(const skill::SkillController* skills, std::span<const std::string_view> names,
                                     bool usable);
// The usable first-strike skill of the phase (先攻 at BattleStart, 回合先攻 at RoundStart); null otherwise.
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
