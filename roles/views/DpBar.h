#pragma once
// A hero's durability bar, for roles that wear out; a role whose durability is
// used up dies at the next redraw and its card leaves the deck.
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class Hero;

class DpBar : public platform::Component {
    WK_CLASS_NAME(DpBar)

public:
    platform::Ref<Hero> role;
    // The fill (its x scale).
    platform::Ref<platform::GameObject> durabilityBar;
    // The bar's holder (frame and fill).
    platform::Ref<platform::GameObject> bar;
    // Durability used up: the hero dies at the next ShowBar().
    bool isDead = false;

    // Redraws the bar; a role without durability shows neither bar.
    void ShowBar();
    // Wears the role's durability by `value` (not while it holds a usable 老油条; 清理壕沟 keeps it alive).
    void DropHp(int value);
    // Shows or hides the fill with its frame.
    void ShowOrHide(bool flag);
    [[nodiscard]] bool IsShown() const;
};

}  // namespace game
