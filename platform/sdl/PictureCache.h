#pragma once
// Pictures by asset path, as textures ready to draw.
//
// A picture comes from its file (PNG, JPEG or SVG through SDL_image) when one
// exists; otherwise from the recipe the game registered for its path; otherwise
// it is the default grey card. Recipes are drawn by our own code into a
// render-target texture: a filled shape with a border and a centred label, or a role's card (an icon, a row
// of rarity stars, a band along its foot, with or without a label on it).
// Grey (desaturated) copies are made on first use. Textures are kept in a
// bounded cache by path.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

class TextRenderer;

class PictureCache {
public:
    // A picture's texture (owned by the cache; valid until the next Get) and its size.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SizeI size;
    };

    PictureCache(SDL_Renderer* renderer, TextRenderer& text) : _renderer(renderer), _text(text) {}

    // The picture at an asset path, grey or in colour; an empty texture only when even drawing failed.
    Picture Get(const std::string& path, bool gray);
    // Forgets every texture (after the renderer lost them).
    void Clear() { _textures.Clear(); }

    // The outline of a recipe shape fitted to a rectangle, as a convex polygon (clockwise on screen).
    [[nodiscard]] static std::vector<Vec2> ShapeOutline(PictureRecipe::Shape shape, RectF rect);
    // A five-pointed star around a centre, its points at `radius` (star-shaped around the centre).
    [[nodiscard]] static std::vector<Vec2> StarOutline(Vec2 centre, float radius);
    // A colour's grey of the same brightness.
    [[nodiscard]] static Color Gray(Color c);

    // Largest side of a generated picture.
    static constexpr int MaxRecipeSide = 2048;

private:
    struct Texture {
        TexturePtr texture;
        SizeI size;
    };

    TexturePtr LoadFile(const std::string& file, bool gray);
    TexturePtr DrawRecipe(const PictureRecipe& recipe);
    void FillPolygon(const std::vector<Vec2>& points, Color color);
    void DrawIcon(const std::string& icon, Color tint, RectF area);
    void DrawStars(int count, Color color, RectF row);

    SDL_Renderer* _renderer;
    TextRenderer& _text;
    LruCache<Texture> _textures{1024, size_t(64) << 20};  // cost: pixels
    std::unordered_set<std::string> _reported;  // files that failed to load, logged once each
};

}  // namespace platform
