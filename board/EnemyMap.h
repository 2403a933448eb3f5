#pragma once
// The enemy board on screen. Its child objects are the board's cell views,
// each with its point set when the scene is built; `maps` holds the cells in
// use for the current wave, and enemy placement takes cells out of it.
#include <unordered_map>
#include <vector>

#include "data/GridPoint.h"
#include "data/OrderedMap.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class CellView;

class EnemyMap : public platform::Component {
    WK_CLASS_NAME(EnemyMap)

public:
    // Every child cell view by point (the first child with a point wins).
    std::unordered_map<Vector2Int, platform::Ref<CellView>> cellsView;
    // The enemy cells in use for the current wave, in child order.
    data::OrderedMap<Vector2Int, platform::Ref<CellView>> maps;
    // The enemy board of the running scene.
    static inline platform::Ref<EnemyMap> instance;

    void Awake() override;
    void Start() override;
    // Gathers the child cell views (once; the scene calls it after adding the children).
    void Init();
    // Marks the cells of `map` in use: they are shown and listed in `maps`; every other child is hidden.
    void SetMap(const std::vector<Vector2Int>& map);
    // The child cell view at a point, or null.
    [[nodiscard]] CellView* GetCellView(Vector2Int key);

    // The view of a cell of the running scene's enemy board, or null.
    [[nodiscard]] static CellView* FindCellView(Vector2Int key);

private:
    // The child cell views in child order.
    std::vector<platform::Ref<CellView>> Children() const;
    bool _collected = false;
};

}  // namespace game
