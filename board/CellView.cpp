/*
 * Switches a board cell between its pictures by writing sprite paths into the renderer on its
 * object. RegisterCellTemplate supplies the generated pictures and the prefab that carries the
 * renderer, collider and view. SetSelect has to run once before SetSprite(true), because it fills
 * in the normal look that SetSprite later restores. Without a renderer, the picture methods do
 * nothing.
 */
#include "board/CellView.h"

#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/view/SpriteRenderer.h"

namespace game {

void CellView::Awake() {
    _collider2D = GetComponent<platform::BoxCollider2D>();
    _renderer = GetComponent<platform::SpriteRenderer>();
}

platform::SpriteRenderer* CellView::Renderer() {
    // A cell view added before its renderer finds it on first use.
    if (!_renderer) _renderer = GetComponent<platform::SpriteRenderer>();
    return _renderer.Get();
}

void CellView::SetSelect(bool flag) {
    platform::SpriteRenderer* r = Renderer();
    if (!r) return;
    if (flag) r->sprite = select;
    // Records whatever is on screen, so this must run while the cell shows its normal look; after
    // SetSprite(false) it would store the outline as normal.
    used = r->sprite;
}

void CellView::SetSprite(bool isUsed) {
    if (platform::SpriteRenderer* r = Renderer()) r->sprite = isUsed ? used : line;
}

void CellView::ShowOrHide(bool flag) {
    if (platform::SpriteRenderer* r = Renderer()) r->gameObject().SetActive(flag);
}

std::string CellView::CurrentSprite() const {
    // Being const, this uses the stored reference and does not search for a renderer as Renderer()
    // does.
    const platform::SpriteRenderer* r = _renderer.Get();
    return r ? r->sprite : std::string();
}

namespace {

platform::PictureRecipe CellPicture(uint32_t fill, uint32_t border, float borderWidth) {
    platform::PictureRecipe p;
    p.shape = platform::PictureRecipe::Shape::RoundRect;
    p.size = {96, 96};
    p.fill = platform::Color::Rgb(fill);
    p.border = platform::Color::Rgb(border);
    p.borderWidth = borderWidth;
    return p;
}

}  // namespace

void RegisterCellTemplate() {
    using platform::Assets;
    // Grass in two shades for the checkerboard, and a pale outline for land not yet opened.
    Assets::RegisterPictureMaker(CellView::NormalSprite, [](const std::string&) {
        return std::optional(CellPicture(0x6E9F4A, 0x4F7A33, 3));
    });
    Assets::RegisterPictureMaker(CellView::SelectSprite, [](const std::string&) {
        return std::optional(CellPicture(0x84B35C, 0x4F7A33, 3));
    });
    Assets::RegisterPictureMaker(CellView::LineSprite, [](const std::string&) {
        auto p = CellPicture(0x3C4A3A, 0x9AA58F, 2);
        // Makes the fill partly transparent, 160 of 255, while the border stays as it was.
        p.fill.a = 160;
        return std::optional(p);
    });
    platform::Prefabs::Register(CellView::TemplatePath, [](platform::Transform* parent) {
        auto* object = platform::GameObject::Create("Cell", parent);
        auto* renderer = object->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = CellView::NormalSprite;
        // Slightly under one unit a side.
        renderer->size = {0.94f, 0.94f};
        renderer->sortingOrder = -100;  // under every role
        object->AddComponent<platform::BoxCollider2D>();
        // Added last so that Awake can find the renderer and collider already on the object.
        object->AddComponent<CellView>();
        return object;
    });
}

}  // namespace game
