#pragma once
// Small rules shared by the income and transformation skills, and what they
// ask of the battle flow.
#include <string>

#include "platform/Slot.h"

namespace game {
class Hero;
namespace data {
struct RoleData;
}
namespace skill {
class SkillController;
class BaseSkill;
}  // namespace skill
}  // namespace game

namespace game::skill::IncomeRules {

// Whether the record carries a tag with this value.
[[nodiscard]] bool HasTag(const data::RoleData& record, const std::string& value);
// The owner exists, lives and is neither a neutral nor an environment role.
[[nodiscard]] bool CanShowOrPay(const Hero* owner);
// What the income skills ask of the battle flow; the battle binds its answer in `gameFlow` while it runs.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    // Whether the game machine stands in its production start state.
    [[nodiscard]] virtual bool IsProduceStart() const = 0;
};
inline platform::Slot<IGameFlow> gameFlow;

// Whether the battle's game machine stands in its production start state (false outside a battle).
[[nodiscard]] bool IsProduceStart();
// The first skill of the controller whose class (or a kind of it) is `className` and that can act now;
// null when none.
[[nodiscard]] BaseSkill* FindUsable(const SkillController* skills, const std::string& className);

}  // namespace game::skill::IncomeRules
