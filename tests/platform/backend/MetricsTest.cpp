// Size answers without font or decoder: text estimates, picture headers, default pictures.
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "platform/headless/Metrics.h"

using platform::Metrics;
using platform::PictureRecipe;
using platform::SizeI;

namespace {
// `keep` must not be larger than the input: resize would then pad with zeros instead of cutting.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}
}  // namespace

TEST(MetricsTest, EstimatesTextByGlyphKindAndWrapsGreedily) {
    struct Case {
        const char* text;
        int size;
        float maxWidth;
        float w, h;
    };
    // The numbers follow from three factors of the text size: 0.55 for a narrow glyph, 1 for a
    // wide one, 1.2 for a line's height. "a中" at 10 is 5.5 + 10 = 15.5. A maximum width of 0 means
    // no wrapping. At width 20 three narrow glyphs fit (16.5), so ten of them take 4 lines, 48
    // high. Empty text still has the height of one line.
    const Case cases[] = {
        {"", 20, 0, 0, 24},
        {"abc", 20, 0, 33, 24},
        {"中文", 20, 0, 40, 24},
        {"a中", 10, 0, 15.5f, 12},
        {"中文English", 10, 0, 58.5f, 12},
        {"ab\ncd", 10, 0, 11, 24},
        {"hello world", 10, 0, 60.5f, 12},
        {"hello world", 10, 30, 27.5f, 24},      // breaks at the space
        {"中文中文", 10, 25, 20, 24},            // wide glyphs break anywhere
        {"aaaaaaaaaa", 10, 20, 16.5f, 48},       // a word wider than the line is cut
        {"城墙 wall 守卫", 10, 1000, 73, 12},    // room enough: one line
        {"\xff\xfe", 10, 0, 11, 12},             // broken UTF-8 still measures
    };
    for (const Case& c : cases) {
        // Names the text of the failing case, since the checks below print just numbers.
        SCOPED_TRACE(c.text);
        const platform::Vec2 size = Metrics::EstimateText(c.text, c.size, c.maxWidth);
        EXPECT_NEAR(size.x, c.w, 1e-3);
        EXPECT_NEAR(size.y, c.h, 1e-3);
    }
}

TEST(MetricsTest, WrappedTextNeverExceedsTheWidthUnlessOneGlyphDoes) {
    const std::string text = "每回合开始时 gain 2 silver coins, 然后攻击最近的敌人 repeatedly";
    for (float width : {12.0f, 40.0f, 77.0f, 150.0f, 400.0f}) {
        const platform::Vec2 size = Metrics::EstimateText(text, 20, width);
        // At size 20 a wide glyph is 20 across and can't be split, so a width of 12 may be
        // exceeded up to 20. The other widths have to hold.
        EXPECT_LE(size.x, std::max(width, 20.0f)) << width;
    }
}

TEST(MetricsTest, ReadsPictureSizesFromFileHeaders) {
    wktest::TempAssets assets;
    // Just the start of a JPEG. The size is read from the headers, so no picture data has to
    // follow.
    const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1,
                                             0,    1,    0,    0,    0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x32, 0x00,
                                             0x46, 0x03, 0x01, 0x11, 0x00};
    struct Case {
        std::string name;
        std::vector<unsigned char> bytes;
        std::optional<SizeI> size;
    };
    auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
    // A size of zero, an enormous one and a header cut short all give no size. For SVG, width and
    // height come first, with or without px, in either kind of quotes. A percentage is no size, so
    // the viewBox steps in. "stroke-width" must not pass for width, which leaves f.svg without a
    // size.
    const Case cases[] = {
        {"a.png", wktest::PngHeader(37, 91), SizeI{37, 91}},
        {"zero.png", wktest::PngHeader(0, 91), std::nullopt},
        {"huge.png", wktest::PngHeader(1u << 30, 4), std::nullopt},
        {"short.png", Cut(wktest::PngHeader(5, 5), 20), std::nullopt},
        {"text.png", text("not a picture at all, not at all"), std::nullopt},
        {"b.jpg", jpeg, SizeI{70, 50}},
        {"cut.jpg", Cut(jpeg, 24), std::nullopt},
        {"c.svg", text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height='32px'><rect/></svg>"),
         SizeI{64, 32}},
        {"d.svg", text("<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 100 50\"></svg>"), SizeI{100, 50}},
        {"e.svg", text("<svg width=\"100%\" height=\"100%\" viewBox=\"0, 0, 30, 20\">"), SizeI{30, 20}},
        {"f.svg", text("<svg stroke-width=\"3\" height=\"10\">"), std::nullopt},
        {"g.svg", text("<html></html>"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = Metrics::ImageFileSize(assets.Write(c.name, c.bytes));
        // Stops the test when only one side has a size, so the comparison below reads two filled
        // optionals.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(*size, *c.size);
        }
    }
    EXPECT_FALSE(Metrics::ImageFileSize(assets.Path("missing.png")).has_value());
}

TEST(MetricsTest, PictureSizeComesFromTheFileThenTheRecipeThenTheDefaultCard) {
    wktest::TempAssets assets;
    assets.Write("Images/WkMetrics/Card.png", wktest::PngHeader(37, 91));
    // The file exists but its header can't be read, which sets up the fall back from file to
    // recipe.
    assets.Write("WkMetrics/Broken.png", std::string("garbage"));
    // The maker is registered through a static call and not taken back here, so it uses a folder
    // name of its own to stay out of other tests' pictures.
    platform::Assets::RegisterPictureMaker("WkMetrics/", [](const std::string&) {
        PictureRecipe r;
        r.size = {50, 60};
        return std::optional<PictureRecipe>(r);
    });
    EXPECT_EQ(Metrics::PictureSize("Images/WkMetrics/Card"), (SizeI{37, 91}));
    EXPECT_EQ(Metrics::PictureSize("WkMetrics/Thing"), (SizeI{50, 60}));
    // A file without a readable size counts like no file: the maker's 50x60 is used.
    EXPECT_EQ(Metrics::PictureSize("WkMetrics/Broken"), (SizeI{50, 60}));
    EXPECT_EQ(Metrics::PictureSize("Images/Nothing/Here"), Metrics::DefaultPicture("x").size);
    // An empty name means no picture at all, so it gets no default card either.
    EXPECT_EQ(Metrics::PictureSize(""), (SizeI{0, 0}));
}

TEST(MetricsTest, DefaultPictureIsAGreyCardNamedByTheLastSegment) {
    const PictureRecipe card = Metrics::DefaultPicture("Images/Role/骑士");
    EXPECT_EQ(card.label, "骑士");
    EXPECT_EQ(card.shape, PictureRecipe::Shape::RoundRect);
    // Equal red, green and blue make any shade of grey, so the card's brightness may change
    // without breaking the test.
    EXPECT_EQ(card.fill.r, card.fill.g);
    EXPECT_EQ(card.fill.g, card.fill.b);
    // A name without a slash is its own last segment.
    EXPECT_EQ(Metrics::DefaultPicture("Coin").label, "Coin");
}
