#pragma once
// Naming and registration of skill classes.
//
// Skill tables name a skill's class in `string_type`; the controller creates it
// through the class registry under "Game.Skill." + that name. A skill class
// opens its body with WK_SKILL(名字) (its name for logs, for object names and
// for SkillController::Deal<T>), and its .cpp file registers it once with
// WK_REGISTER_SKILL(名字). The class must live in namespace game::skill.
//
//   class 增益 : public BaseSkill {
//       WK_SKILL(增益)
//   public:
//       void Init() override;
//   };
//   WK_REGISTER_SKILL(增益);   // in the .cpp file
//
// Some classes are kinds of another class (狼群 is a 野性) whether or not
// either is built into this program: SkillFamilies lists them by name, and a
// lookup of a class by name (SkillController::GetClass) finds its kinds too.
#include <array>
#include <string_view>

#include "frame/ClassName.h"
#include "frame/ClassRegistry.h"
#include "platform/Object.h"

#define WK_SKILL(Name) WK_CLASS_NAME(Name)

#define WK_REGISTER_SKILL(Name) WK_REGISTER_CLASS("Game.Skill." #Name, ::game::skill::Name)

namespace game::skill {

// A skill class that is a kind of another one.
struct SkillKind {
    std::string_view className;
    std::string_view familyName;
};

// Every class that belongs to another class's family.
inline constexpr std::array<SkillKind, 2> SkillFamilies = {{
    {"背水一战2", "回合先攻"},  // a round first strike when the wall is low
    {"狼群", "野性"},           // wildness that runs with the pack
}};

// Whether a skill of class `className` answers a lookup of `wanted`: the class itself or one of its kinds.
[[nodiscard]] constexpr bool IsKindOf(std::string_view className, std::string_view wanted) {
    if (className == wanted) return true;
    for (const SkillKind& kind : SkillFamilies)
        if (kind.className == className && kind.familyName == wanted) return true;
    return false;
}

}  // namespace game::skill
