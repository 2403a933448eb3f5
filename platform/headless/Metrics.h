#pragma once
// Size answers that need neither a font nor an image decoder.
//
// The headless backend measures texts and pictures with these, so layouts are
// the same on every machine; the window backend falls back to them when it
// has no font, and shares the default picture.
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace platform {

class Metrics {
public:
    // Width of one glyph of a wide (CJK, kana, hangul, full-width) character, per pixel of font size.
    static constexpr float WideAdvance = 1.0f;
    // Width of any other glyph, per pixel of font size.
    static constexpr float NarrowAdvance = 0.55f;
    // Line height per pixel of font size.
    static constexpr float LineHeight = 1.2f;

    // Estimated size of a text; maxWidth > 0 wraps it (at spaces, or anywhere in a run of wide glyphs).
    [[nodiscard]] static Vec2 EstimateText(const std::string& text, int fontSize, float maxWidth = 0);

    // Pixel size read from a picture file's header (PNG, JPEG or SVG); nothing when unreadable.
    [[nodiscard]] static std::optional<SizeI> ImageFileSize(const std::string& file);

    // The picture drawn for a path that has neither a file nor a recipe: a grey card with the path's last segment.
    [[nodiscard]] static PictureRecipe DefaultPicture(const std::string& path);

    // Size of the picture at an asset path: its file, else its recipe, else the default card. Zero for "".
    [[nodiscard]] static SizeI PictureSize(const std::string& path);

    // Extensions tried for picture files, in order.
    static const std::vector<std::string>& PictureExtensions();
};

}  // namespace platform
