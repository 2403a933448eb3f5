#pragma once
// Blows that reach further than their target.
//   溅射  splash: each shot also hits every role of the target's side within parameter 1 cells of it (more
//         with the wall's 溅射增加), and reloads for parameter 2 rounds (fewer with 快速装填). The extra
//         hits are taken at once and shown when the main shot lands.
//   穿透  pierce: each shot also hits the role standing right behind its target; that hit seems to fly
//         on through the target.
// Both use the attack's step after the shot and its landing action; on one role the later-created wins.
#include <map>

#include "roles/bullets/BulletData.h"
#include "skills/combat/AttackPlug.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 溅射 : public AttackPlug {
    WK_SKILL(溅射)

public:
    void Init() override;
    // At the main shot's landing: the name (and 快速装填's), then every splash hit struck at once.
    void Show() override;

    // The splash hits of the last shot, by role.
    std::map<const Hero*, BulletRecord> _bullets;

private:
    void AfterShot();
};

class 穿透 : public AttackPlug {
    WK_SKILL(穿透)

public:
    void Init() override;
    // At the main shot's landing: the pierce hit flies on from the target to the role behind.
    void Show() override;

    // The role behind the main target, and its prepared hit.
    platform::Ref<Hero> _target;
    BulletRecord _bullet;

private:
    void AfterShot();
};

}  // namespace game::skill
