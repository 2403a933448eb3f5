#pragma once
// The artifact offer of the bottom bar.
//
// After a boss wave (and whenever a wave names an artifact roll) the bar can
// show a row of artifact cards drawn by rarity from the catalog's artifacts
// and from the artifacts the battle's roles bring. The player reads a card by
// tapping it and takes one with its button. Three of the wall's artifacts
// steer the offer: 更多神器 lowers the rarities drawn and lets the player take
// again, 免费神器 grants free re-rolls and 神器刷新 makes paid re-rolls
// available; without either of the last two the re-roll button is hidden.
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/OpenPanels.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

namespace skill {
class BaseSkill;
}

class ArtifactItem;

class ArtifactView : public Panel<BaseUi> {
    WK_CLASS_NAME(ArtifactView)

public:
    // The battle's silver coins; its parent is a button opening the description "des_4".
    platform::Ref<platform::Text> goldText;
    // The re-roll price, or "免费".
    platform::Ref<platform::Text> flushText;
    // Holder of the offer's cards.
    platform::Ref<platform::GameObject> content;
    // Name and description of the selected card.
    platform::Ref<platform::Text> desName;
    platform::Ref<platform::Text> des;
    // Re-roll price multiplier (1 at every wave).
    int _flushNum = 1;
    // The re-roll button's object, and the button.
    platform::Ref<platform::GameObject> buttonObj;
    platform::Ref<platform::Button> flushButton;
    // Cards in an offer.
    int 显示个数 = 3;
    // Silver coins per re-roll.
    int 刷新价格 = 10;
    // The first card of the current offer.
    platform::Ref<ArtifactItem> _curData;
    // The cards of the current offer.
    std::vector<platform::Ref<ArtifactItem>> items;

    // Wires the re-roll button and the coin label's description button.
    void Start() override;
    // The layout is refreshed on the next frame whenever the panel shows.
    void OnEnable() override;
    // Switches the coin label's size fitter off or on, so its layout is recomputed continuously.
    bool Loop_01() override;

    // `num` > 0 sets the multiplier; the cards go and a new offer is built.
    void Init(int num);
    // Builds the offer of the current wave (nothing without a wave or its artifact roll).
    void SetEnable();
    // Shows the re-roll button (a free re-roll left, or 神器刷新 on the wall) and its price.
    void Refresh();
    // The re-roll button: a free re-roll, or the price in coins ("银币不足" when short, offer kept).
    bool OnFlush();
    // The re-roll price now.
    [[nodiscard]] int FlushPrice() const { return _flushNum * 刷新价格; }
    // The cards of the current offer that still exist, in order.
    [[nodiscard]] std::vector<ArtifactItem*> Items() const;
    // Destroys every card of the offer.
    void ClearItems();
    // Writes the coins into the panel's coin label.
    void ShowGold(int coin);
    // Refreshes the panel's layout on the next frame (when shown).
    void ReShowNextFrame();

    // Whether the player's wall carries a skill of class `key` (a child object of its skill holder).
    [[nodiscard]] static bool GetHero(const std::string& key);
    // A usable skill of class `type` on the player's wall (it exists and may act), or null.
    [[nodiscard]] static skill::BaseSkill* WallSkill(const std::string& type);
    // The artifact pools of the current battle, by rarity, in table order (see SetEnable).
    [[nodiscard]] static data::OrderedMap<int, std::vector<data::SkillRecord>> Pools();

    // The panel under `parent` (inactive), fields wired.
    static ArtifactView* Build(platform::Transform* parent);
};

}  // namespace game
