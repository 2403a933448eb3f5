#pragma once
// The player's board on screen: one cell view per grid point of the board's
// rectangle, made from the cell template and shaded as a checkerboard, and
// the lookup of a cell view by point.
//
// The controller of the running scene is `instance`. The cells are built once
// (Init, or at Start when nobody called it) and live as long as the scene:
// they are only re-dressed and shown or hidden.
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Map.h"
#include "data/GridPoint.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class CellView;

class MapController : public platform::Component {
    WK_CLASS_NAME(MapController)

public:
    // The cell template, copied once per grid point.
    std::string prefab = "Prefabs/Game/Cell";
    // Board size in columns and rows.
    int mMapSizeX = 0;
    int mMapSizeY = 0;
    // The grid model.
    Map _map{0, 0};
    // Every cell view of the player's board, by point.
    std::unordered_map<Vector2Int, platform::Ref<CellView>> cellsView;
    // The controller of the running scene.
    static inline platform::Ref<MapController> instance;

    void Awake() override;
    void Start() override;
    // Builds the cells for the current size (once; later calls do nothing).
    void Init();
    // The cell view at a point; null for a negative x (no cell) or a point without a view.
    [[nodiscard]] CellView* GetCellView(Vector2Int key) const;
    // The cell views in the model's order (rows from 0, columns from 0).
    [[nodiscard]] const std::vector<platform::Ref<CellView>>& CellsInOrder() const { return _ordered; }
    // Dresses the board for a map level: cells of that level in their normal look, other cells of the
    // whole board (level 5) in the line look, every other cell hidden.
    void ShowLevel(int level);

    // The view of a cell of the running scene's board, or null (no board, no such cell).
    [[nodiscard]] static CellView* FindCellView(Vector2Int key);

private:
    std::vector<platform::Ref<CellView>> _ordered;
    bool _built = false;
};

}  // namespace game
