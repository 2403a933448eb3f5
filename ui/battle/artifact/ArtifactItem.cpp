/*
 * Fills one card of an artifact offer from a skill record and handles the two ways it is touched:
 * a tap selects it through SetSelect, and its button runs Take. Both reach the offer panel through
 * `view`, which the panel sets on each card it deals, and both do nothing while `_data` is empty.
 * Take also ends the card's life, either by having the panel deal again or by clearing the offer.
 */
#include "ui/battle/artifact/ArtifactItem.h"

#include "battle/Scene.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skills/framework/BaseSkill.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/artifact/ArtifactView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

namespace {

// The entry of a list of pictures by rarity (index = rarity - 1), or "" outside it.
std::string ByRarity(const std::vector<std::string>& list, int rare) {
    const int index = rare - 1;
    // Rarity 1 reads entry 0; rarity 0 gives index -1 and so an empty path instead of a read
    // outside the list.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

}  // namespace

void ArtifactItem::Init(const data::SkillRecord& d) {
    _data = d;
    if (!d) return;
    if (platform::Image* back = rareImage.Get()) {
        const Scene* scene = Scene::GetMe();
        if (scene) back->sprite = ByRarity(scene->rareBacks, d->int_rare);
    }
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + d->path_image;
    if (platform::Text* name = nameText.Get()) name->text = d->string_name;
    if (platform::Image* frame = select.Get()) frame->sprite = ByRarity(images, d->int_rare);
    if (platform::Button* take = button.Get()) {
        // Init may run again on the same card, so old listeners go first; otherwise one press
        // would run Take twice.
        take->onClick.RemoveAllListeners();
        take->onClick.AddListener(Life(), [this] { Take(); });
    }
}

void ArtifactItem::SetSelect() {
    if (!_data) return;
    ArtifactView* panel = view.Get();
    if (panel) {
        if (platform::Text* name = panel->desName.Get()) name->text = _data->string_name;
        if (platform::Text* body = panel->des.Get()) body->text = data::DataMgr::GetTransText(_data->string_des2);
        panel->ReShowNextFrame();
        for (ArtifactItem* other : panel->Items())
            if (platform::Image* frame = other->select.Get()) frame->gameObject().SetActive(false);
    }
    // This comes after the loop, which also switches off this card's own frame.
    if (platform::Image* frame = select.Get()) frame->gameObject().SetActive(true);
}

void ArtifactItem::OnPointerClick(const platform::PointerEvent&) { SetSelect(); }

void ArtifactItem::Take() {
    if (!_data) return;
    // The panel's Init and ClearItems destroy this card, so the rest of the method works on local
    // copies and not on its fields.
    const data::SkillRecord taken = _data;
    const platform::Ref<ArtifactView> panel = view;
    data::DataMgr::AddTreasure(taken);
    // The wall is searched after AddTreasure, so the count is read from the wall as this take left
    // it.
    if (skill::BaseSkill* more = ArtifactView::WallSkill("更多神器"); more && more->intValue > 0) {
        --more->intValue;
        if (ArtifactView* v = panel.Get()) v->Init(-1);  // the player chooses again
        return;
    }
    // The offer is spent: its other cards go with the one taken, so reopening the panel offers nothing.
    if (ArtifactView* v = panel.Get()) v->ClearItems();
    else GameObject::Destroy(&gameObject());
    if (BottomView* bar = BottomView::GetMe()) bar->OnShop();
}

ArtifactItem* ArtifactItem::Build(platform::Transform* parent, platform::Vec2 position) {
    GameObject* object = MakeRect(parent, "ArtifactItem", {200, 260}, position);
    platform::Transform* t = &object->transform();
    // The frame is 216 by 276 against a card of 200 by 260, so it reaches 8 beyond each edge.
    platform::Image* frame = MakeImage(t, "Select", {216, 276}, {0, 0}, UiPalette::Title());
    platform::Image* back = MakeImage(t, "Rare", {200, 260}, {0, 0}, platform::Color::White());
    platform::Image* picture = MakeImage(t, "Image", {120, 120}, {0, 45}, platform::Color::White());
    platform::Text* name = MakeText(t, "Name", "", {190, 32}, {0, -40}, 24);
    platform::Button* take = MakeButton(t, "Take", "选择", {130, 48}, {0, -95});
    auto* item = object->AddComponent<ArtifactItem>();
    item->select = frame;
    item->rareImage = back;
    item->image = picture;
    item->nameText = name;
    item->button = take;
    item->images = {"Images/Ui/Select1", "Images/Ui/Select2", "Images/Ui/Select3", "Images/Ui/Select4",
                    "Images/Ui/Select5"};
    frame->gameObject().SetActive(false);
    return item;
}

}  // namespace game
