#pragma once
// One floating tip over a hero: a number or a text, with an icon for its kind;
// a coin tip may send a coin flying into the bottom bar's gold counter.
#include <functional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "kit/framework/TipView.h"

namespace game {

// A component among a tip's children whose animation event runs `func` (the coin flight starts there).
class OnGetCoinMoveEvent : public platform::Component {
    WK_CLASS_NAME(OnGetCoinMoveEvent)

public:
    // The animation event's name.
    static constexpr const char* EventName = "coin";
    std::function<void()> func;

    // Listens to the animator of this object.
    void Start() override;
    // The event: runs func once.
    void OnEvent();
    // No flight waiting.
    void OnReuse() override;
};

class RoleTipView : public TipView {
    WK_CLASS_NAME(RoleTipView)

public:
    // A tip's box, in interface units: its number, its icon and the "out" picture fit in it.
    static constexpr float Width = 220;
    static constexpr float Height = 60;

    platform::Ref<OnGetCoinMoveEvent> ui;
    // Coin pictures by size 0..5.
    std::vector<std::string> coinSprites;
    std::string attackSprite;
    std::string coinSprite;
    std::string durableSprite;
    std::string upgradeSprite;
    std::string bloodSprite;

    void Awake() override;
    // A tip used again from the battle's pool: its parts found again, and what Init and the animation
    // changed put back as BuildTemplate made it.
    void OnReuse() override;
    // The base set-up, then the icon of the tip's kind and, for CoinPop, the coin flight on the event.
    void Init(const TipData& data, float start);
    // Sends a coin of the tip's size from the tip to the gold counter; _callback runs when it lands.
    void CoinMove();

    [[nodiscard]] int index() const { return _index; }
    // The coin size of an amount: above 242 -> 5, 80 -> 4, 26 -> 3, 8 -> 2, 2 -> 1, otherwise 0.
    [[nodiscard]] static int CoinIndex(int amount);

    // Builds the tip templates "Prefabs/Ui/add" (pop-up 0) and "Prefabs/Ui/add1" (pop-up 1).
    static platform::GameObject* BuildTemplate(platform::Transform* parent, bool popUp);

private:
    int _index = 0;
    std::function<void()> _callback;
};

}  // namespace game
