#pragma once
// 信徒标签 (believer tag): the skill of a believer's rank. Each firing the
// believer stores parameter 1 belief (times one more than the sum of its
// 信仰翻倍 skills, plus the first spokesman's bonus of its side), shown in its
// coin label over a sun. Parameter 2 is the devotion that reaches the next
// rank, the tag id of parameter 3; climbing re-dresses this very skill with
// the next rank's row (the role's tag changes, the skill object stays).
//
// 信仰翻倍 (faith doubling): adds its parameter 1 to the multiplier of its
// owner's believer skill; it acts through that skill only.
#include <string>

#include "roles/TagSkill.h"
#include "skills/faith/FaithSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 信徒标签 : public FaithSkill, public ITagSkill {
    WK_SKILL(信徒标签)

public:
    // The tag id (the map_tag value) of the rank whose row the skill holds now.
    std::string tagType;
    // Most ranks one climb may pass: a chain that loops in the tables stops here.
    static constexpr int MaxClimb = 32;

    void SetTag(const std::string& tag) override { tagType = tag; }
    // Shows the stored belief and puts the sun under the label.
    void Init() override;
    void ReInit() override { ShowText(); }
    // Stores this firing's belief on the owner.
    void Deal() override;
    void Show() override;

    // The coin label shows the stored belief while there is any, and hides otherwise.
    void ShowText();
    // Climbs ranks while the owner's devotion reaches the next rank's threshold (a name tip per rank).
    void CalcUpgrade();

private:
    // Whether parameter 3 names a believer rank row whose skill row exists.
    [[nodiscard]] bool NextRankExists() const;
};

class 信仰翻倍 : public BaseSkill {
    WK_SKILL(信仰翻倍)

public:
    void Deal(float& value) override { value += static_cast<float>(ParamInt(1)); }
    using BaseSkill::Deal;
};

}  // namespace game::skill
