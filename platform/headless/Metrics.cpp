/*
 * Works out sizes from character counts and header bytes alone. EstimateText cuts UTF-8 text into
 * paragraphs of code points, and WrapParagraph adds each one's lines to a running line count and
 * widest line. PictureSize tries the file, then the recipe, then the default card, while
 * ImageFileSize picks a parser by extension and reads only the head of the file. A parser that
 * cannot follow its input returns nothing, which lets PictureSize move on to the next source.
 */
#include "platform/headless/Metrics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Decodes one UTF-8 character at i and advances i; malformed bytes read as U+FFFD one byte at a time.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto b0 = uint8_t(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Number of continuation bytes the lead byte promises, or -1 for a byte that cannot start a
    // character: 0x80 to 0xC1 are continuations or overlong leads, and 0xF5 upwards lies beyond
    // Unicode.
    const int extra = b0 >= 0xF5 ? -1 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shifted mask keeps the lead byte's payload bits, 0x0F for a three-byte character. E4 B8
    // AD gives 4, then 0x138, then 0x4E2D.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = uint8_t(s[i + size_t(k)]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: C3
        // 41 reads as U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// Greedy line filling of one paragraph (no '\n' inside); adds its lines to lineCount, widest to maxLine.
void WrapParagraph(const std::vector<char32_t>& chars, float size, float maxWidth, float& maxLine, int& lineCount) {
    auto advance = [&](char32_t c) { return (IsWide(c) ? Metrics::WideAdvance : Metrics::NarrowAdvance) * size; };
    float line = 0;       // width of the current line
    bool lineHasInk = false;
    // Spaces are held back here until a token follows them on the same line, so those at a wrap or
    // after the last word add no width.
    float pendingSpace = 0;
    // Starts at 1, so an empty paragraph still takes up a line.
    int lines = 1;
    auto newLine = [&] {
        maxLine = std::max(maxLine, line);
        ++lines;
        line = 0;
        lineHasInk = false;
        pendingSpace = 0;
    };
    size_t i = 0;
    while (i < chars.size()) {
        const char32_t c = chars[i];
        if (c == U' ' || c == U'\t') {
            if (lineHasInk || lines == 1) pendingSpace += advance(c);
            ++i;
            continue;
        }
        // A token: one wide glyph, or a run of narrow non-space glyphs (a word).
        size_t end = i + 1;
        if (!IsWide(c))
            while (end < chars.size() && !IsWide(chars[end]) && chars[end] != U' ' && chars[end] != U'\t') ++end;
        float tokenWidth = 0;
        for (size_t k = i; k < end; ++k) tokenWidth += advance(chars[k]);

        // At size 10 and maxWidth 30, "ab cde" needs 11 + 5.5 + 16.5 = 33, so "cde" moves to a
        // second line and the space is dropped. A line without ink is not broken, which avoids an
        // empty line before a long first word.
        if (maxWidth > 0 && lineHasInk && line + pendingSpace + tokenWidth > maxWidth) newLine();
        // Tested again because the token may fit now that it has a fresh line.
        if (maxWidth > 0 && line + pendingSpace + tokenWidth > maxWidth) {
            // A word wider than a whole line is cut between glyphs.
            line += pendingSpace;
            pendingSpace = 0;
            for (size_t k = i; k < end; ++k) {
                const float w = advance(chars[k]);
                // The ink test puts at least one glyph on each line, even when maxWidth is
                // narrower than a glyph.
                if (lineHasInk && line + w > maxWidth) newLine();
                line += w;
                lineHasInk = true;
            }
        } else {
            line += pendingSpace + tokenWidth;
            pendingSpace = 0;
            lineHasInk = true;
        }
        i = end;
    }
    // A paragraph of nothing but spaces keeps their width.
    if (!lineHasInk) line += pendingSpace;
    maxLine = std::max(maxLine, line);
    lineCount += lines;
}

// Reads at most `limit` bytes from the start of a file.
std::vector<uint8_t> ReadHead(const std::string& file, size_t limit) {
    std::vector<uint8_t> data;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return data;
    data.resize(limit);
    // Shrinks the buffer to the bytes really read; a file that cannot be opened gives an empty
    // buffer, which the parsers reject.
    data.resize(std::fread(data.data(), 1, limit, f.get()));
    return data;
}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

std::optional<SizeI> Checked(uint32_t w, uint32_t h) {
    // The upper limit of 65536 also keeps the conversion to int in range.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return SizeI{int(w), int(h)};
}

std::optional<SizeI> PngSize(const std::vector<uint8_t>& d) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The signature takes 8 bytes and the chunk length 4, so IHDR stands at 12, the width at 16
    // and the height at 20. That makes 24 bytes enough for the whole answer.
    if (d.size() < 24 || std::memcmp(d.data(), sig, 8) != 0 || std::memcmp(d.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Checked(Be32(d.data() + 16), Be32(d.data() + 20));
}

// Walks the marker segments after the two opening bytes until a frame header gives the size.
// Running out of data before one is found yields nothing.
std::optional<SizeI> JpegSize(const std::vector<uint8_t>& d) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    size_t p = 2;
    while (p + 4 <= d.size()) {
        if (d[p] != 0xFF) return std::nullopt;
        const uint8_t marker = d[p + 1];
        if (marker == 0xFF) {  // fill byte
            ++p;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            p += 2;
            continue;
        }
        const size_t length = Be16(d.data() + p + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie inside the frame header range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (p + 9 > d.size()) return std::nullopt;
            // The height is stored before the width, after the marker, the length and one
            // precision byte.
            return Checked(Be16(d.data() + p + 7), Be16(d.data() + p + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        p += 2 + length;
    }
    return std::nullopt;
}

// The number at the start of s ("128", "64.5px"), rounded; nothing when s does not start with one.
std::optional<uint32_t> LeadingNumber(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first character that is not part of the number, so a unit is ignored
    // and "64.5px" gives 65. The negated test refuses NaN along with zero and negatives.
    if (ec != std::errc() || end == s.data() || !(v > 0) || v > 65536) return std::nullopt;
    return uint32_t(v + 0.5);
}

// The value of attribute `name` inside the tag text, or "".
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t from = 0;
    while ((from = tag.find(name, from)) != std::string_view::npos) {
        // Keeps "width" from matching inside "stroke-width"; the search then goes on behind the
        // rejected match.
        const bool startsWord = from == 0 || std::isspace(uint8_t(tag[from - 1]));
        size_t p = from + name.size();
        from = p;
        if (!startsWord) continue;
        while (p < tag.size() && std::isspace(uint8_t(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(uint8_t(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p];
        const size_t close = tag.find(quote, p + 1);
        if (close == std::string_view::npos) return {};
        return tag.substr(p + 1, close - p - 1);
    }
    return {};
}

std::optional<SizeI> SvgSize(const std::vector<uint8_t>& d) {
    const std::string_view text(reinterpret_cast<const char*>(d.data()), d.size());
    const size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open + 4, close - open - 4);
    const std::string_view w = Attribute(tag, "width"), h = Attribute(tag, "height");
    // A percentage depends on the surrounding page and gives no pixel size, so the viewBox is used
    // instead, as it is when either attribute is missing or unreadable.
    const bool percent = w.find('%') != std::string_view::npos || h.find('%') != std::string_view::npos;
    if (!percent)
        if (auto ww = LeadingNumber(w), hh = LeadingNumber(h); ww && hh) return Checked(*ww, *hh);
    // viewBox="minX minY width height"
    std::string box(Attribute(tag, "viewBox"));
    // Commas become spaces so that one loop reads both forms; "0,0,24,32" gives 24 by 32.
    std::replace(box.begin(), box.end(), ',', ' ');
    double v[4];
    int count = 0;
    const char* p = box.c_str();
    const char* end = p + box.size();
    while (count < 4 && p < end) {
        while (p < end && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, end, v[count]);
        if (ec != std::errc()) break;
        ++count;
        p = next;
    }
    // The count is checked first because entries of v that were not parsed are uninitialized.
    if (count == 4 && v[2] > 0 && v[3] > 0 && v[2] <= 65536 && v[3] <= 65536)
        return Checked(uint32_t(v[2] + 0.5), uint32_t(v[3] + 0.5));
    return std::nullopt;
}

// Lowercases only the characters of s, so the suffix must be passed in lower case.
bool EndsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(uint8_t(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

Vec2 Metrics::EstimateText(const std::string& text, int fontSize, float maxWidth) {
    const float size = float(std::max(fontSize, 1));
    float maxLine = 0;
    int lines = 0;
    std::vector<char32_t> paragraph;
    size_t i = 0;
    while (true) {
        // The end of the text acts as a last '\n' and flushes the final paragraph. Empty text
        // therefore measures one line high, and "a\n" two.
        const bool atEnd = i >= text.size();
        const char32_t c = atEnd ? U'\n' : NextCodepoint(text, i);
        if (c == U'\n') {
            WrapParagraph(paragraph, size, maxWidth, maxLine, lines);
            paragraph.clear();
            if (atEnd) break;
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    return {maxLine, float(lines) * LineHeight * size};
}

std::optional<SizeI> Metrics::ImageFileSize(const std::string& file) {
    if (EndsWith(file, ".png")) return PngSize(ReadHead(file, 24));
    // Metadata segments can push the frame header far into a JPEG, hence the much larger read than
    // for PNG.
    if (EndsWith(file, ".jpg") || EndsWith(file, ".jpeg")) return JpegSize(ReadHead(file, 1u << 20));
    if (EndsWith(file, ".svg")) return SvgSize(ReadHead(file, 64u << 10));
    return std::nullopt;
}

PictureRecipe Metrics::DefaultPicture(const std::string& path) {
    PictureRecipe card;
    card.shape = PictureRecipe::Shape::RoundRect;
    card.size = {128, 128};
    card.fill = Color::Rgb(0x808080);
    card.border = Color::Rgb(0x404040);
    card.borderWidth = 4;
    const size_t slash = path.find_last_of('/');
    card.label = slash == std::string::npos ? path : path.substr(slash + 1);
    card.labelColor = Color::White();
    card.labelSize = 24;
    return card;
}

const std::vector<std::string>& Metrics::PictureExtensions() {
    static const std::vector<std::string> extensions{".png", ".jpg", ".svg"};
    return extensions;
}

SizeI Metrics::PictureSize(const std::string& path) {
    if (path.empty()) return {};
    // A file that is found but whose size cannot be read falls through to the recipe.
    if (auto file = Assets::FindFile(path, PictureExtensions()))
        if (auto size = ImageFileSize(*file)) return *size;
    if (auto recipe = Assets::MakePicture(path)) return recipe->size;
    return DefaultPicture(path).size;
}

}  // namespace platform
