/*
 * Builds the player's board once from the grid model and keeps the views both by point, for
 * lookup, and in model order, for walks. Init fills the two together, so they refer to the same
 * views; GetCellView and ShowLevel find nothing until it has run. It reads mMapSizeX and mMapSizeY
 * at that moment, so they must be set beforehand.
 */
#include "board/MapController.h"

#include "board/BoardShapes.h"
#include "board/CellView.h"
#include "board/HexCoords.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace game {

void MapController::Awake() { instance = platform::Ref<MapController>(this); }

void MapController::Start() { Init(); }

void MapController::Init() {
    if (_built) return;
    // Set before building, so a build that stops early on a bad template is not tried again by
    // Start.
    _built = true;
    instance = platform::Ref<MapController>(this);
    cellsView.clear();
    _ordered.clear();
    _map = Map(mMapSizeX, mMapSizeY);
    const Vector2Int size = _map.GetMapSize();
    for (const auto& [point, cell] : _map.GetCells()) {
        platform::GameObject* object = platform::Prefabs::Instantiate(prefab, &transform());
        if (!object) return;  // no template: logged by the template store
        object->transform().localPosition = HexCoords::GetHexVisualCoords(point, size);
        object->transform().localEulerAngles = {};
        auto* view = object->GetComponent<CellView>();
        if (!view) {
            platform::Log::Error("MapController: the cell template has no CellView: " + prefab);
            platform::GameObject::Destroy(object);
            return;
        }
        view->point = point;
        object->name = "Cell" + std::to_string(point.x) + "_" + std::to_string(point.y);
        cellsView.insert_or_assign(point, platform::Ref<CellView>(view));
        _ordered.emplace_back(view);
    }
    // Both early returns above leave without this shading pass, while the cells made so far stay
    // registered.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (CellView* view = GetCellView({x, y})) view->SetSelect(HexCoords::IsSelectCell({x, y}));
}

CellView* MapController::GetCellView(Vector2Int key) const {
    if (key.x < 0) return nullptr;
    auto it = cellsView.find(key);
    return it == cellsView.end() ? nullptr : it->second.Get();
}

void MapController::ShowLevel(int level) {
    for (const auto& ref : _ordered) {
        CellView* view = ref.Get();
        if (!view) continue;
        // The level's own cells are tested first: one that also belongs to the whole board must
        // get the normal look, not the line look.
        if (BoardShapes::Contains(level, view->point)) {
            view->ShowOrHide(true);
            view->SetSprite(true);
        } else if (BoardShapes::Contains(BoardShapes::WholeBoardLevel, view->point)) {
            view->ShowOrHide(true);
            view->SetSprite(false);
        } else {
            view->ShowOrHide(false);
        }
    }
}

CellView* MapController::FindCellView(Vector2Int key) {
    MapController* map = instance.Get();
    return map ? map->GetCellView(key) : nullptr;
}

}  // namespace game
