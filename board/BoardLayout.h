#pragma once
// Where the battle's two boards are: the one description of the board's
// geometry, read from the asset "Scenes/Fight" (a JSON text), and the builder
// that makes the board objects of a scene from it.
//
// The player's board object ("MapBg") carries the MapController with its
// cells; the enemy board object ("EnemyBg") carries the EnemyMap with one cell
// view child per enemy cell; "MapPos" and "EnemyPos" hold the cell views where
// heroes of each side enter and leave the board.
#include <string>
#include <string_view>
#include <vector>

#include "data/GridPoint.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
class Transform;
class Camera;
}  // namespace platform

namespace game {

class MapController;
class EnemyMap;

struct BoardLayout {
    // The player's board: size in cells, and the board object's world position and uniform scale.
    int mMapSizeX = 15;
    int mMapSizeY = 13;
    platform::Vec3 mapPosition{0, -2.8f, 0};
    float mapScale = 1.2f;
    // The enemy board object's world position and scale; its cells (empty: the whole rectangle of the
    // player's board size). Cells sit at the same local positions as on the player's board.
    platform::Vec3 enemyPosition{0, 4.6f, 0};
    float enemyScale = 1.2f;
    std::vector<Vector2Int> enemyCells;
    // Entry points of each side, in the coordinates of that side's board.
    std::vector<Vector2Int> mapPos{{4, 2}, {7, 2}, {10, 2}};
    std::vector<Vector2Int> enemyPos{{4, 10}, {7, 10}, {10, 10}};
    // The camera's fit: half the view's least width and height, in world units.
    float cameraMinWidth = 5.4f;
    float cameraMinHeight = 10.0f;

    // Largest accepted board side and list length: a layout beyond these is refused.
    static constexpr int MaxSide = 64;
    static constexpr size_t MaxList = 4096;
    // The asset path of the battle's layout.
    static constexpr const char* AssetPath = "Scenes/Fight";

    // The layout of the asset; the defaults above (with a logged error) when it is missing or malformed.
    static BoardLayout Load(const std::string& path = AssetPath);
    // Reads a layout text; keys it leaves out keep their defaults. False (and `error` set) when the text
    // is not a valid layout; `out` is then unchanged.
    static bool Parse(std::string_view text, BoardLayout& out, std::string& error);
    // The enemy board's cells: `enemyCells`, or every point of the rectangle.
    [[nodiscard]] std::vector<Vector2Int> EnemyCells() const;
};

// The board objects of a scene, as built from a layout.
struct BoardObjects {
    platform::Ref<MapController> map;
    platform::Ref<EnemyMap> enemyMap;
    platform::Ref<platform::GameObject> mapPos;
    platform::Ref<platform::GameObject> enemyPos;
};

// Builds both boards and the entry points under `parent` (null: the scene's top level), and fits `camera`
// when one is given. The cells exist when this returns.
BoardObjects BuildBoards(const BoardLayout& layout, platform::Transform* parent, platform::Camera* camera);

}  // namespace game
