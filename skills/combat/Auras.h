#pragma once
// Attack given to other roles for the current attack round.
//   增伤光环  damage aura: every role in range tagged parameter 2 gains parameter 1 × its attack (at least 1).
//   远程增伤  ranged damage boost: the same; the owner's badge is refreshed after each tip.
//   壮胆      courage: every role in range tagged parameter 2 gains parameter 1 (more with the wall's 烈酒).
//   英勇      valour: the owner and every role in range tagged "role" gain parameter 1.
#include <map>

#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// Keeps `targets` to the roles in range that carry the tag `tag`; whether any is left.
class TaggedAura : public BaseSkill {
protected:
    bool KeepInRange(const std::string& tag);
};

class 增伤光环 : public TaggedAura {
    WK_SKILL(增伤光环)

public:
    void Init() override;
    bool CanDeal() override;
    void Deal() override;
    void Show() override;

    // The bonus given to each target by the last Deal.
    std::map<const Hero*, int> _values;

protected:
    // The role whose badge is refreshed after a target's tip.
    virtual Hero* BadgeAfter(Hero& target) { return &target; }
};

class 远程增伤 : public 增伤光环 {
    WK_SKILL(远程增伤)

public:
    void Deal() override;

protected:
    Hero* BadgeAfter(Hero&) override { return role.Get(); }
};

class 壮胆 : public TaggedAura {
    WK_SKILL(壮胆)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 英勇 : public BaseSkill {
    WK_SKILL(英勇)

public:
    void Deal() override;
    void Show() override;
};

}  // namespace game::skill
