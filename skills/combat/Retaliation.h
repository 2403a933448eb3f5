#pragma once
// Answers to the roles that hit the owner (asked by the hit pipeline when the
// owner, or for a player role the player's wall, is hit).
//   反伤     thorns: each attacker takes parameter 1 damage (more with the wall's 反伤强化), at most once
//            until the answers are shown; the owner's wall has parameter 2 more maximum attack while the
//            owner holds it. On the player's wall only the first player role with thorns answers.
//   无限反击  endless counterattack: the same, with the owner's full attack damage and no wall bonus.
//   反击     counterattack: the owner hits back with its full attack damage; answered twice before the
//            display, both hits count, the earlier is struck at once and the later one flies.
// Answers are taken at once and fly from the owner when the attacker's shot lands.
#include <map>

#include "roles/bullets/BulletData.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// Answers every attacker once between two displays.
class AnswerEachAttacker : public BaseSkill {
public:
    // Forgets the answers of the last round.
    void AttackStart() override;
    // Answers `hero` unless it is gone, dead or answered already; the incoming damage is left as it is.
    bool DealDamage(int& damage, Hero* hero) override;
    // The name over the owner, then each answer flies to its attacker.
    void Show() override;
    // Answers not shown yet are struck at once: their blows were taken and may have felled their attackers,
    // which fall only when the blow lands.
    void Delete() override;

    // The answers prepared since the last display, by attacker.
    std::map<const Hero*, BulletRecord> _bullets;

protected:
    // The answer to `attacker`, taken at once.
    virtual BulletRecord Answer(Hero& owner, Hero& attacker) = 0;
};

class 反伤 : public AnswerEachAttacker {
    WK_SKILL(反伤)

public:
    // The wall's bonus: intValue = parameter 2 more maximum attack.
    void Init() override;
    // The wall loses the bonus again.
    void Delete() override;

protected:
    BulletRecord Answer(Hero& owner, Hero& attacker) override;

private:
    bool _wallRaised = false;
};

class 无限反击 : public AnswerEachAttacker {
    WK_SKILL(无限反击)

protected:
    BulletRecord Answer(Hero& owner, Hero& attacker) override;
};

class 反击 : public BaseSkill {
    WK_SKILL(反击)

public:
    void AttackStart() override;
    // Hits `hero` back at once unless it is gone or dead.
    bool DealDamage(int& damage, Hero* hero) override;
    // The name over the owner and the last answer flies.
    void Show() override;

    platform::Ref<Hero> _target;
    BulletRecord _bullet;
};

}  // namespace game::skill
