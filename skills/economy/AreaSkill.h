#pragma once
// What the building, economy and adventure skills share: the roles of the
// owner's side within the skill's range, kept by a test; the tag and name
// tests; the markers they read on the side's wall, on the player's wall or on
// the owner; and the tips they show (coin numbers with the badge refreshed,
// coins that fly to the silver counter and pay on landing, worn durability).
//
// Wearing a role down goes through its durability bar: nothing is lost while
// the role holds a usable 老油条, and a role worn to 0 or less leaves the board
// at the next redraw of its bar unless it holds 清理壕沟.
#include <functional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

class AreaSkill : public BaseSkill {
public:
    // The roles of the owner's side within GetRange(), in the role manager's order.
    [[nodiscard]] std::vector<platform::Ref<Hero>> InRange();
    // targets = the roles in range for which `keep` holds, in order; true when any is left.
    bool KeepTargets(const std::function<bool(Hero&)>& keep);
    // Calls `fn` on every target that still exists (dead or alive).
    void ForTargets(const std::function<void(Hero&)>& fn);

    // Whether the role's tags hold `word` among their values.
    [[nodiscard]] static bool Tagged(const Hero& hero, const std::string& word);
    // Whether the role's record has this display name (`string_name`), or this id.
    [[nodiscard]] static bool Named(const Hero& hero, const std::string& name);
    [[nodiscard]] static bool HasId(const Hero& hero, const std::string& id);
    // The owner is of the player's camp.
    [[nodiscard]] bool OwnerIsBlue() const;

    // The skill of class T that a controller answers with Get<T>, on the owner's side's wall (the
    // player's wall for a Blue owner, the enemy boss otherwise), on the player's wall, on the owner.
    template <class T>
    T* OnSideWall() const {
        return Find<T>(SideWall());
    }
    template <class T>
    static T* OnPlayerWall() {
        return Find<T>(PlayerWallOfBattle());
    }
    template <class T>
    T* OnOwner() const {
        return Find<T>(role.Get());
    }

    // A number tip over the role: "+n" (n < 0 in red); nothing for 0.
    static void NumberTip(Hero& hero, int n, TipType type);
    // A coin tip of n over the role, then its value badge shows its current coin.
    static void CoinTip(Hero& hero, int n);
    // A coin tip of n whose coin flies to the silver counter and pays n silver when it lands.
    static void PayTip(Hero& hero, int n);
    // The text tip of a skill's display name over the role.
    static void NameTip(Hero& hero, const BaseSkill& skill);
    // Wears the role's durability down by k (see above).
    static void WearDown(Hero& hero, int k);
    // Shows wear of k: a durability tip of -k, then the bar is redrawn (a worn-out role leaves).
    static void ShowWear(Hero& hero, int k);

protected:
    [[nodiscard]] Hero* SideWall() const;
    [[nodiscard]] static Hero* PlayerWallOfBattle();

private:
    template <class T>
    static T* Find(Hero* hero) {
        SkillController* skills = ControllerOf(hero);
        return skills ? skills->Get<T>() : nullptr;
    }
    [[nodiscard]] static SkillController* ControllerOf(Hero* hero);
};

}  // namespace game::skill
