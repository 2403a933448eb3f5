/*
 * Fills a row of card tiles from a group's slot-to-role map and passes the level-up mark upwards.
 * Init walks the map, gets each slot's tile from Card, and sets its look from the player's
 * progress with that card. The mark goes from the card to the list's parent and on to
 * DeckView::showDeckMarker. Tiles are kept between calls, so Init has to show, hide and mark them
 * afresh.
 */
#include "ui/menu/deck/RoleListItemView.h"

#include "data/profile/CardProgress.h"
#include "data/records/CardTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/result/CardView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/deck/DeckView.h"

namespace game {

using platform::GameObject;

namespace {
constexpr float kCardStep = 132;
constexpr const char* kFocus = "Focus";

// The focus mark of an object: its child "Focus".
GameObject* FocusOf(GameObject& object) {
    platform::Transform* mark = object.transform().Find(kFocus);
    return mark ? &mark->gameObject() : nullptr;
}

void Gray(CardView& card, bool gray) {
    if (platform::Image* face = card.rareImage.Get()) face->gray = gray;
    if (platform::Image* picture = card.image.Get()) picture->gray = gray;
}
}  // namespace

CardView* RoleListItemView::Card(int slot) {
    platform::Transform& self = gameObject().transform();
    // Tiles are made in order up to the wanted one, so that child index slot - 1 is the slot's
    // tile. Asking an empty list for slot 3 makes three, at x -264, -132 and 0; slot 3 is the
    // centre. A slot below 1 must not be passed.
    while (static_cast<int>(self.childCount()) < slot) {
        const int index = static_cast<int>(self.childCount());
        CardView* card = CardView::Build(&self, "Card", {kCardStep * (static_cast<float>(index) - 2.0f), 0});
        // The mark of a card that can level up.
        MakeImage(&card->transform(), kFocus, {22, 22}, {52, 72}, platform::Color::Rgb(0xE5483B))
            ->gameObject()
            .SetActive(false);
    }
    return self.GetChild(slot - 1)->gameObject().GetComponent<CardView>();
}

void RoleListItemView::Init(const data::ListData& data, const std::string& material) {
    GameObject* parent = gameObject().parentObject();
    GameObject* groupFocus = parent ? FocusOf(*parent) : nullptr;
    // The group's mark is put out first and lit again at the end, so it cannot remain from an
    // earlier fill.
    SetShown(groupFocus, false);
    const data::GameData* profile = data::CurrentProfile();
    bool anyFocus = false;
    int shown = 0;
    if (data.map_role)
        for (const auto& [slot, roleId] : *data.map_role) {
            if (slot < 1) continue;
            CardView* card = Card(slot);
            if (!card) continue;
            card->gameObject().SetActive(true);
            card->Init(roleId, 0);
            card->ShowNew(false);
            if (platform::Button* b = card->button.Get()) b->interactable = true;
            // Without a profile a default progress stands in.
            const auto progress = profile ? data::CardProgress::Of(*profile, roleId) : data::CardProgress{};
            // Locked cards look grey (the material); CardView already shows "0/0", "未解锁" and an empty bar.
            const bool focus = progress.CanLevelUp();
            // The material's name serves only as a switch here: an empty one leaves locked cards
            // in colour.
            Gray(*card, !progress.Unlocked() && !material.empty());
            SetShown(FocusOf(card->gameObject()), focus);
            anyFocus = anyFocus || focus;
            shown = std::max(shown, slot);
        }
    // Tiles of slots the group does not fill stay hidden.
    platform::Transform& self = gameObject().transform();
    // The highest slot filled is also the index of the first tile to hide: after slots 1 to 3,
    // hiding starts at child 3, the fourth tile.
    for (int i = shown; i < static_cast<int>(self.childCount()); ++i) self.GetChild(i)->gameObject().SetActive(false);
    if (anyFocus) {
        SetShown(groupFocus, true);
        if (DeckView::showDeckMarker) DeckView::showDeckMarker(true);
    }
}

RoleListItemView* RoleListItemView::Build(platform::Transform* parent, platform::Vec2 position) {
    GameObject* root = MakeRect(parent, "roleList", {680, 190}, position);
    return root->AddComponent<RoleListItemView>();
}

}  // namespace game
