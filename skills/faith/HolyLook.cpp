/*
 * Draws the sun behind a believer's coin label and the rays of a punishment. Both entry points
 * first register the picture makers and the rays' template, so no separate set-up call is needed.
 * PutSunUnder reuses or creates a background object beside the label, while StrikeWithRays places
 * a short-lived effect and passes the prepared hit's numbers to the health bar.
 */
#include "skills/faith/HolyLook.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/TransformTweens.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"

namespace game::skill::HolyLook {

namespace holy_look_detail {

using platform::Color;
using platform::GameObject;
using platform::PictureRecipe;

// A red-gold sun: a hexagon, unlike the round coins.
std::optional<PictureRecipe> SunRecipe(const std::string&) {
    PictureRecipe p;
    p.shape = PictureRecipe::Shape::Hexagon;
    p.size = {64, 64};
    p.fill = Color::Rgb(0xFF7A30, 230);
    p.border = Color::Rgb(0xFFE45C);
    p.borderWidth = 6;
    return p;
}

// A pale golden beam.
std::optional<PictureRecipe> RaysRecipe(const std::string&) {
    PictureRecipe p;
    p.shape = PictureRecipe::Shape::Rect;
    p.size = {40, 128};
    p.fill = Color::Rgb(0xFFF3A0, 170);
    p.border = Color::Rgb(0xFFFFFF, 200);
    p.borderWidth = 2;
    return p;
}

// The rays: a beam standing on the point it is placed at, growing up out of it.
GameObject* BuildRays(platform::Transform* parent) {
    auto* object = GameObject::Create("Rays", parent);
    auto* sprite = object->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = RaysPicture;
    sprite->size = {0.45f, 1.3f};
    // The pivot is at the middle of the bottom edge, so stretching the height moves the top alone
    // and the foot stays on its point.
    sprite->pivot = {0.5f, 0.0f};
    sprite->sortingOrder = 310;
    // Starts at a fifth of its height and grows to full in a quarter of a second. Without a
    // running engine there is no tween, and the beam keeps this starting height.
    object->transform().localScale = {1, 0.2f, 1};
    if (platform::Engine::Instance()) platform::DoScale(object->transform(), {1, 1, 1}, 0.25f);
    return object;
}

// The makers of both pictures and the rays' template (registering again replaces them).
void Register() {
    platform::Assets::RegisterPictureMaker(SunBackground, SunRecipe);
    platform::Assets::RegisterPictureMaker(RaysPicture, RaysRecipe);
    if (!platform::Prefabs::Has(RaysEffect)) platform::Prefabs::Register(RaysEffect, BuildRays);
}

}  // namespace holy_look_detail

void PutSunUnder(Hero& hero) {
    platform::WorldText* label = hero.coinText.Get();
    // The sun belongs to the label's parent, as a sibling of the text; a role without a label or
    // holder is left as it is.
    platform::Transform* holder = label ? label->transform().parent() : nullptr;
    if (!holder) return;
    holy_look_detail::Register();
    platform::Transform* bg = holder->Find("bg");
    // An existing background is kept and merely given the sun picture, so repeated calls don't
    // pile up objects.
    if (!bg) {
        auto* object = platform::GameObject::Create("bg", holder);
        object->transform().SetAsFirstSibling();
        object->AddComponent<platform::SpriteRenderer>()->size = {0.34f, 0.34f};
        bg = &object->transform();
    }
    if (auto* back = bg->gameObject().GetComponent<platform::SpriteRenderer>()) {
        back->sprite = SunBackground;
        // Under the label's text (the role keeps the two together when it moves).
        back->sortingOrder = label->sortingOrder - 1;
    }
}

void StrikeWithRays(Hero& target, const BulletData& shot) {
    holy_look_detail::Register();
    RoleViewController* views = RoleViews::Attach(target);
    // The rays hang from the role's view object when there is one, and from the role itself
    // otherwise.
    platform::Transform* parent = views ? &views->transform() : &target.transform();
    const platform::GameObject* shadow = target.shadow.Get();
    // The shadow marks where the role stands; without one, the role's own position serves.
    const platform::Vec3 at = shadow ? shadow->transform().position() : target.transform().position();
    if (platform::GameObject* rays = platform::Prefabs::Instantiate(RaysEffect, at, parent))
        platform::GameObject::Destroy(rays, 1.0f);
    // A hit without damage still shows its rays but leaves the health bar alone.
    if (shot.int_damage <= 0) return;
    // The bar takes the attack and health recorded in the shot, not the target's present values.
    if (HpBar* bar = target.hpBar.Get()) bar->DropHp(shot.int_damage, shot.curAttack, shot.maxAttack, shot.curHealth);
}

}  // namespace game::skill::HolyLook
