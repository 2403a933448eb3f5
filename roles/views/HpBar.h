#pragma once
// A hero's HP bar: its attack (its life) with the shield (health) on top.
//
// Two fills over a frame, each the horizontal scale 0..1 of its object. The
// bar also reports deaths: a hit that left a hero marked dead with no attack
// kills it when the hit is shown.
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class Hero;

class HpBar : public platform::Component {
    WK_CLASS_NAME(HpBar)

public:
    platform::Ref<Hero> role;
    // The fills: attack up to curAtt / total, attack and shield up to (curAtt + curHp) / total.
    platform::Ref<platform::GameObject> attackBar;
    platform::Ref<platform::GameObject> healthBar;
    // The bar's holder (frame and fills); hidden and shown as a whole, scaled by the role's size.
    platform::Ref<platform::GameObject> bar;

    // Redraws the bar for an attack, a maximum attack and a shield.
    void ShowBar(int curAtt, int maxAtt, int curHp);
    // Shows a hit of `value`, lets a fatal hit kill the hero, refreshes the scene's totals and redraws.
    void DropHp(int value, int curAtt, int maxAtt, int curHp);
    // Shows or hides both fills with their frame.
    void ShowOrHide(bool flag);
    [[nodiscard]] bool IsShown() const;

    // The uniform scale of the bar for the size of attack + shield (0.9 to 1.25).
    [[nodiscard]] static float SizeScale(int attackAndHealth);
    // The horizontal fill of a fill object (its x scale).
    [[nodiscard]] static float Fill(const platform::GameObject* fill);
};

}  // namespace game
