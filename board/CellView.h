#pragma once
// One cell of a board on screen: its grid point, its picture and its three looks.
//
// The normal look (`used`) is fixed once, by SetSelect, when the board is
// built: the checkerboard's "select" picture or the template's own. The
// `line` look marks a cell of the whole board that is not (yet) part of the
// player's board.
#include <string>

#include "data/GridPoint.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace platform

namespace game {

class CellView : public platform::Component {
    WK_CLASS_NAME(CellView)

public:
    // The asset path of the cell template and its pictures.
    static constexpr const char* TemplatePath = "Prefabs/Game/Cell";
    static constexpr const char* NormalSprite = "Images/Board/Cell";
    static constexpr const char* SelectSprite = "Images/Board/CellSelect";
    static constexpr const char* LineSprite = "Images/Board/CellLine";

    // The cell's grid point.
    Vector2Int point;
    // Taken from the cell's object at creation.
    platform::Ref<platform::BoxCollider2D> _collider2D;
    platform::Ref<platform::SpriteRenderer> _renderer;
    // The checkerboard's shading picture.
    std::string select = SelectSprite;
    // The look of a cell of the whole board outside the player's current board.
    std::string line = LineSprite;
    // The cell's normal look; set by SetSelect.
    std::string used;

    void Awake() override;
    // With flag, shows the `select` picture; in both cases the picture now shown becomes `used`.
    void SetSelect(bool flag);
    // Shows `used` when isUsed, `line` otherwise.
    void SetSprite(bool isUsed);
    // Makes the cell's picture (its object) active or inactive.
    void ShowOrHide(bool flag);
    // The picture now shown (empty without a renderer).
    [[nodiscard]] std::string CurrentSprite() const;

private:
    platform::SpriteRenderer* Renderer();
};

// Registers the cell template "Prefabs/Game/Cell" and the generated cell pictures (idempotent).
void RegisterCellTemplate();

}  // namespace game
