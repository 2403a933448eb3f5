/*
 * Centres the grid on the origin: with 4 columns, x runs from -1.5 to 1.5.
 */
#include "board/HexCoords.h"

namespace game {

platform::Vec3 HexCoords::GetHexVisualCoords(Vector2Int point, Vector2Int mapSize) {
    return {static_cast<float>(point.x) - static_cast<float>(mapSize.x - 1) * 0.5f,
            static_cast<float>(point.y) - static_cast<float>(mapSize.y - 1) * 0.5f, 0.0f};
}

}  // namespace game
