/*
 * Turns marked-up text into coloured and sized runs, then into measured lines and draw commands.
 * Parse scans the text once, keeps open colours and sizes on two stacks, and merges neighbouring
 * runs that look alike. Layout feeds those runs into a cache: uniform text stays whole for the
 * backend to measure and wrap, while mixed text is broken into lines of pieces here. Measure and
 * Emit both go through Layout, each with its own cache, so unchanged text, style and width are not
 * laid out again.
 */
#include "platform/view/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <unordered_map>

namespace platform {
namespace {

constexpr size_t MaxTagLength = 48;  // longer "<...>" runs are plain text
constexpr size_t MaxNesting = 32;    // deeper colour or size nesting is ignored
constexpr int MaxMarkupSize = 256;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values, which UTF-8 bytes
    // can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The look in force at one point of the text. Entries on the colour stack leave size at 0, as
// sizes have a stack of their own.
struct Attr {
    Color color;
    bool colored = false;
    int size = 0;
    bool operator==(const Attr&) const = default;
};

// Byte length of the UTF-8 character starting with b (1 for malformed bytes).
size_t CharLength(unsigned char b) {
    if (b >= 0xF0 && b < 0xF5) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    // Continuation bytes and the leads 0xC0 and 0xC1 fall through to 1, so a scan still moves
    // forward on malformed text.
    if (b >= 0xC2) return 2;
    return 1;
}

// Characters from U+1100 on (CJK, kana, hangul, symbols) may break anywhere.
bool BreaksAnywhere(std::string_view ch) { return static_cast<unsigned char>(ch[0]) >= 0xE1; }

}  // namespace

Color MultiplyColor(Color a, Color b) {
    // Adding 127 rounds to nearest. 255 leaves the other channel unchanged, and 128 times 128
    // gives 16511 / 255 = 64.
    auto m = [](uint8_t x, uint8_t y) { return uint8_t((unsigned(x) * unsigned(y) + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color FadeColor(Color c, float k) {
    // Written as a negation so that NaN also becomes 0 and never reaches lround.
    if (!(k > 0)) k = 0;
    if (k > 1) k = 1;
    c.a = uint8_t(std::lround(float(c.a) * k));
    return c;
}

// Leaves out untouched when it returns false. Hex digits and names are accepted in either case,
// with or without quotes.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto at = [&](size_t i) { return HexDigit(hex[i]); };
        // In the short form each digit is doubled, which is a multiplication by 17: "#F80" becomes
        // 255, 136, 0 with alpha 255.
        if (hex.size() == 3 || hex.size() == 4) {
            out = {uint8_t(at(0) * 17), uint8_t(at(1) * 17), uint8_t(at(2) * 17),
                   uint8_t(hex.size() == 4 ? at(3) * 17 : 255)};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            auto byte = [&](size_t i) { return uint8_t(at(i) * 16 + at(i + 1)); };
            out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t(255)};
            return true;
        }
        return false;
    }
    static const std::unordered_map<std::string, uint32_t> names = {
        {"aqua", 0x00FFFF},   {"cyan", 0x00FFFF},     {"black", 0x000000}, {"blue", 0x0000FF},
        {"brown", 0xA52A2A},  {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
        {"green", 0x008000},  {"grey", 0x808080},     {"gray", 0x808080},  {"lightblue", 0xADD8E6},
        {"lime", 0x00FF00},   {"maroon", 0x800000},   {"navy", 0x000080},  {"olive", 0x808000},
        {"orange", 0xFFA500}, {"purple", 0x800080},   {"red", 0xFF0000},   {"silver", 0xC0C0C0},
        {"teal", 0x008080},   {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
    };
    const auto it = names.find(Lower(value));
    if (it == names.end()) return false;
    out = Color::Rgb(it->second);
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({std::string(text), Color::White(), false, 0});
        return runs;
    }
    std::vector<Attr> colors;  // colour stack
    std::vector<int> sizes;    // size stack
    std::string buffer;
    // Combines the tops of the two stacks. An empty stack means the label's own colour or size.
    auto current = [&] {
        Attr a;
        if (!colors.empty()) a = colors.back();
        a.size = sizes.empty() ? 0 : sizes.back();
        return a;
    };
    // Closes the buffered text under the look in force now, so it has to run before either stack
    // changes; otherwise text before a tag would take on the look that follows it.
    auto flush = [&] {
        if (buffer.empty()) return;
        const Attr a = current();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Colours are compared only when both runs are coloured. Merging means
            // "a<color=red></color>b" gives one run, "ab".
            if (last.colored == a.colored && (!a.colored || last.color == a.color) && last.size == a.size) {
                last.text += buffer;
                buffer.clear();
                return;
            }
        }
        runs.push_back({std::move(buffer), a.colored ? a.color : Color::White(), a.colored, a.size});
        buffer.clear();
    };
    // Applies one tag; false when it is not mark-up (it is then shown as written).
    auto apply = [&](std::string_view tag) {
        const std::string lower = Lower(tag);
        // Bold and italic tags are swallowed without a flush, since they change nothing in the
        // look of a run.
        if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") return true;
        if (lower == "/color") {
            flush();
            // A closing tag with nothing open is still consumed and simply has no effect.
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (lower == "/size") {
            flush();
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        if (lower.starts_with("color=")) {
            Color c;
            // The colour is read before the flush, so an unknown one leaves buffer and stacks as
            // they were and the tag appears as text.
            if (!ParseColor(tag.substr(6), c)) return false;
            flush();
            if (colors.size() < MaxNesting) colors.push_back({c, true, 0});
            return true;
        }
        if (lower.starts_with("size=")) {
            // Reads from the lowered copy, so "PX" is accepted as well as "px".
            std::string_view v = Unquote(std::string_view(lower).substr(5));
            if (v.ends_with("px")) v.remove_suffix(2);
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be a positive number that fits an int. "20px" gives 20, while
            // "20pt", "0" and "-5" are refused. Accepted sizes are capped below, so 300 becomes
            // 256.
            if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
            flush();
            if (sizes.size() < MaxNesting) sizes.push_back(std::min(n, MaxMarkupSize));
            return true;
        }
        return false;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // When the run up to the next '>' is no tag, only the '<' is taken as text and
            // scanning resumes right after it. In "<<b>x" the first '<' is kept, the "<b>" after
            // it is consumed, and the result is "<x".
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i - 1 <= MaxTagLength &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        buffer += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, true)) out += run.text;
    return out;
}

// ---------------------------------------------------------------- layout

const TextLayout::Cache& TextLayout::Layout(Cache& c, Backend& backend, const std::string& text,
                                            const TextStyle& style, float maxWidth) {
    // Without wrapping the width has no influence, so fixing it at 0 lets the cache survive
    // changes of box width.
    if (!style.wrap) maxWidth = 0;
    if (c.valid && c.maxWidth == maxWidth && c.style == style && c.text == text) return c;
    c.valid = true;
    c.text = text;
    c.style = style;
    c.maxWidth = maxWidth;
    c.lines.clear();
    c.plain.clear();

    const std::vector<TextRun> runs = RichText::Parse(text, style.rich);
    // Uniform means that every run matches the first one. Text with no runs at all also counts,
    // and leaves plain empty.
    c.single = true;
    for (size_t k = 1; k < runs.size(); ++k)
        if (runs[k].colored != runs[0].colored || (runs[0].colored && runs[k].color != runs[0].color) ||
            runs[k].size != runs[0].size)
            c.single = false;
    if (c.single) {
        for (const TextRun& r : runs) c.plain += r.text;
        c.color = !runs.empty() && runs[0].colored ? runs[0].color : style.color;
        c.colored = !runs.empty() && runs[0].colored;
        c.size = !runs.empty() && runs[0].size > 0 ? runs[0].size : style.fontSize;
        c.size2 = backend.MeasureText(c.plain, std::max(c.size, 1), maxWidth);
        return c;
    }

    // Several colours or sizes: lines of pieces, filled word by word.
    std::unordered_map<std::string, float> widths;
    auto width = [&](const std::string& s, int size) {
        // The separator keeps size and text apart: without it, size 1 with "2x" and size 12 with
        // "x" would share a key.
        const std::string key = std::to_string(size) + '\x1f' + s;
        auto it = widths.find(key);
        if (it != widths.end()) return it->second;
        const float w = backend.MeasureText(s, size).x;
        widths.emplace(key, w);
        return w;
    };
    std::unordered_map<int, float> heights;
    auto lineHeight = [&](int size) {
        auto it = heights.find(size);
        if (it != heights.end()) return it->second;
        // One fixed character gives the height for a size, so pieces of equal size are equally
        // high whatever they contain.
        const float h = backend.MeasureText("国", size).y;
        heights.emplace(size, h);
        return h;
    };

    // put and the wrap test use the last line, so one must exist before the first token.
    c.lines.emplace_back();
    // Each space remembers its own run, because the word that follows may come from a run with
    // another colour or size.
    struct Pending {
        std::string text;
        const TextRun* run = nullptr;
        float width = 0;
    };
    std::vector<Pending> spaces;  // spaces waiting for the next word of the line
    bool wrapped = false;         // the current line began by wrapping
    // Appends to the last line, extending its last piece when the look is the same. A new piece
    // starts at the line width reached so far, so the width is added only afterwards.
    auto put = [&](const std::string& s, const TextRun& run, float w) {
        Line& line = c.lines.back();
        const int size = run.size > 0 ? run.size : style.fontSize;
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            if (last.colored == run.colored && (!run.colored || last.color == run.color) && last.size == size) {
                last.text += s;
                last.width += w;
                line.width += w;
                return;
            }
        }
        line.pieces.push_back({s, run.color, run.colored, size, line.width, w, lineHeight(size)});
        line.width += w;
    };
    auto newLine = [&](bool byWrap) {
        c.lines.emplace_back();
        spaces.clear();
        wrapped = byWrap;
    };
    for (const TextRun& run : runs) {
        const int size = std::max(run.size > 0 ? run.size : style.fontSize, 1);
        size_t i = 0;
        while (i < run.text.size()) {
            const char ch = run.text[i];
            if (ch == '\n') {
                // An explicit break discards waiting spaces, so trailing spaces add no width to a
                // line.
                newLine(false);
                ++i;
                continue;
            }
            if (ch == ' ' || ch == '\t') {
                if (!(wrapped && c.lines.back().pieces.empty()))
                    spaces.push_back({std::string(1, ch), &run, width(std::string(1, ch), size)});
                ++i;
                continue;
            }
            // A token: one character that may break anywhere, or a word of other characters.
            size_t end = i + CharLength(static_cast<unsigned char>(ch));
            if (!BreaksAnywhere(std::string_view(run.text).substr(i)))
                while (end < run.text.size()) {
                    const char n = run.text[end];
                    if (n == ' ' || n == '\t' || n == '\n' || BreaksAnywhere(std::string_view(run.text).substr(end)))
                        break;
                    end += CharLength(static_cast<unsigned char>(n));
                }
            // A multi-byte character cut off at the end of the run would otherwise push the end
            // past the text.
            end = std::min(end, run.text.size());
            const std::string token = run.text.substr(i, end - i);
            const float w = width(token, size);
            float pending = 0;
            for (const Pending& p : spaces) pending += p.width;
            // Waiting spaces count towards the fit. With a limit of 100, a line of 60, a space of
            // 5 and a word of 40 make 105, so the word opens a new line and the space is dropped.
            // A token too wide for the limit is not split; on an empty line it is placed as it is.
            if (maxWidth > 0 && !c.lines.back().pieces.empty() && c.lines.back().width + pending + w > maxWidth) {
                newLine(true);
            } else {
                for (const Pending& p : spaces) put(p.text, *p.run, p.width);
                spaces.clear();
            }
            put(token, run, w);
            i = end;
        }
    }
    c.size2 = {};
    for (Line& line : c.lines) {
        // A line without pieces takes the height of the label's font, so blank lines keep their
        // space.
        line.height = lineHeight(std::max(style.fontSize, 1));
        if (!line.pieces.empty()) {
            line.height = 0;
            for (const Piece& p : line.pieces) line.height = std::max(line.height, p.height);
        }
        c.size2.x = std::max(c.size2.x, line.width);
        c.size2.y += line.height;
    }
    return c;
}

Vec2 TextLayout::Measure(Backend& backend, const std::string& text, const TextStyle& style, float maxWidth) {
    // The separate cache lets measuring at one width and drawing at another alternate without
    // evicting each other's result.
    return Layout(_measureCache, backend, text, style, maxWidth).size2;
}

void TextLayout::Emit(Backend& backend, DrawList& list, const std::string& text, const TextStyle& style, RectF box,
                      Color tint) {
    if (text.empty()) return;
    const Cache& c = Layout(_cache, backend, text, style, box.w);
    // The outline follows only the tint's alpha; its colour channels are not multiplied.
    const Color outline = FadeColor(style.outline, float(tint.a) / 255.0f);
    if (c.single) {
        // Text made up only of tags, such as "<b></b>", ends here without a command.
        if (c.plain.empty()) return;
        DrawText cmd;
        cmd.text = c.plain;
        cmd.box = box;
        cmd.fontSize = std::max(c.size, 1);
        cmd.color = MultiplyColor(c.color, tint);
        cmd.hAlign = style.hAlign;
        cmd.vAlign = style.vAlign;
        cmd.wrap = style.wrap;
        cmd.outline = outline;
        list.commands.emplace_back(std::move(cmd));
        return;
    }
    auto factor = [](auto align) {
        using A = decltype(align);
        if constexpr (std::is_same_v<A, HAlign>)
            return align == HAlign::Left ? 0.0f : align == HAlign::Center ? 0.5f : 1.0f;
        else
            return align == VAlign::Top ? 0.0f : align == VAlign::Middle ? 0.5f : 1.0f;
    };
    // Text 60 high in a box of 100 starts 0, 20 or 40 pixels down for top, middle or bottom. Text
    // higher than the box gives a negative offset and reaches past its edges.
    float y = box.y + (box.h - c.size2.y) * factor(style.vAlign);
    for (const Line& line : c.lines) {
        const float x0 = box.x + (box.w - line.width) * factor(style.hAlign);
        for (const Piece& p : line.pieces) {
            // Blank pieces need no command, as their width is already part of the x of the pieces
            // after them.
            if (p.text.find_first_not_of(" \t") == std::string::npos) continue;
            DrawText cmd;
            cmd.text = p.text;
            // Pieces share the bottom of the line: one 24 high in a line of 40 is moved down by
            // 16.
            cmd.box = {x0 + p.x, y + line.height - p.height, p.width + 1, p.height};
            cmd.fontSize = p.size;
            cmd.color = MultiplyColor(p.colored ? p.color : style.color, tint);
            cmd.hAlign = HAlign::Left;
            cmd.vAlign = VAlign::Top;
            cmd.outline = outline;
            list.commands.emplace_back(std::move(cmd));
        }
        y += line.height;
    }
}

}  // namespace platform
