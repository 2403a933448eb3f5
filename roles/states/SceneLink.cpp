#include "roles/states/SceneLink.h"

#include <vector>

#include "battle/Scene.h"
#include "board/CellView.h"
#include "frame/GameRandom.h"
#include "platform/Object.h"
#include "roles/Hero.h"
#include "roles/RoleHooks.h"

namespace game::SceneLink {

namespace {

template <class T>
T* RandomOf(const std::vector<T*>& items) {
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
    if (Scene* scene = Scene::GetMe(); scene && !scene->IsDestroying()) {
        std::vector<platform::Ref<CellView>>& points = scene->GetCellMap(&hero);
        std::erase_if(points, [](const platform::Ref<CellView>& v) { return !v; });
        if (!points.empty()) {
            const auto index = static_cast<size_t>(GameRandom::Range(0, static_cast<int>(points.size())));
            CellView* chosen = points[index].Get();
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
            return chosen;
        }
    }
    return RandomViewUnder(hero.camp == Camp::Red ? "EnemyPos" : "MapPos");
}

void ShowEnemyTotal() {
    if (Scene* scene = Scene::GetMe(); scene && !scene->IsDestroying()) scene->ShowHp2();
}

void ShowWallHp() {
    if (Scene* scene = Scene::GetMe(); scene && !scene->IsDestroying()) {
        scene->ShowHp();
        return;
    }
    if (RoleHooks::battle.showHp) RoleHooks::battle.showHp();
}

}  // namespace game::SceneLink
