/*
 * Passes requests on to the battle scene when one is registered. Without it the two refreshes do
 * nothing, while an entry point is still found by picking a random view below a named holder.
 */
#include "roles/states/SceneLink.h"

#include <vector>

#include "board/CellView.h"
#include "frame/GameRandom.h"
#include "platform/Object.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"

namespace game::SceneLink {

namespace {

template <class T>
T* RandomOf(const std::vector<T*>& items) {
    // An empty list has no index to draw, so it has to be caught before Range is asked.
    if (items.empty()) return nullptr;
    return items[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(items.size())))];
}

CellView* RandomViewUnder(const char* holderName) {
    platform::GameObject* holder = platform::GameObject::Find(holderName);
    if (!holder) return nullptr;
    std::vector<CellView*> views;
    holder->GetComponentsInChildren(views, true);
    return RandomOf(views);
}

}  // namespace

CellView* TakeEntryPoint(const Hero& hero) {
    if (IRoleScene* scene = RoleLinks::scene.Get())
        if (CellView* chosen = scene->TakeEntryPoint(hero)) return chosen;
    // Also reached when there is a scene but it has no entry point to give.
    return RandomViewUnder(hero.camp == Camp::Red ? "EnemyPos" : "MapPos");
}

void ShowEnemyTotal() {
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowEnemyTotal();
}

void ShowWallHp() {
    if (IRoleScene* scene = RoleLinks::scene.Get()) scene->ShowWallHp();
}

}  // namespace game::SceneLink
