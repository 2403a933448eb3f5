#pragma once
// 威压 (intimidation): a unique skill (one active per side) that takes
// parameter 1 attack from every enemy for the round, wherever it stands.
#include "skills/framework/SkillRegistry.h"
#include "skills/unique/Unique.h"

namespace game::skill {

class 威压 : public 唯一 {
    WK_SKILL(威压)

public:
    void Deal() override;
    // The name, then a negative attack tip over every enemy it reached.
    void Show() override;
};

}  // namespace game::skill
