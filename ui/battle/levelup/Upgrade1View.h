#pragma once
// The board level-up view ("Prefabs/Ui/Upgrade 1"): the current board level beside the next one before the
// player pays for it - the price, the level numbers, the wall's coin production, the card places, the
// wall's health and the shop's chance of each rarity.
//
// While the view is open the battle is blocked (the bottom bar and the board's roles ignore taps, the tick
// lists stop); destroying the view releases it. Confirming asks the bottom bar to raise the board (which
// refuses with "银币不足" when the coins are short) and closes the view either way.
#include <array>

#include "frame/ClassName.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "kit/framework/OpenPanels.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

class BackClick;

class Upgrade1View : public Panel<platform::Component> {
    WK_CLASS_NAME(Upgrade1View)

public:
    using Label = platform::Ref<platform::Text>;

    // Confirms the level-up.
    platform::Ref<platform::Button> button;
    // The price of the current level.
    Label goldText;
    // Suffix 1: the current level; suffix 2: the next level.
    Label levelText1, levelText2;
    Label coinText1, coinText2;
    Label cardText1, cardText2;
    Label hpText1, hpText2;
    // The shop's chance of rarities 1 to 5 at the current level and at the next one.
    Label card11, card12, card13, card14, card15;
    Label card21, card22, card23, card24, card25;

    // The colour a falling (or unchanged) chance of the next level is drawn in.
    static constexpr platform::Color kNotRising = platform::Color::White();

    // Finds the parts and wires the confirm and the description buttons.
    void Awake() override;
    // Blocks the battle and fills the labels from the board levels L and L + 1 of the player's side.
    void Init();
    // Raises the board through the bottom bar, then closes the view.
    void OnButton();
    // Releases the battle (while the game manager exists).
    void OnDestroy() override;

    // The chance labels of the current (column 1) or the next level (column 2), rarity 1 first.
    [[nodiscard]] std::array<platform::Text*, 5> Chances(int column) const;

    // Builds the template under `parent` (registered as "Prefabs/Ui/Upgrade 1").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    static platform::Coroutine Appear(platform::Ref<Upgrade1View> self);
    platform::Ref<BackClick> _close;
};

}  // namespace game
