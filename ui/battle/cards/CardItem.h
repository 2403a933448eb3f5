#pragma once
// One card of the battle in the card list.
//
// It shows the card's rarity background, picture, name, attack and coin
// (green above the table value, red below), the removal price and the remove
// button; for a card whose role stands on the board, one short line of what the
// role holds beyond its card (first-strike uses, unique skills waiting, granted
// skills). A tap on the entry outside its buttons opens the role detail panel.
#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/view/Pointer.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Button;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class CardGroupView;

class CardItem : public BaseUi, public platform::IPointerHandler {
    WK_CLASS_NAME(CardItem)

public:
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> attText;
    platform::Ref<platform::Text> coinText;
    // The line of the role's first strikes, waiting unique skills and granted skills.
    platform::Ref<platform::Text> stateText;
    // The removal price label.
    platform::Ref<platform::Text> text;
    // The remove button.
    platform::Ref<platform::Button> button;
    // The card's role record.
    data::RoleRecord _data;
    // The list the entry belongs to.
    platform::Ref<CardGroupView> group;

    // Wires the description buttons of the attack, coin and price labels.
    void Start() override;
    // Fills the entry with `d`; the remove button removes the card (a paid removal asks first).
    void Init(const data::RoleRecord& d);
    // The removal price label.
    void Refresh();
    // Removes the card (a free removal, or its price in coins); the entry goes with it.
    // False, with the tip "银币不足", when the coins do not cover the price.
    bool Remove();
    // The card is gone: the entry goes and the list shows what is left.
    void Drop();
    // A tap outside the buttons opens the role detail panel.
    void OnPointerClick(const platform::PointerEvent& e) override;

    // The colour of a value against its table value: green above, red below, white when equal.
    [[nodiscard]] static platform::Color ValueColor(int value, int table);

    // An entry under `parent` at `position`, fields wired.
    static CardItem* Build(platform::Transform* parent, platform::Vec2 position);
};

}  // namespace game
