#pragma once
// The shop of the bottom bar and its offers.
//
// The shop shows a row of role offers rolled by rarity from the battle's role
// pool, the coins, the refresh price and the lock. Buying an offer adds the
// card to the battle and rolls the row again for free; a refresh rolls it
// again for coins (or a free refresh of the wall's artifact); a locked row
// survives into the next wave.
//
// Contents
//   ShopItem - one offer
//   ShopView - the panel
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/view/Pointer.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace platform

namespace game {

class ShopView;

class ShopItem : public BaseUi, public platform::IPointerHandler {
    WK_CLASS_NAME(ShopItem)

public:
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> image;
    // The price label.
    platform::Ref<platform::Text> text;
    // The buy button.
    platform::Ref<platform::Button> button;
    // The lock mark, shown while the shop is locked.
    platform::Ref<platform::GameObject> lock;
    // The offered role record (a shared record of the role pool).
    data::RoleRecord _data;
    // The shop the offer belongs to.
    platform::Ref<ShopView> shop;

    // Picture, rarity background and name of `_data`; a click on the buy button buys the offer.
    void Show();
    // Writes the price label and returns the price.
    int Refresh();
    // Pays (or uses a free purchase), adds the card to the battle and rolls the row again.
    // False, with the tip "银币不足", when the coins do not cover the price. A price is taken once per roll:
    // false, silently, for an offer already bought, and while the last purchase is still being placed on
    // the board (what the second tap of a double tap would reach: an offer of the new roll never seen).
    bool Buy();
    void SetLock(bool locked);
    // A tap on the offer outside its buy button opens the role detail panel for the offered record.
    void OnPointerClick(const platform::PointerEvent& e) override;

    // An offer under `parent` at `position`, fields wired.
    static ShopItem* Build(platform::Transform* parent, platform::Vec2 position);

private:
    bool _bought = false;
};

class ShopView : public BaseUi {
    WK_CLASS_NAME(ShopView)

public:
    platform::Ref<platform::Text> goldText;
    // The refresh price.
    platform::Ref<platform::Text> flushText;
    // Parent of the offers.
    platform::Ref<platform::GameObject> content;
    platform::Ref<platform::GameObject> buttonObj;
    platform::Ref<platform::Button> flushButton;
    // The lock toggle.
    platform::Ref<platform::Toggle> toggle;
    // Number of offers of a roll.
    int 显示个数 = 3;
    // Base refresh price.
    int 刷新价格 = 5;
    // Refresh multiplier.
    int _flushNum = 1;
    // The offers of the current roll.
    std::vector<platform::Ref<ShopItem>> items;

    // 刷新价格 = 5, buttonObj shown, the lock toggle and the refresh button wired.
    void Start() override;

    // A new roll: the lock switches off (the roll unlocks the row), `num` > 0 sets the multiplier,
    // the offers are replaced.
    void Init(int num);
    // The roll itself (nothing without a current wave).
    void SetEnable(bool unLock);
    // The refresh button: a free refresh, or the refresh price in coins ("银币不足" when short).
    bool OnFlush();
    // Lock marks, the refresh price label and every offer's price.
    void Refresh();
    // The lock toggle changed.
    void OnLock(bool locked);
    [[nodiscard]] bool IsLocked() const;
    // What a refresh costs now (with the wall's surcharge).
    [[nodiscard]] int FlushPrice() const;
    // Writes the coins into the shop's coin label.
    void ShowGold(int coin);

    // Whether a unique hero of this display name is among the battle's cards or its dead.
    [[nodiscard]] static bool GetHero(const std::string& name);

    // The panel under `parent` (inactive), fields wired.
    static ShopView* Build(platform::Transform* parent);

    // A purchase was made; until its role stands on the board, Placing() holds.
    void OnBought() { _placing = true; }
    // Whether the last purchase's role is still walking onto the board.
    [[nodiscard]] bool Placing();

private:
    void DestroyItems();
    bool _placing = false;
};

}  // namespace game
