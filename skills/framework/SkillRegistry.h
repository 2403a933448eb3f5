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
#include "frame/ClassName.h"
#include "frame/ClassRegistry.h"
#include "platform/Object.h"

#define WK_SKILL(Name) WK_CLASS_NAME(Name)

#define WK_REGISTER_SKILL(Name) WK_REGISTER_CLASS("Game.Skill." #Name, ::game::skill::Name)
