#pragma once
// Texts with colour mark-up, measured and turned into draw commands.
//
// Contents
//   TextRun    - a piece of text in one colour and size
//   RichText   - reads the mark-up: <color=red>..</color>, <color=#RRGGBB[AA]>, <size=N>..</size>,
//                <b>, <i> (accepted, drawn plain); anything else is shown as written
//   TextStyle  - size, colour, alignment, wrapping and outline of a label
//   TextLayout - the cached layout of one label: its size, and its draw commands for a box
//
// A text in one colour is handed to the backend as one command (the backend
// wraps it); a text with several colours or sizes is laid out here, line by
// line and word by word, and drawn as one command per piece.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"

namespace platform {

struct TextRun {
    std::string text;
    Color color;
    bool colored = false;  // false: the label's own colour
    int size = 0;          // 0: the label's own size
};

class RichText {
public:
    // Splits a text into runs. Without mark-up (rich false) the whole text is one run.
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, bool rich = true);
    // The text without its mark-up.
    [[nodiscard]] static std::string Strip(std::string_view text);
    // A colour by name ("red", "yellow", ...) or hex ("#FF0000", "#F00", "#FF000080"); false when unknown.
    static bool ParseColor(std::string_view value, Color& out);
};

struct TextStyle {
    int fontSize = 24;  // pixels
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    Color outline = Color::Clear();
    bool rich = true;
    bool operator==(const TextStyle&) const = default;
};

class TextLayout {
public:
    // Size of the text in pixels, wrapped at maxWidth when the style wraps and maxWidth > 0.
    Vec2 Measure(Backend& backend, const std::string& text, const TextStyle& style, float maxWidth);
    // Appends the commands that draw the text in `box` (pixels, y down), its colours multiplied by `tint`.
    void Emit(Backend& backend, DrawList& list, const std::string& text, const TextStyle& style, RectF box,
              Color tint);

private:
    struct Piece {
        std::string text;
        Color color;
        bool colored = false;
        int size = 0;
        float x = 0, width = 0, height = 0;  // x from the line's start
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
    };
    struct Cache {
        std::string text;
        TextStyle style;
        float maxWidth = -1;
        bool valid = false;
        bool single = true;  // one colour and size: handed to the backend whole
        std::string plain;
        Color color;
        bool colored = false;
        int size = 0;
        std::vector<Line> lines;
        Vec2 size2;
    };
    static const Cache& Layout(Cache& cache, Backend& backend, const std::string& text, const TextStyle& style,
                               float maxWidth);
    Cache _cache;
    Cache _measureCache;
};

// Multiplies two colours channel by channel.
[[nodiscard]] Color MultiplyColor(Color a, Color b);
// A colour with its alpha multiplied by k (0..1).
[[nodiscard]] Color FadeColor(Color c, float k);

}  // namespace platform
