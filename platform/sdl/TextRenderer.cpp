/*
 * Draws and measures texts with SDL_ttf, using the first CJK font it can find. Open picks the font
 * file and the face within it; Font then opens that face once per size and outline. Draw asks
 * Render for a finished texture, which comes from a cache keyed on the text and its looks or is
 * built from RenderSurface, and places it in the command's box. Measure shares the fonts but keeps
 * only sizes. Without a usable font, measuring falls back to the headless estimate and Draw
 * outlines the place of the text.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Log.h"
#include "platform/headless/Metrics.h"

namespace platform {
namespace {

constexpr int MinFontSize = 4;
constexpr int MaxFontSize = 256;

int ClampSize(int size) { return std::clamp(size, MinFontSize, MaxFontSize); }

// Outline thickness in pixels for a font size.
int OutlineWidth(int size) { return std::max(1, size / 14); }

bool IsReadableFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for a simplified-Chinese font. The command line is fixed text.
std::string FontFromFontconfig() {
    FILE* pipe = popen("fc-match -f '%{file}' ':lang=zh-cn' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string out;
    char buffer[512];
    size_t n = 0;
    while (out.size() < 4096 && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

// Holds what shapes the pixels. The alpha of color is left out, since texts are rendered opaque
// and Draw applies it, so a fading text reuses one texture; the outline's alpha is baked in and
// therefore included.
std::string Key(const std::string& text, int size, Color color, HAlign align, int wrap, Color outline) {
    std::string key = text;
    char tail[96];
    std::snprintf(tail, sizeof tail, "\x1f%d/%02x%02x%02x/%d/%d/%02x%02x%02x%02x", size, color.r, color.g, color.b,
                  int(align), wrap, outline.r, outline.g, outline.b, outline.a);
    key += tail;
    return key;
}

}  // namespace

std::string TextRenderer::FindFontFile() {
    static const char* const known[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",
        "/system/fonts/DroidSansFallback.ttf",
    };
    for (const char* path : known)
        if (IsReadableFile(path)) return path;
    std::string found = FontFromFontconfig();
    return IsReadableFile(found) ? found : std::string();
}

// The renderer is stored even when this returns false, because Draw needs it for the boxes.
bool TextRenderer::Open(SDL_Renderer* renderer) {
    _renderer = renderer;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("SDL_ttf cannot start (") + TTF_GetError() + "); texts are drawn as boxes");
            return false;
        }
        _ttfStarted = true;
    }
    _fontFile = FindFontFile();
    if (_fontFile.empty()) {
        Log::Warning("no CJK font found (install fonts-wqy-microhei); texts are drawn as boxes");
        return false;
    }
    // A collection may hold several faces; prefer the simplified-Chinese one.
    _faceIndex = 0;
    // Face 0 is opened here only to learn how many faces the file has; the size 16 has no bearing
    // on that.
    FontPtr probe(TTF_OpenFontIndex(_fontFile.c_str(), 16, 0));
    if (!probe) {
        Log::Warning("cannot open font " + _fontFile + ": " + TTF_GetError() + "; texts are drawn as boxes");
        _fontFile.clear();
        return false;
    }
    const long faces = std::min<long>(TTF_FontFaces(probe.get()), 32);
    for (long i = 1; i < faces; ++i) {
        FontPtr face(TTF_OpenFontIndex(_fontFile.c_str(), 16, i));
        const char* family = face ? TTF_FontFaceFamilyName(face.get()) : nullptr;
        // Matches family names such as "Noto Sans CJK SC"; without a match face 0 stays.
        if (family && std::string(family).find(" SC") != std::string::npos) {
            _faceIndex = i;
            break;
        }
    }
    Log::Info("text font: " + _fontFile);
    return true;
}

// Fonts are closed before TTF_Quit, which would pull the library from under them, and textures
// before the caller destroys the renderer.
void TextRenderer::Close() {
    _textures.Clear();
    _measures.Clear();
    _fonts.clear();
    _fontFile.clear();
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
    _renderer = nullptr;
}

TTF_Font* TextRenderer::Font(int size, int outline) {
    // Outlines stay below 64 (256 / 14 is 18), so no two pairs share a key: size 28 with outline 2
    // gives 1794.
    const int key = size * 64 + outline;
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second.get();
    FontPtr font(TTF_OpenFontIndex(_fontFile.c_str(), size, _faceIndex));
    if (!font) {
        Log::Warning("cannot open font " + _fontFile + " at size " + std::to_string(size) + ": " + TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the font object, which is why plain and outlined text use
    // separate ones.
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    return _fonts.emplace(key, std::move(font)).first->second.get();
}

SurfacePtr TextRenderer::RenderSurface(TTF_Font* font, const std::string& text, SDL_Color color, HAlign hAlign,
                                       int wrapWidth) {
    // The plain call does not break lines, so a newline needs the wrapped one even without a
    // width; width 0 there breaks at newlines only.
    const bool lines = wrapWidth > 0 || text.find('\n') != std::string::npos;
    if (!lines) return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    TTF_SetFontWrappedAlign(font, hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, Uint32(std::max(wrapWidth, 0))));
}

Vec2 TextRenderer::Measure(const std::string& text, int fontSize, float maxWidth) {
    if (!HasFont()) return Metrics::EstimateText(text, fontSize, maxWidth);
    const int size = ClampSize(fontSize);
    const int wrap = maxWidth > 0 ? std::max(1, int(maxWidth)) : 0;
    // Colour and alignment do not change the size, so fixed values let all looks of a text share
    // one entry.
    const std::string key = Key(text, size, Color::White(), HAlign::Left, wrap, Color::Clear());
    if (const Vec2* hit = _measures.Find(key)) return *hit;
    TTF_Font* font = Font(size, 0);
    if (!font) return Metrics::EstimateText(text, fontSize, maxWidth);
    Vec2 result;
    if (text.empty()) {
        // An empty text is one line high and has no width, so an empty label keeps its row.
        result = {0, float(TTF_FontLineSkip(font))};
    } else if (wrap == 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        result = {float(w), float(h)};
    } else {
        SurfacePtr surface = RenderSurface(font, text, SDL_Color{255, 255, 255, 255}, HAlign::Left, wrap);
        if (surface) result = {float(surface->w), float(surface->h)};
    }
    _measures.Put(key, result);
    return result;
}

TextRenderer::Rendered TextRenderer::Render(const std::string& text, int fontSize, Color color, HAlign hAlign,
                                            int wrapWidth, Color outline) {
    if (!HasFont() || text.empty() || !_renderer) return {};
    const int size = ClampSize(fontSize);
    const std::string key = Key(text, size, color, hAlign, wrapWidth, outline);
    if (Texture* hit = _textures.Find(key)) return {hit->texture.get(), hit->w, hit->h};

    TTF_Font* font = Font(size, 0);
    if (!font) return {};
    SurfacePtr inner = RenderSurface(font, text, SDL_Color{color.r, color.g, color.b, 255}, hAlign, wrapWidth);
    if (!inner) return {};
    SurfacePtr result;
    if (outline.a > 0) {
        // Size 28 gives a ring of 2 pixels; sizes below that give 1, as the division rounds down
        // but the result stops at 1.
        const int o = OutlineWidth(size);
        TTF_Font* ringFont = Font(size, o);
        // The ring's lines are wider by o on each side, so its wrap width grows with them: 200
        // becomes 204 with o 2, to let both layers break at the same words.
        SurfacePtr ring = ringFont ? RenderSurface(ringFont, text, SDL_Color{outline.r, outline.g, outline.b, outline.a},
                                                   hAlign, wrapWidth > 0 ? wrapWidth + 2 * o : 0)
                                   : nullptr;
        if (ring) {
            const int w = std::max(ring->w, inner->w + 2 * o), h = std::max(ring->h, inner->h + 2 * o);
            result.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (result) {
                SDL_FillRect(result.get(), nullptr, 0);
                // Without blending the ring's pixels are copied with their own alpha onto the
                // empty surface; the inner text is then blended over it.
                SDL_SetSurfaceBlendMode(ring.get(), SDL_BLENDMODE_NONE);
                SDL_BlitSurface(ring.get(), nullptr, result.get(), nullptr);
                SDL_SetSurfaceBlendMode(inner.get(), SDL_BLENDMODE_BLEND);
                // The ring reaches o pixels past the glyphs, so the inner text is moved in by that
                // much: an inner 100 x 30 with o 2 sits at 2, 2 in a surface of at least 104 x 34.
                SDL_Rect at{o, o, inner->w, inner->h};
                SDL_BlitSurface(inner.get(), nullptr, result.get(), &at);
            }
        }
    }
    if (!result) result = std::move(inner);

    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, result.get()));
    if (!texture) {
        Log::Warning(std::string("cannot make a text texture: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const int w = result->w, h = result->h;
    Texture& stored = _textures.Put(key, Texture{std::move(texture), w, h}, size_t(w) * size_t(h));
    return {stored.texture.get(), stored.w, stored.h};
}

void TextRenderer::Draw(const DrawText& command) {
    if (command.text.empty() || command.color.a == 0 || !_renderer) return;
    const RectF& box = command.box;
    if (!HasFont()) {
        // No font: show where the text would be.
        RectF r = box;
        if (r.w <= 0 || r.h <= 0) {
            const Vec2 size = Metrics::EstimateText(command.text, command.fontSize, command.wrap ? box.w : 0);
            r = {box.x, box.y, size.x, size.y};
        }
        SDL_SetRenderDrawColor(_renderer, command.color.r, command.color.g, command.color.b, command.color.a);
        const SDL_FRect outline{r.x, r.y, r.w, r.h};
        SDL_RenderDrawRectF(_renderer, &outline);
        return;
    }
    const int wrap = command.wrap ? std::max(1, int(box.w)) : 0;
    const Rendered text = Render(command.text, command.fontSize, command.color, command.hAlign, wrap, command.outline);
    if (!text.texture) return;
    float x = box.x, y = box.y;
    // A text 80 wide in a box 200 wide at x 10 starts at 70. One wider than its box sticks out on
    // both sides alike.
    if (command.hAlign == HAlign::Center) x += (box.w - float(text.w)) / 2;
    if (command.hAlign == HAlign::Right) x += box.w - float(text.w);
    if (command.vAlign == VAlign::Middle) y += (box.h - float(text.h)) / 2;
    if (command.vAlign == VAlign::Bottom) y += box.h - float(text.h);
    SDL_SetTextureAlphaMod(text.texture, command.color.a);
    // Whole pixels keep the linear filter from blurring the glyphs when centring gives a half.
    const SDL_FRect dst{std::round(x), std::round(y), float(text.w), float(text.h)};
    SDL_RenderCopyF(_renderer, text.texture, nullptr, &dst);
}

}  // namespace platform
