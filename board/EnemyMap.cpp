/*
 * Finds enemy cells by point and switches on those a wave uses. The children are gathered once
 * into a lookup, while SetMap walks them afresh on each call and rebuilds the list of cells in
 * use. SetMap and GetCellView run Init first, so both work even before Start.
 */
#include "board/EnemyMap.h"

#include <algorithm>
#include <unordered_set>

#include "board/CellView.h"

namespace game {

void EnemyMap::Awake() { instance = platform::Ref<EnemyMap>(this); }

void EnemyMap::Start() { Init(); }

std::vector<platform::Ref<CellView>> EnemyMap::Children() const {
    std::vector<platform::Ref<CellView>> out;
    for (const auto& child : gameObject().children())
        if (auto* view = child->GetComponent<CellView>()) out.emplace_back(view);
    return out;
}

void EnemyMap::Init() {
    if (_collected) return;
    _collected = true;
    instance = platform::Ref<EnemyMap>(this);
    for (const auto& ref : Children())
        if (CellView* view = ref.Get()) cellsView.try_emplace(view->point, ref);
}

void EnemyMap::SetMap(const std::vector<Vector2Int>& map) {
    Init();
    maps.clear();
    const std::unordered_set<Vector2Int> inUse(map.begin(), map.end());
    for (const auto& ref : Children()) {
        CellView* view = ref.Get();
        if (!view) continue;
        const bool used = inUse.contains(view->point);
        // A further child on a used point is shown as well, but the first one stays listed, which
        // matches the choice made in cellsView.
        if (used && !maps.contains(view->point)) maps.insert_or_assign(view->point, ref);
        view->gameObject().SetActive(used);
    }
}

CellView* EnemyMap::GetCellView(Vector2Int key) {
    Init();
    auto it = cellsView.find(key);
    return it == cellsView.end() ? nullptr : it->second.Get();
}

CellView* EnemyMap::FindCellView(Vector2Int key) {
    EnemyMap* map = instance.Get();
    return map ? map->GetCellView(key) : nullptr;
}

}  // namespace game
