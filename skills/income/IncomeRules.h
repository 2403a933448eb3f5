#pragma once
// Small rules shared by the income and transformation skills.
#include <string>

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
// Whether the battle's game machine stands in its production start state.
[[nodiscard]] bool IsProduceStart();
// The first skill of the controller whose class is `className` and that can act now, or null.
[[nodiscard]] BaseSkill* FindUsable(const SkillController* skills, const std::string& className);

}  // namespace game::skill::IncomeRules
