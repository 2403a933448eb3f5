/*
 * Bounces flying knocked-out roles off a trigger box. Entering looks up the role's Death state,
 * turns its flight with Reflect and marks it as inside; leaving clears the mark. The mark is kept
 * on the Death state and not on the box, so all boxes share it.
 */
#include "ui/battle/display/WallBox.h"

#include <cmath>

#include "state/RoleStateController.h"
#include "roles/Hero.h"
#include "roles/states/Death.h"

namespace game {

namespace {

// The role a collider belongs to (on its object or on the object of its body).
Hero* RoleOf(platform::Collider2D& collider) {
    if (Hero* hero = collider.GetComponent<Hero>()) return hero;
    return collider.gameObject().GetComponentInParent<Hero>();
}

// The role's current state when it is knocked out.
Death* DeathOf(Hero* hero) {
    if (!hero || hero->IsDestroying()) return nullptr;
    const RoleStateController* machine = hero->controller.Get();
    return machine ? dynamic_cast<Death*>(machine->curState.Get()) : nullptr;
}

}  // namespace

platform::Vec3 WallBox::Reflect(platform::Vec3 dir, platform::Vec3 boxScale) {
    // Width is tested first, so a box above 1 both ways counts as horizontal. Direction (3, -2)
    // becomes (3, 2) off a wide box and (-3, -2) off a tall one; a box above 1 in neither sends it
    // upward, again (3, 2).
    if (boxScale.x > 1) dir.y = -dir.y;
    else if (boxScale.y > 1) dir.x = -dir.x;
    else dir.y = std::fabs(dir.y);
    return dir;
}

void WallBox::OnTriggerEnter2D(platform::Collider2D& other) {
    Death* death = DeathOf(RoleOf(other));
    if (!death || death->isEnter) return;
    // This cancels the increment at the end, which is what makes a bounce off this box free.
    if (gameObject().name == WallSide) death->outCountTimer -= 1;
    death->InitOut(Reflect(death->outDir, transform().localScale), 0);
    death->isEnter = true;
    death->outCountTimer += 1;
}

void WallBox::OnTriggerExit2D(platform::Collider2D& other) {
    if (Death* death = DeathOf(RoleOf(other))) death->isEnter = false;
}

WallBox* WallBox::Build(platform::Transform* parent, const char* name, platform::Vec3 at, platform::Vec3 scale) {
    auto* object = platform::GameObject::Create(name, parent);
    object->transform().SetPosition(at);
    object->transform().localScale = scale;
    auto* box = object->AddComponent<platform::BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = true;
    return object->AddComponent<WallBox>();
}

}  // namespace game
