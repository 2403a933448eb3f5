#pragma once
// Texts drawn with SDL_ttf in the system's CJK font.
//
// One font file is found at start (known paths of the WenQuanYi and Noto CJK
// fonts, then fontconfig); it is opened once per pixel size. Rendered texts
// are kept as textures in a bounded cache keyed by everything that changes
// their pixels. Without a font, texts are measured by the headless estimate
// and drawn as outlined boxes, after one line in the log.
#include <string>
#include <unordered_map>

#include "platform/Backend.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

class TextRenderer {
public:
    // A rendered text.
    struct Rendered {
        SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next Render
        int w = 0, h = 0;
    };

    // Starts SDL_ttf and finds the font; false (texts become boxes) without one.
    bool Open(SDL_Renderer* renderer);
    void Close();
    [[nodiscard]] bool HasFont() const { return !_fontFile.empty(); }
    [[nodiscard]] const std::string& FontFile() const { return _fontFile; }

    // Size of a text in pixels; maxWidth > 0 wraps it.
    [[nodiscard]] Vec2 Measure(const std::string& text, int fontSize, float maxWidth);
    // The text as a texture in the colour's RGB (its alpha is applied when drawn), lines aligned by hAlign,
    // wrapped at wrapWidth (> 0) and at line breaks, ringed by the outline colour unless it is transparent.
    Rendered Render(const std::string& text, int fontSize, Color color, HAlign hAlign, int wrapWidth,
                    Color outline);
    // Draws a text command in its box.
    void Draw(const DrawText& command);
    // Forgets every texture (after the renderer lost them).
    void DropTextures() { _textures.Clear(); }

    // The CJK font file of this machine, or "" (known paths first, then fontconfig).
    [[nodiscard]] static std::string FindFontFile();

private:
    struct Texture {
        TexturePtr texture;
        int w = 0, h = 0;
    };

    TTF_Font* Font(int size, int outline);
    SurfacePtr RenderSurface(TTF_Font* font, const std::string& text, SDL_Color color, HAlign hAlign,
                             int wrapWidth);

    SDL_Renderer* _renderer = nullptr;
    bool _ttfStarted = false;
    std::string _fontFile;
    long _faceIndex = 0;
    std::unordered_map<int, FontPtr> _fonts;  // key: size * 64 + outline
    LruCache<Texture> _textures{512, size_t(16) << 20};
    LruCache<Vec2> _measures{4096, 4096};
};

}  // namespace platform
