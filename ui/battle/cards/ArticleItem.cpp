/*
 * Shows an artifact as one wide row of a list, for reading and nothing else. Build makes the row
 * and wires its fields, and Init then fills it from a skill record. Build leaves the button
 * visible and Init hides it, so the two calls belong together.
 */
#include "ui/battle/cards/ArticleItem.h"

#include "battle/Scene.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

void ArticleItem::Init(const data::SkillRecord& d) {
    _data = d;
    // Hidden before the record is checked, so an entry without data shows no button either.
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(false);
    if (!d) return;
    if (platform::Image* back = rareImage.Get()) {
        const Scene* scene = Scene::GetMe();
        const int index = d->int_rare - 1;
        // Rarity 1 takes the first picture. A rarity outside the list leaves the sprite as it was.
        if (scene && index >= 0 && index < static_cast<int>(scene->rareBacks.size()))
            back->sprite = scene->rareBacks[static_cast<size_t>(index)];
    }
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + d->path_image;
    if (platform::Text* name = nameText.Get()) name->text = d->string_name;
    if (platform::Text* body = desText.Get()) body->text = data::DataMgr::GetTransText(d->string_des2);
}

ArticleItem* ArticleItem::Build(platform::Transform* parent, platform::Vec2 position) {
    GameObject* object = MakeRect(parent, "ArticleItem", {680, 110}, position);
    platform::Transform* t = &object->transform();
    platform::Image* back = MakeImage(t, "Rare", {680, 110}, {0, 0}, platform::Color::White());
    platform::Image* picture = MakeImage(t, "Image", {90, 90}, {-285, 0}, platform::Color::White());
    // Both texts start at x -220 (40 minus half of 520), 20 clear of the picture's right edge at
    // -240.
    platform::Text* name = MakeText(t, "Name", "", {520, 34}, {40, 30}, 26, UiPalette::Title(),
                                    platform::HAlign::Left);
    platform::Text* body = MakeText(t, "Des", "", {520, 60}, {40, -15}, 20, UiPalette::Body(),
                                    platform::HAlign::Left);
    platform::Button* use = MakeButton(t, "Button", "", {100, 44}, {280, 0});
    auto* item = object->AddComponent<ArticleItem>();
    item->rareImage = back;
    item->image = picture;
    item->nameText = name;
    item->desText = body;
    item->button = use;
    return item;
}

}  // namespace game
