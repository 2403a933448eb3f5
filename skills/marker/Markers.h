#pragma once
// Markers: skills that act only by being held. Other code finds them on a role
// or on a wall and reads their parameters.
//   毕业      (graduation) on an upgrading role: its next form is a random role of rarity parameter 1
//             (without the tag of parameter 2, with the tag of parameter 3) instead of its fixed next form;
//   毕业强化  (graduation, enhanced) with 毕业: the rarity of parameter 1 instead;
//   无限升级  (endless upgrade) on an upgrading role: the new form keeps the old attack bonus plus
//             parameter 1 and the old coin plus parameter 2;
//   升级强化  (upgrade, enhanced) with 无限升级: parameter 1 and 2 more again;
//   补位      (fill-in) on a wall: each round start fills its side's free cells with roles tagged "train";
//   优质矿    (quality ore) on the player's wall: every 宝石 pays with parameter 1 more chance;
//   怒火叠加  (rage stacking): nothing reads it yet; the class exists so that rows naming it are made.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 毕业 : public BaseSkill {
    WK_SKILL(毕业)
};

class 毕业强化 : public BaseSkill {
    WK_SKILL(毕业强化)
};

class 无限升级 : public BaseSkill {
    WK_SKILL(无限升级)
};

class 升级强化 : public BaseSkill {
    WK_SKILL(升级强化)
};

class 补位 : public BaseSkill {
    WK_SKILL(补位)
};

class 优质矿 : public BaseSkill {
    WK_SKILL(优质矿)
};

class 怒火叠加 : public BaseSkill {
    WK_SKILL(怒火叠加)
};

}  // namespace game::skill
