/*
 * Turns a JSON layout text into range-checked values and builds the battle's board objects from
 * them. Load fetches the text and passes it to Parse, which runs the small readers over a working
 * copy and hands it back once all of them have succeeded. BuildBoards then creates the two boards
 * and their entry points. Both sides place their cells with the player's board size, so equal grid
 * points get equal local positions on either board.
 */
#include "board/BoardLayout.h"

#include <nlohmann/json.hpp>

#include "board/CameraResizer.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/HexCoords.h"
#include "board/MapController.h"
#include "platform/Assets.h"
#include "platform/JsonDepth.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/view/Camera.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The readers share one contract: a missing key is a success that leaves `out` as it was, and a
// bad value returns false with `error` naming the key. `out` is written after the checks have
// passed.
bool ReadNumber(const Json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // The comma expression assigns the message first and then returns false.
    if (!v.is_number()) return error = std::string(key) + ": not a number", false;
    const double d = v.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The limits themselves are excluded.
    if (!(d > -1e6 && d < 1e6)) return error = std::string(key) + ": out of range", false;
    out = static_cast<float>(d);
    return true;
}

bool ReadSide(const Json& j, const char* key, int& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // A value written as 15.0 is a floating-point number in JSON and is refused here, although it
    // is whole.
    if (!v.is_number_integer()) return error = std::string(key) + ": not an integer", false;
    // Read wide and compared before narrowing, so a number too large for int cannot wrap into the
    // accepted range.
    const auto n = v.get<long long>();
    if (n < 1 || n > BoardLayout::MaxSide) return error = std::string(key) + ": not between 1 and 64", false;
    out = static_cast<int>(n);
    return true;
}

// Accepts two or three numbers. With two, z becomes 0 instead of keeping the value `out` had.
bool ReadPosition(const Json& j, const char* key, platform::Vec3& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return error = std::string(key) + ": not [x, y]", false;
    float xyz[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return error = std::string(key) + ": not [x, y]", false;
        const double d = v[i].get<double>();
        if (!(d > -1e6 && d < 1e6)) return error = std::string(key) + ": out of range", false;
        xyz[i] = static_cast<float>(d);
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// A list replaces the previous one as a whole; nothing is merged. An empty list is valid: for the
// entry points it means none, and for the enemy cells it selects the full rectangle in EnemyCells.
bool ReadPoints(const Json& j, const char* key, std::vector<Vector2Int>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_array() || v.size() > BoardLayout::MaxList) return error = std::string(key) + ": not a list", false;
    // Collected apart from `out`, so a bad point late in the list leaves the earlier list intact.
    std::vector<Vector2Int> points;
    points.reserve(v.size());
    for (const Json& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
            return error = std::string(key) + ": a point is not [x, y]", false;
        const auto x = p[0].get<long long>(), y = p[1].get<long long>();
        // The limit is the fixed -64 to 64, both ends included, not the size of this layout's
        // board; a point such as (-1, 3) passes.
        if (x < -BoardLayout::MaxSide || x > BoardLayout::MaxSide || y < -BoardLayout::MaxSide ||
            y > BoardLayout::MaxSide)
            return error = std::string(key) + ": a point is off the board", false;
        points.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    out = std::move(points);
    return true;
}

// A section that is absent or not an object reads as one without keys, so its values keep their
// defaults. The result refers into `root` or to the static empty object, so `root` must outlive
// it.
const Json& Section(const Json& root, const char* key) {
    static const Json empty = Json::object();
    auto it = root.find(key);
    return it != root.end() && it->is_object() ? *it : empty;
}

}  // namespace

bool BoardLayout::Parse(std::string_view text, BoardLayout& out, std::string& error) {
    Json root = platform::ParseJsonBoundedOrDiscarded<Json>(text);
    if (root.is_discarded() || !root.is_object()) return error = "not a JSON object", false;
    // Starting from the caller's values is what lets omitted keys keep them, and working on a copy
    // leaves `out` untouched on failure.
    BoardLayout l = out;
    const Json& board = Section(root, "board");
    const Json& enemy = Section(root, "enemyBoard");
    const Json& camera = Section(root, "camera");
    // The chain stops at the first failing reader, so `error` describes the first bad value in
    // this order.
    if (!ReadSide(board, "mMapSizeX", l.mMapSizeX, error) || !ReadSide(board, "mMapSizeY", l.mMapSizeY, error) ||
        !ReadPosition(board, "position", l.mapPosition, error) || !ReadNumber(board, "scale", l.mapScale, error) ||
        !ReadPosition(enemy, "position", l.enemyPosition, error) ||
        !ReadNumber(enemy, "scale", l.enemyScale, error) || !ReadPoints(enemy, "cells", l.enemyCells, error) ||
        !ReadPoints(root, "MapPos", l.mapPos, error) || !ReadPoints(root, "EnemyPos", l.enemyPos, error) ||
        !ReadNumber(camera, "mMinWidth", l.cameraMinWidth, error) ||
        !ReadNumber(camera, "mMinHeight", l.cameraMinHeight, error))
        return false;
    out = std::move(l);
    return true;
}

BoardLayout BoardLayout::Load(const std::string& path) {
    BoardLayout layout;
    const auto text = platform::Assets::ReadText(path);
    if (!text) {
        platform::Log::Error("board layout missing: " + path);
        return layout;
    }
    std::string error;
    // A failed Parse has not touched `layout`, so the defaults are what is returned below.
    if (!Parse(*text, layout, error)) platform::Log::Error("board layout " + path + ": " + error);
    return layout;
}

std::vector<Vector2Int> BoardLayout::EnemyCells() const {
    if (!enemyCells.empty()) return enemyCells;
    std::vector<Vector2Int> all;
    all.reserve(static_cast<size_t>(mMapSizeX) * static_cast<size_t>(mMapSizeY));
    // Goes row by row: a 15 by 13 board gives 195 points, from (0, 0) through (14, 0) to (14, 12).
    for (int y = 0; y < mMapSizeY; ++y)
        for (int x = 0; x < mMapSizeX; ++x) all.emplace_back(x, y);
    return all;
}

namespace {

// A cell view child of `holder` at a point, placed as on a board of `size`.
CellView* AddCell(platform::Transform& holder, Vector2Int point, Vector2Int size) {
    platform::GameObject* object = platform::Prefabs::Instantiate(CellView::TemplatePath, &holder);
    if (!object) return nullptr;
    auto* view = object->GetComponent<CellView>();
    if (!view) return nullptr;
    view->point = point;
    object->name = "Cell" + std::to_string(point.x) + "_" + std::to_string(point.y);
    object->transform().localPosition = HexCoords::GetHexVisualCoords(point, size);
    // Called for unshaded cells too, because this call also records the cell's normal look.
    view->SetSelect(HexCoords::IsSelectCell(point));
    return view;
}

// Entry points: cell views without a picture, in an object placed like the board they lead onto
// (a sibling of the board, so the enemy board's children stay its own cells).
platform::GameObject* AddEntries(const char* name, platform::Transform* parent, platform::Vec3 position, float scale,
                                 const std::vector<Vector2Int>& points, Vector2Int size) {
    auto* holder = platform::GameObject::Create(name, parent);
    holder->transform().localPosition = position;
    holder->transform().localScale = {scale, scale, 1};
    for (Vector2Int p : points) {
        auto* object = platform::GameObject::Create("Pos" + std::to_string(p.x) + "_" + std::to_string(p.y),
                                                    &holder->transform());
        object->transform().localPosition = HexCoords::GetHexVisualCoords(p, size);
        // The object gets no sprite renderer, so the view's picture methods have nothing to act on
        // and do nothing.
        object->AddComponent<CellView>()->point = p;
    }
    return holder;
}

}  // namespace

BoardObjects BuildBoards(const BoardLayout& layout, platform::Transform* parent, platform::Camera* camera) {
    // Has to come before the enemy cells are added, since AddCell instantiates the template
    // registered here.
    RegisterCellTemplate();
    BoardObjects out;
    const Vector2Int size{layout.mMapSizeX, layout.mMapSizeY};

    auto* mapObject = platform::GameObject::Create("MapBg", parent);
    mapObject->transform().localPosition = layout.mapPosition;
    mapObject->transform().localScale = {layout.mapScale, layout.mapScale, 1};
    auto* map = mapObject->AddComponent<MapController>();
    // The size is set before Init so that the controller has it when it initialises.
    map->mMapSizeX = layout.mMapSizeX;
    map->mMapSizeY = layout.mMapSizeY;
    map->Init();
    out.map = map;
    out.mapPos = AddEntries("MapPos", parent, layout.mapPosition, layout.mapScale, layout.mapPos, size);

    auto* enemyObject = platform::GameObject::Create("EnemyBg", parent);
    enemyObject->transform().localPosition = layout.enemyPosition;
    enemyObject->transform().localScale = {layout.enemyScale, layout.enemyScale, 1};
    auto* enemyMap = enemyObject->AddComponent<EnemyMap>();
    // The cells are made children before Init runs. They use the player's board size even when the
    // layout lists its own enemy cells.
    for (Vector2Int p : layout.EnemyCells()) AddCell(enemyObject->transform(), p, size);
    enemyMap->Init();
    out.enemyMap = enemyMap;
    out.enemyPos = AddEntries("EnemyPos", parent, layout.enemyPosition, layout.enemyScale, layout.enemyPos, size);

    if (camera) {
        auto* resizer = camera->gameObject().AddComponent<CameraResizer>();
        resizer->mMainCamera = camera;
        resizer->mMinWidth = layout.cameraMinWidth;
        resizer->mMinHeight = layout.cameraMinHeight;
        // Fits the view at once, without waiting for the resizer's first Update.
        camera->orthographicSize = resizer->SizeFor(camera->aspect(), camera->orthographicSize);
    }
    return out;
}

}  // namespace game
