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
// Markers of the factions, read by the believers', vampires', school's and hunters' skills:
//   教化强化   (enlightenment, enhanced) on a wall: 教化 gives parameter 1 more devotion;
//   神圣强化   (holiness, enhanced) on a wall: 神圣之力 gives parameter 1 more attack;
//   吸血强化   (drain, enhanced) on a wall: every 吸血 also steals attack or coin from its prey;
//   血液强化   (blood, enhanced) on a wall: 血液操纵 takes parameter 1 more attack from each enemy;
//   课程强化   (course, enhanced) on a wall: 第一课 and 最后一课 teach parameter 1 more;
//   专业猎手   (professional hunter) on a role: its attack counts parameter 1 times in the hunters' and
//              vampires' strength comparisons, and 狩猎2 takes two durability per prey;
//   猎血强化   (blood hunt, enhanced) on a wall: a hunter of 狩猎2 takes over the strength of prey it kills;
//   圈养强化   (penning, enhanced) on a wall: 圈养 pays parameter 1 more coin per animal;
//   三人行强化 (walking three, enhanced) on a wall: 三人行 catches its owner up to the best companion.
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

class 教化强化 : public BaseSkill {
    WK_SKILL(教化强化)
};

class 神圣强化 : public BaseSkill {
    WK_SKILL(神圣强化)
};

class 吸血强化 : public BaseSkill {
    WK_SKILL(吸血强化)
};

class 血液强化 : public BaseSkill {
    WK_SKILL(血液强化)
};

class 课程强化 : public BaseSkill {
    WK_SKILL(课程强化)
};

class 专业猎手 : public BaseSkill {
    WK_SKILL(专业猎手)
};

class 猎血强化 : public BaseSkill {
    WK_SKILL(猎血强化)
};

class 圈养强化 : public BaseSkill {
    WK_SKILL(圈养强化)
};

class 三人行强化 : public BaseSkill {
    WK_SKILL(三人行强化)
};

}  // namespace game::skill
