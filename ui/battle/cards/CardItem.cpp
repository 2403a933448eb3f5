/*
 * Builds, fills and removes one entry of the battle's card list. Build makes the widgets and
 * stores references to them, Start hooks up the attack and coin explanations, and Init writes a
 * record into the widgets and rewires the price and remove buttons. The remove button and Remove
 * both end in Drop, which destroys the entry and brings the owning list up to date. Build does not
 * set `group`; while it is empty, Drop still destroys the entry but tells no list.
 */
#include "ui/battle/cards/CardItem.h"

#include <string>

#include "battle/Scene.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/cards/CardGroupView.h"
#include "ui/battle/cards/CardRemoval.h"
#include "ui/battle/display/RoleSkillState.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

namespace {

// The button a label sits in, when it sits in one.
platform::Button* HolderButton(const platform::Ref<platform::Text>& label) {
    // Only the direct parent is looked at, so a label has to stay an immediate child of its
    // button; otherwise the result is null and the callers skip the wiring.
    const platform::Text* t = label.Get();
    platform::Transform* parent = t ? t->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<platform::Button>() : nullptr;
}

// The listener keeps the pointer `id` itself, so the text must outlive it, as the literals passed
// here do.
void OpensDescription(platform::Button* holder, const platform::WeakLife& life, const char* id) {
    if (holder) holder->onClick.AddListener(life, [id] { TipView::CreateTagDes(id); });
}

}  // namespace

platform::Color CardItem::ValueColor(int value, int table) {
    if (value > table) return platform::Color::Rgb(0x00FF00);
    if (value < table) return platform::Color::Rgb(0xFF0000);
    return platform::Color::White();
}

void CardItem::Start() {
    BaseUi::Start();
    // Added here and not in Init, so that filling an entry again does not stack a second listener
    // on these two buttons.
    OpensDescription(HolderButton(attText), Life(), "des_2");
    OpensDescription(HolderButton(coinText), Life(), "des_1");
}

void CardItem::Init(const data::RoleRecord& d) {
    _data = d;
    // An empty record is still stored, but the widgets and listeners stay as they were.
    if (!d) return;
    if (platform::Image* back = rareImage.Get()) {
        const Scene* scene = Scene::GetMe();
        // Rarities count from 1 and the backgrounds from 0, so rarity 1 takes rareBacks[0]. A
        // rarity outside the list leaves the sprite unchanged.
        const int index = d->int_rare - 1;
        if (scene && index >= 0 && index < static_cast<int>(scene->rareBacks.size()))
            back->sprite = scene->rareBacks[static_cast<size_t>(index)];
    }
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + d->path_image;
    if (platform::Text* name = nameText.Get()) name->text = d->string_name;
    if (platform::Text* att = attText.Get()) {
        att->text = std::to_string(d->GetAttackNoBuff());
        att->color = ValueColor(d->GetAttackNoBuff(), d->int_att);
    }
    if (platform::Text* coin = coinText.Get()) {
        coin->text = std::to_string(d->GetCoinNoBuff());
        coin->color = ValueColor(d->GetCoinNoBuff(), d->int_coin);
    }
    if (platform::Text* state = stateText.Get()) {
        // A card without a role on the board gives null, and the line is then emptied so that
        // nothing from an earlier fill lingers.
        const Hero* hero = RoleSkillState::BoardRoleOf(d);
        state->text = hero ? RoleSkillState::Badges(*hero) : std::string();
    }
    if (platform::Button* price = HolderButton(text)) {
        // Clearing first lets Init run again on the same entry; without it one tap would open the
        // explanation twice.
        price->onClick.RemoveAllListeners();
        OpensDescription(price, Life(), "des_14");
    }
    Refresh();
    if (platform::Button* remove = button.Get()) {
        remove->onClick.RemoveAllListeners();
        remove->onClick.AddListener(Life(), [this] {
            // The confirm may come after the entry has gone, so the callback checks a reference
            // instead of relying on `this`.
            platform::Ref<CardItem> self(this);
            AskRemoveCard(_data, [self] {
                if (CardItem* item = self.Get()) item->Drop();
            });
        });
    }
}

void CardItem::Refresh() {
    if (platform::Text* label = text.Get()) label->text = RemovalLabel(_data);
}

// Charges at once, without the question the button may ask. The entry is dropped only when the
// card was really removed.
bool CardItem::Remove() {
    if (!_data || !RemoveCardForFee(_data)) return false;
    Drop();
    return true;
}

void CardItem::Drop() {
    GameObject::Destroy(&gameObject());
    if (CardGroupView* list = group.Get()) {
        list->OnRemoved(this);
        // Spending the last free removal turns the other entries' labels from free into prices, so
        // the whole list is refreshed.
        list->Refresh();
    }
}

void CardItem::OnPointerClick(const platform::PointerEvent&) {
    if (IRoleDetail* detail = BottomView::roleDetail.Get(); detail && _data) detail->OpenCard(_data);
}

CardItem* CardItem::Build(platform::Transform* parent, platform::Vec2 position) {
    GameObject* object = MakeRect(parent, "CardItem", {160, 240}, position);
    platform::Transform* t = &object->transform();
    platform::Image* back = MakeImage(t, "Rare", {160, 240}, {0, 0}, platform::Color::White());
    platform::Image* picture = MakeImage(t, "Image", {90, 90}, {0, 40}, platform::Color::White());
    platform::Text* name = MakeText(t, "Name", "", {150, 30}, {0, 103}, 22);
    platform::Text* state = MakeText(t, "State", "", {156, 24}, {0, -18}, 15);

    // Each value sits in a button that explains it.
    auto labelButton = [&](const std::string& key, platform::Vec2 at, platform::Color face) {
        platform::Button* holder = MakeButton(t, key, "", {70, 34}, at, face);
        // The stored reference is the text, not the button; HolderButton later climbs from it to
        // the button.
        platform::Text* label = FirstText(holder->gameObject());
        label->fontSize = 22;
        label->color = platform::Color::White();
        return label;
    };
    platform::Text* att = labelButton("Att", {-38, -48}, UiPalette::PanelEdge());
    platform::Text* coin = labelButton("Coin", {38, -48}, UiPalette::PanelEdge());
    platform::Text* price = labelButton("Price", {-38, -92}, UiPalette::ButtonAlt());
    platform::Button* remove = MakeButton(t, "Remove", "移除", {70, 34}, {38, -92});
    if (platform::Text* removeLabel = FirstText(remove->gameObject())) removeLabel->fontSize = 22;

    auto* item = object->AddComponent<CardItem>();
    item->rareImage = back;
    item->image = picture;
    item->nameText = name;
    item->attText = att;
    item->coinText = coin;
    item->stateText = state;
    item->text = price;
    item->button = remove;
    return item;
}

}  // namespace game
