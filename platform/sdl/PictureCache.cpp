/*
 * Turns an asset path into a drawable texture and keeps it for later calls. Get looks in _textures
 * first, then tries the file through LoadFile, and falls back to DrawRecipe when no file is found
 * or loading fails. DrawRecipe paints in layers on a render-target texture: border, fill, band,
 * icon, stars, label, so its order of calls is the stacking order. Outlines are plain point lists
 * that FillPolygon hands to SDL as untextured geometry, which follows the renderer's current draw
 * blend mode.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "platform/headless/Metrics.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {
namespace {

// Appends an arc of `steps` segments around a centre, angles in radians (screen y down).
void Arc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to, int steps) {
    // Both ends are included, so this adds steps + 1 points. With y down, rising angles run
    // clockwise on screen.
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / float(steps);
        out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
}

RectF Inset(RectF r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

PictureRecipe Grayed(PictureRecipe recipe) {
    recipe.fill = PictureCache::Gray(recipe.fill);
    recipe.border = PictureCache::Gray(recipe.border);
    recipe.labelColor = PictureCache::Gray(recipe.labelColor);
    return recipe;
}

// Restores the renderer's target and draw blend mode when leaving a scope.
class TargetScope {
public:
    // The old target is read in the initialiser list, before the body switches to the new one. The
    // destructor puts it back even when the switch failed.
    TargetScope(SDL_Renderer* r, SDL_Texture* target) : _r(r), _previous(SDL_GetRenderTarget(r)) {
        SDL_GetRenderDrawBlendMode(r, &_blend);
        _ok = SDL_SetRenderTarget(r, target) == 0;
    }
    ~TargetScope() {
        SDL_SetRenderTarget(_r, _previous);
        SDL_SetRenderDrawBlendMode(_r, _blend);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    [[nodiscard]] bool Ok() const { return _ok; }

private:
    SDL_Renderer* _r;
    SDL_Texture* _previous;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
    bool _ok = false;
};

}  // namespace

Color PictureCache::Gray(Color c) {
    // The weights add up to 1, so white stays 255 and the result fits a byte. Pure red gives 0.299
    // * 255 = 76.2, stored as 76. Alpha is kept.
    const auto l = uint8_t(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
    return {l, l, l, c.a};
}

std::vector<Vec2> PictureCache::ShapeOutline(PictureRecipe::Shape shape, RectF r) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    std::vector<Vec2> p;
    switch (shape) {
        case PictureRecipe::Shape::Rect:
            p = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
            break;
        case PictureRecipe::Shape::RoundRect: {
            // The radius follows the shorter side: a 100 by 200 box gets corners of 18. Only the
            // four arcs are listed, 9 points each; the straight sides appear where one arc's end
            // meets the next one's start.
            const float rad = std::min(r.w, r.h) * 0.18f;
            Arc(p, {r.x + r.w - rad, r.y + rad}, rad, rad, -pi / 2, 0, 8);           // top right
            Arc(p, {r.x + r.w - rad, r.y + r.h - rad}, rad, rad, 0, pi / 2, 8);      // bottom right
            Arc(p, {r.x + rad, r.y + r.h - rad}, rad, rad, pi / 2, pi, 8);           // bottom left
            Arc(p, {r.x + rad, r.y + rad}, rad, rad, pi, 3 * pi / 2, 8);             // top left
            break;
        }
        case PictureRecipe::Shape::Circle:
            // A full turn from the top, with separate radii, so a box that isn't square gives an
            // ellipse.
            Arc(p, {cx, cy}, r.w / 2, r.h / 2, -pi / 2, 3 * pi / 2, 64);
            p.pop_back();  // the last point repeats the first
            break;
        case PictureRecipe::Shape::Diamond:
            p = {{cx, r.y}, {r.x + r.w, cy}, {cx, r.y + r.h}, {r.x, cy}};
            break;
        case PictureRecipe::Shape::Hexagon:  // pointy top
            p = {{cx, r.y},
                 {r.x + r.w, r.y + r.h / 4},
                 {r.x + r.w, r.y + 3 * r.h / 4},
                 {cx, r.y + r.h},
                 {r.x, r.y + 3 * r.h / 4},
                 {r.x, r.y + r.h / 4}};
            break;
    }
    return p;
}

void PictureCache::FillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    Vec2 centre;
    // The average of the points becomes the hub of a triangle fan. This fills a shape correctly
    // only if each edge can be seen from that hub, which holds for the convex outlines and for the
    // star, whose points average to its centre.
    for (const Vec2& q : points) centre = centre + q;
    centre = centre * (1.0f / float(points.size()));
    const SDL_Color c{color.r, color.g, color.b, color.a};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size() + 1);
    vertices.push_back({{centre.x, centre.y}, c, {0, 0}});
    for (const Vec2& q : points) vertices.push_back({{q.x, q.y}, c, {0, 0}});
    std::vector<int> indices;
    indices.reserve(points.size() * 3);
    const int n = int(points.size());
    // Vertex 0 is the hub and the outline starts at 1; the modulo closes the ring. Four points
    // give (0,1,2), (0,2,3), (0,3,4), (0,4,1).
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

TexturePtr PictureCache::DrawRecipe(const PictureRecipe& recipe) {
    // A side of 0 becomes 1 and one of 5000 becomes 2048. Get repeats this clamp to report the
    // size, so the two must change together.
    const int w = std::clamp(recipe.size.w, 1, MaxRecipeSide), h = std::clamp(recipe.size.h, 1, MaxRecipeSide);
    TexturePtr texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) {
        Log::Warning(std::string("cannot make a picture texture: ") + SDL_GetError());
        return nullptr;
    }
    // This governs how the finished picture is later copied to the screen, not how it is painted
    // here.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Declared after the texture, so on a failed return the old target is restored before the
    // texture is destroyed.
    TargetScope scope(_renderer, texture.get());
    if (!scope.Ok()) {
        Log::Warning(std::string("cannot draw into a picture texture: ") + SDL_GetError());
        return nullptr;
    }
    // The shape is written as is (no blending), so a see-through fill stays see-through.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // A new target's contents are undefined; clearing to zero alpha leaves the area outside the
    // shape see-through.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    const RectF outer{0, 0, float(w), float(h)};
    const float border =
        std::isfinite(recipe.borderWidth) ? std::clamp(recipe.borderWidth, 0.0f, float(std::min(w, h)) / 2 - 1) : 0;
    RectF inner = outer;
    if (border > 0 && recipe.border.a > 0) {
        FillPolygon(ShapeOutline(recipe.shape, outer), recipe.border);
        inner = Inset(outer, border);
    }
    // With blending still off, the fill replaces the border colour beneath it, and the border
    // survives only as a ring.
    FillPolygon(ShapeOutline(recipe.shape, inner), recipe.fill);

    const bool banded = recipe.band.a > 0;
    const RectF band{inner.x, inner.y + inner.h * 0.68f, inner.w, inner.h * 0.32f};
    if (banded) {
        // Unlike the fill, the band is mixed with what lies below, so a half-clear band shades the
        // card.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        FillPolygon({{band.x, band.y}, {band.x + band.w, band.y}, {band.x + band.w, band.y + band.h},
                     {band.x, band.y + band.h}},
                    recipe.band);
    }
    // Needed again for cards without a band. The stars are geometry and use this mode; the icon's
    // texture carries its own.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Inside 180 by 200 this is min(30, 26) = 26. Without stars it is 0 and the icon gets that
    // height.
    const float starSide = recipe.stars > 0 ? std::min(inner.w / 6.0f, inner.h * 0.13f) : 0;
    if (!recipe.icon.empty()) {
        // The star row starts 2 below the inner edge and is starSide high, so the icon begins
        // where it ends.
        const float top = inner.y + starSide + 2;
        const float bottom = banded ? band.y - 2 : inner.y + inner.h - 2;
        DrawIcon(recipe.icon, recipe.iconColor, {inner.x + 4, top, inner.w - 8, bottom - top});
    }
    DrawStars(recipe.stars, recipe.starColor, {inner.x, inner.y + 2, inner.w, starSide});
    if (!recipe.label.empty() && _text.HasFont()) {
        const RectF area = banded ? band : inner;
        const int room = std::max(1, int(area.w) - 4);
        // Shrink the label until it fits its place: on one line in a band, within the card otherwise.
        int size = std::max(recipe.labelSize, 1);
        // The loop below cuts the size by 15 percent, rounding down: 20, 17, 14, 11, 9, 7. It
        // stops at 8 or less without measuring again, so a very long label may still overflow.
        auto fits = [&](int s) {
            const Vec2 m = _text.Measure(recipe.label, s, banded ? 0.0f : float(room));
            return m.y <= area.h && (!banded || m.x <= float(room));
        };
        while (size > 8 && !fits(size)) size = size * 85 / 100;
        const TextRenderer::Rendered label =
            _text.Render(recipe.label, size, recipe.labelColor, HAlign::Center, banded ? 0 : room, Color::Clear());
        if (label.texture) {
            SDL_SetTextureAlphaMod(label.texture, recipe.labelColor.a);
            // Whole-pixel corners and the label's own size keep the text from being resampled and
            // blurred.
            const SDL_FRect dst{std::round(area.x + (area.w - float(label.w)) / 2),
                                std::round(area.y + (area.h - float(label.h)) / 2), float(label.w), float(label.h)};
            SDL_RenderCopyF(_renderer, label.texture, nullptr, &dst);
        }
    }
    return texture;
}

void PictureCache::DrawIcon(const std::string& icon, Color tint, RectF area) {
    // A low card can leave no height between stars and band.
    if (area.w <= 0 || area.h <= 0) return;
    const auto file = Assets::FindFile(icon, Metrics::PictureExtensions());
    if (!file) return;  // the icons are made at build time; without them the card keeps its name alone
    // Loaded in colour for each card drawn and released on return; it does not enter _textures.
    TexturePtr picture = LoadFile(*file, false);
    if (!picture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(picture.get(), nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The smaller ratio keeps the proportions: a 100 by 50 icon in a 60 by 60 area becomes 60 by
    // 30, with 15 free above and below.
    const float scale = std::min(area.w / float(w), area.h / float(h));
    const SDL_FRect dst{area.x + (area.w - float(w) * scale) / 2, area.y + (area.h - float(h) * scale) / 2,
                        float(w) * scale, float(h) * scale};
    // Colour modulation multiplies, so white parts take the tint exactly and black parts stay
    // black.
    SDL_SetTextureColorMod(picture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.get(), tint.a);
    SDL_RenderCopyF(_renderer, picture.get(), nullptr, &dst);
}

std::vector<Vec2> PictureCache::StarOutline(Vec2 centre, float radius) {
    constexpr float pi = std::numbers::pi_v<float>;
    std::vector<Vec2> p;
    // Ten corners, 36 degrees apart from the top; even ones are tips, odd ones the notches between
    // them.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        const float a = -pi / 2 + float(i) * pi / 5;
        p.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return p;
}

void PictureCache::DrawStars(int count, Color color, RectF row) {
    if (count <= 0 || row.h <= 0) return;
    const float side = row.h;
    // Centres the row: three stars of side 26 in a width of 180 start 51 from the left.
    const float start = row.x + (row.w - side * float(count)) / 2;
    for (int i = 0; i < count; ++i) {
        const Vec2 centre{start + side * (float(i) + 0.5f), row.y + side / 2};
        FillPolygon(StarOutline(centre, side * 0.55f), Color::Rgb(0x2A1E08));  // a dark rim reads on any frame
        FillPolygon(StarOutline(centre, side * 0.42f), color);
    }
}

TexturePtr PictureCache::LoadFile(const std::string& file, bool gray) {
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (surface && gray) {
        // One known 32-bit layout lets the loop below read each pixel as a uint32_t with alpha in
        // the top byte, then red, green and blue.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (surface && SDL_LockSurface(surface.get()) == 0) {
            for (int y = 0; y < surface->h; ++y) {
                // The pitch is in bytes and may exceed the width times 4, so rows are found
                // through a byte pointer.
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    const uint32_t p = row[x];
                    const Color g = Gray({uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
                    row[x] = uint32_t(g.a) << 24 | uint32_t(g.r) << 16 | uint32_t(g.g) << 8 | g.b;
                }
            }
            SDL_UnlockSurface(surface.get());
        }
    }
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
    if (!texture) {
        // The set remembers the file, so a broken one that is tried again after eviction or Clear
        // does not fill the log.
        if (_reported.insert(file).second)
            Log::Warning("cannot load picture " + file + ": " + IMG_GetError() + "; drawing it instead");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

PictureCache::Picture PictureCache::Get(const std::string& path, bool gray) {
    // Grey and colour copies of a path are separate entries, told apart by a control character in
    // front. An empty path ignores gray, since white has no colour to remove.
    const std::string key = path.empty() ? std::string("\x01plain") : gray ? "\x02" + path : path;
    if (Texture* hit = _textures.Find(key)) return {hit->texture.get(), hit->size};

    TexturePtr texture;
    SizeI size;
    if (path.empty()) {
        // A plain white square: an image without a picture draws as its tint.
        SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        if (white) {
            SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu);
            texture.reset(SDL_CreateTextureFromSurface(_renderer, white.get()));
            size = {1, 1};
        }
    } else if (auto file = Assets::FindFile(path, Metrics::PictureExtensions())) {
        texture = LoadFile(*file, gray);
        // The size comes from the loaded texture, so files are not held to MaxRecipeSide.
        if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &size.w, &size.h);
    }
    if (!texture && !path.empty()) {
        // The argument of value_or is evaluated even when a recipe exists, so DefaultPicture runs
        // each time this line does.
        PictureRecipe recipe = Assets::MakePicture(path).value_or(Metrics::DefaultPicture(path));
        if (gray) recipe = Grayed(recipe);
        texture = DrawRecipe(recipe);
        size = {std::clamp(recipe.size.w, 1, MaxRecipeSide), std::clamp(recipe.size.h, 1, MaxRecipeSide)};
    }
    // Failures are not stored, so the next Get for this path tries again.
    if (!texture) return {nullptr, size};
    // Widened before multiplying, so large files can't overflow int. A 2048 by 2048 picture costs
    // 4194304, and 16 of them reach the limit.
    const size_t cost = size_t(size.w) * size_t(size.h);
    // Put may drop older entries, destroying their textures, but not the one just added, so this
    // reference is good for the return below.
    Texture& stored = _textures.Put(key, Texture{std::move(texture), size}, cost);
    return {stored.texture.get(), stored.size};
}

}  // namespace platform
