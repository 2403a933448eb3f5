// The window backend on SDL's dummy drivers: painting a frame and reading it back, measuring, input, sound.
//
// Every test runs with SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy, so no
// window appears and no sound is heard; the software renderer still paints
// real pixels. When SDL cannot start even so, the tests are skipped.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempAssets.h"
#include "platform/Log.h"
#include "platform/headless/Metrics.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlBackend.h"

using platform::Color;
using platform::DrawImage;
using platform::DrawList;
using platform::DrawRect;
using platform::DrawText;
using platform::InputEvent;
using platform::PictureRecipe;
using platform::SdlBackend;

namespace {

// Sets environment variables for a scope and puts the old values back.
class EnvGuard {
public:
    // The old value is recorded before the change, and a null value unsets the variable. Setting
    // one name twice is fine: both old values are kept and undone in turn.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Undoes the changes newest first, so the oldest saved value wins. If a variable held A and
    // was set to B and then C, the list holds A, B; B is put back first and A last. Restoring in
    // forward order would leave B behind.
    ~EnvGuard() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    void Remember(const char* name) {
        // The text is copied into a string because a later setenv or unsetenv may invalidate the
        // pointer from getenv. An empty optional stands for "was not set", which differs from
        // being set to nothing.
        const char* old = std::getenv(name);
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// A screenshot read back into memory.
class Shot {
public:
    // Converts whatever format the file had to 32-bit ARGB, which At relies on when it reads
    // pixels as uint32_t. If loading or converting fails, the surface stays null, so callers check
    // Ok() before using W, H or At.
    explicit Shot(const std::string& file) {
        platform::SurfacePtr loaded(IMG_Load(file.c_str()));
        if (loaded) _surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    [[nodiscard]] bool Ok() const { return bool(_surface); }
    [[nodiscard]] int W() const { return _surface->w; }
    [[nodiscard]] int H() const { return _surface->h; }
    [[nodiscard]] Color At(int x, int y) const {
        // The pitch is a row's length in bytes and may include padding, so the row is found with
        // byte arithmetic and only then read as 32-bit pixels. x and y must lie inside the
        // picture.
        const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        // A pixel is 0xAARRGGBB, so red sits 16 bits up and green 8. The stored alpha is dropped
        // and reported as 255.
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
    }
    // Pixels in a rectangle that are brighter than `level` on every channel.
    [[nodiscard]] int CountBright(int x0, int y0, int w, int h, int level) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Color c = At(x, y);
                // The comparison adds 0 or 1. All three channels must pass, so white text counts
                // while a pure blue or green pixel does not, however strong it is.
                n += c.r > level && c.g > level && c.b > level;
            }
        return n;
    }

private:
    platform::SurfacePtr _surface;
};

::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 8) {
    // The channels are promoted to int before subtracting, so a negative difference reaches abs
    // intact. Alpha is not compared. The default tolerance of 8 leaves room for rounding in
    // scaling and blending.
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    // Returning an AssertionResult rather than a bool lets EXPECT_TRUE print both colours when the
    // check fails.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") wanted (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
}

// A 20 × 10 PNG: left half red, right half blue.
void WriteTwoTone(const std::string& file) {
    // TempAssets makes just its own root folder, so the subfolders of the picture's path have to
    // be created before saving.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    // A failed ASSERT leaves this helper, not the test that called it; that test goes on and fails
    // later on the missing picture.
    ASSERT_TRUE(s);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s.get(), &left, 0xFFFF0000u);
    SDL_FillRect(s.get(), &right, 0xFF0000FFu);
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
}

// Sets the path and target rectangle and leaves the other fields at their defaults, so a test
// changes just the property it is about, such as flipX or tint.
DrawImage Image(const std::string& path, platform::RectF dst) {
    DrawImage image;
    image.image = path;
    image.dst = dst;
    return image;
}

// Opens a new 300 × 400 backend for each test over a throwaway assets folder, with two recipe
// pictures registered: a plain green square and a bordered, labelled card. Tests build a DrawList
// and check the pixels that come back.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers must be chosen before Open, because SDL picks its video and audio drivers
        // when those subsystems start.
        env.Set("SDL_VIDEODRIVER", "dummy");
        env.Set("SDL_AUDIODRIVER", "dummy");
        PictureRecipe green;
        green.shape = PictureRecipe::Shape::Rect;
        green.size = {32, 32};
        green.fill = Color::Rgb(0x00FF00);
        green.borderWidth = 0;
        // The recipe is captured by value: the maker is called after SetUp has returned, when the
        // local variable no longer exists.
        platform::Assets::RegisterPictureMaker("WkSdl/Green", [green](const std::string&) {
            return std::optional<PictureRecipe>(green);
        });
        PictureRecipe card;
        card.shape = PictureRecipe::Shape::RoundRect;
        card.size = {96, 96};
        card.fill = Color::Rgb(0x3060C0);
        card.border = Color::White();
        // The card is drawn at its own size of 96 × 96 in the paint test, so this border is 4
        // screen pixels wide there.
        card.borderWidth = 4;
        card.label = "骑士";
        card.labelSize = 40;
        platform::Assets::RegisterPictureMaker("WkSdl/Card", [card](const std::string&) {
            return std::optional<PictureRecipe>(card);
        });
        backend = std::make_unique<SdlBackend>();
        platform::BackendConfig config;
        config.window = {300, 400};
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, so it has
        // to cope with a backend that did not open.
        if (!backend->Open(config)) GTEST_SKIP() << "SDL cannot start even with dummy drivers: " << SDL_GetError();
    }
    // Destroys the backend while the assets folder and the dummy driver settings are still in
    // place; the members below are destroyed after this.
    void TearDown() override { backend.reset(); }

    // Presents a list, saves it and reads it back.
    Shot PresentAndRead(const DrawList& list, const std::string& name = "shot.bmp") {
        // The order matters: a screenshot shows the last presented frame, and SaveScreenshot
        // returns false when nothing has been presented.
        backend->Present(list);
        const std::string file = assets.Path(name);
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // failed save the Shot is normally empty, and the caller's check of Ok() stops the test.
        EXPECT_TRUE(backend->SaveScreenshot(file));
        return Shot(file);
    }

    EnvGuard env;
    wktest::TempAssets assets;
    std::unique_ptr<SdlBackend> backend;
};

}  // namespace

TEST_F(SdlBackendTest, OpensAWindowOfTheConfiguredSize) {
    EXPECT_FALSE(backend->IsHeadless());
    EXPECT_EQ(backend->ScreenSize(), (platform::SizeI{300, 400}));
    EXPECT_FALSE(backend->RendererName().empty());
    EXPECT_FALSE(backend->SaveScreenshot(assets.Path("early.bmp")));  // nothing presented yet
}

// Gives each drawing feature its own patch of one frame, then samples points chosen to tell right
// from wrong. When moving a command, move its sample points too.
TEST_F(SdlBackendTest, PaintsPicturesTextsAndRectanglesInOrder) {
    WriteTwoTone(assets.Path("Images/WkSdl/TwoTone.png"));
    DrawList list;
    list.clear = Color::Black();
    list.commands.emplace_back(Image("WkSdl/Green", {10, 10, 40, 40}));
    DrawImage flipped = Image("Images/WkSdl/TwoTone", {60, 10, 40, 20});
    // The source is red then blue. Mirrored into x 60 to 100, blue covers 60 to 80 and red 80 to
    // 100, hence the samples at 65 and 95.
    flipped.flipX = true;
    list.commands.emplace_back(flipped);
    DrawImage half = Image("Images/WkSdl/TwoTone", {110, 10, 40, 20});
    // Half of the 40 pixel width is painted, x 110 to 130. The sample at 115 shows the picture,
    // and 145 still shows the clear colour.
    half.fillAmount = 0.5f;
    list.commands.emplace_back(half);
    DrawImage gray = Image("WkSdl/Green", {160, 10, 40, 40});
    gray.gray = true;
    list.commands.emplace_back(gray);
    DrawImage tinted = Image("WkSdl/Green", {10, 60, 40, 40});
    // The tint multiplies the picture: green 255 × 128 / 255 gives 128, which is the 0x008000
    // expected at (30, 80).
    tinted.tint = Color::Rgb(0x808080);
    list.commands.emplace_back(tinted);
    DrawImage turned = Image("Images/WkSdl/TwoTone", {60, 60, 40, 20});
    // The turn is about the centre (80, 70), so the 40 × 20 box comes to cover x 70 to 90 and y 50
    // to 90. The samples at y 55 and 85 lie above and below the unturned box, so they also prove
    // that the picture was really rotated.
    turned.rotationDeg = 90;  // clockwise: the red left half ends on top
    list.commands.emplace_back(turned);
    DrawImage grayFile = Image("Images/WkSdl/TwoTone", {160, 60, 40, 20});
    // Greying a picture from a file is checked separately from greying a recipe picture. Red
    // should give 0.299 × 255 = 76 and blue 0.114 × 255 = 29, the usual luma weights.
    grayFile.gray = true;
    list.commands.emplace_back(grayFile);
    DrawText text;
    text.text = "城墙守卫";
    text.box = {10, 110, 220, 50};
    text.fontSize = 28;
    list.commands.emplace_back(text);
    list.commands.emplace_back(DrawRect{{10, 200, 50, 30}, Color::Rgb(0x0000FF), true});
    // The last field chooses filling or outlining. For the outline, x 100 on the left edge must be
    // red while the middle at (125, 215) stays black.
    list.commands.emplace_back(DrawRect{{100, 200, 50, 30}, Color::Rgb(0xFF0000), false});
    DrawImage plain = Image("", {170, 200, 20, 20});
    plain.tint = Color::Rgb(0xFFFF00);
    list.commands.emplace_back(plain);
    list.commands.emplace_back(Image("WkSdl/Card", {10, 250, 96, 96}));
    list.commands.emplace_back(Image("WkSdl/Green", {200, 250, 40, 40}));
    // Lies wholly inside the green square drawn just before. (220, 270) must be magenta and (205,
    // 255), outside the overlap, still green; reversing the painting order would hide the magenta.
    list.commands.emplace_back(DrawRect{{210, 260, 20, 20}, Color::Rgb(0xFF00FF), true});  // painted later: on top

    const Shot shot = PresentAndRead(list);
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.W(), 300);
    EXPECT_TRUE(Near(shot.At(30, 30), Color::Rgb(0x00FF00)));
    EXPECT_TRUE(Near(shot.At(65, 20), Color::Rgb(0x0000FF)));  // flipped: blue on the left
    EXPECT_TRUE(Near(shot.At(95, 20), Color::Rgb(0xFF0000)));
    EXPECT_TRUE(Near(shot.At(115, 20), Color::Rgb(0xFF0000)));  // half filled from the left
    EXPECT_TRUE(Near(shot.At(145, 20), Color::Black()));
    const Color g = shot.At(180, 30);
    EXPECT_GT(g.g, 100);
    // Equal channels are what makes a colour grey; the exact level is left open here, apart from
    // the lower bound above.
    EXPECT_TRUE(g.r == g.g && g.g == g.b) << int(g.r) << "," << int(g.g) << "," << int(g.b);
    EXPECT_TRUE(Near(shot.At(30, 80), Color::Rgb(0x008000)));
    EXPECT_TRUE(Near(shot.At(165, 70), Color{76, 76, 76, 255}, 2));  // grey of red, then of blue
    EXPECT_TRUE(Near(shot.At(195, 70), Color{29, 29, 29, 255}, 2));
    EXPECT_TRUE(Near(shot.At(80, 55), Color::Rgb(0xFF0000)));
    EXPECT_TRUE(Near(shot.At(80, 85), Color::Rgb(0x0000FF)));
    // Whether a font is found depends on the machine. With one, enough bright glyph pixels must
    // appear; without one, the backend outlines the text box, whose left edge is at x 10.
    if (backend->HasFont()) {
        EXPECT_GT(shot.CountBright(10, 110, 220, 50, 180), 60);
    } else {
        EXPECT_TRUE(Near(shot.At(10, 130), Color::White()));  // the text's box outline
    }
    // The text box ends at y 160 and the rectangles start at 200, so the strip from 165 to 195
    // belongs to no command and must stay dark.
    EXPECT_EQ(shot.CountBright(10, 165, 220, 30, 60), 0);   // nothing spills below the text
    EXPECT_TRUE(Near(shot.At(35, 215), Color::Rgb(0x0000FF)));
    EXPECT_TRUE(Near(shot.At(100, 215), Color::Rgb(0xFF0000)));
    EXPECT_TRUE(Near(shot.At(125, 215), Color::Black()));
    EXPECT_TRUE(Near(shot.At(180, 210), Color::Rgb(0xFFFF00)));
    EXPECT_TRUE(Near(shot.At(58, 252), Color::White()));   // the card's border
    EXPECT_TRUE(Near(shot.At(20, 298), Color::Rgb(0x3060C0)));
    if (backend->HasFont()) {
        // The counted square starts 20 pixels inside the card, clear of the 4 pixel white border.
        // The card's fill has a red channel of just 0x30, so it does not count as bright and the
        // label alone can reach the total.
        EXPECT_GT(shot.CountBright(30, 270, 56, 56, 200), 40);  // the label
    }
    EXPECT_TRUE(Near(shot.At(220, 270), Color::Rgb(0xFF00FF)));
    EXPECT_TRUE(Near(shot.At(205, 255), Color::Rgb(0x00FF00)));
    // No command touches this corner, so it shows the clear colour.
    EXPECT_TRUE(Near(shot.At(290, 390), Color::Black()));
}

TEST_F(SdlBackendTest, PngScreenshotsReadBackAtTheScreenSize) {
    DrawList list;
    list.clear = Color::Rgb(0x204060);
    // The list has no commands, so the whole frame is the clear colour. PNG is lossless, which is
    // why a tolerance of 1 is enough below.
    const Shot shot = PresentAndRead(list, "shot.png");
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.W(), 300);
    EXPECT_EQ(shot.H(), 400);
    EXPECT_TRUE(Near(shot.At(150, 200), Color::Rgb(0x204060), 1));
}

TEST_F(SdlBackendTest, MeasuresTextsWithTheFont) {
    if (!backend->HasFont()) {
        // Without a font, measuring must agree exactly with the estimate from the headless
        // metrics.
        EXPECT_EQ(backend->MeasureText("中文", 20), platform::Metrics::EstimateText("中文", 20));
        return;
    }
    // Two full-width glyphs at size 20 come to about 40 pixels across and one line high. The
    // bounds are loose because fonts differ.
    const platform::Vec2 line = backend->MeasureText("中文", 20);
    EXPECT_GT(line.x, 30);
    EXPECT_LT(line.x, 50);
    EXPECT_GT(line.y, 16);
    EXPECT_LT(line.y, 34);
    // Twelve glyphs of about 20 pixels in a width of 50: two fit and a third would need 60, so
    // about six lines result. The check asks for four lines at least, less 4 pixels for
    // differences in line spacing.
    const platform::Vec2 wrapped = backend->MeasureText("城墙守卫城墙守卫城墙守卫", 20, 50);
    EXPECT_LE(wrapped.x, 50);
    EXPECT_GE(wrapped.y, 4 * line.y - 4);  // two glyphs a line
    const platform::Vec2 lines = backend->MeasureText("一\n二", 20);
    EXPECT_GE(lines.y, 2 * line.y - 2);
    EXPECT_EQ(backend->MeasureText("", 20).x, 0);
}

TEST_F(SdlBackendTest, ImageSizesComeFromFilesRecipesOrTheDefaultCard) {
    WriteTwoTone(assets.Path("Images/WkSdl/TwoTone.png"));
    // The name is given without its extension, and the size comes from the PNG itself.
    EXPECT_EQ(backend->ImageSize("Images/WkSdl/TwoTone"), (platform::SizeI{20, 10}));
    EXPECT_EQ(backend->ImageSize("WkSdl/Green"), (platform::SizeI{32, 32}));
    // Neither a file nor a maker exists for this name, so the default picture for its last part,
    // "Thing", decides the size.
    EXPECT_EQ(backend->ImageSize("Images/WkSdlNone/Thing"), platform::Metrics::DefaultPicture("Thing").size);
    EXPECT_EQ(backend->ImageSize(""), (platform::SizeI{0, 0}));
}

TEST_F(SdlBackendTest, TranslatesMouseTouchKeysAndQuit) {
    std::vector<InputEvent> events;
    // Opening a window can queue events of its own. They are drained first, or the exact count
    // below would be off.
    backend->Poll(events);  // whatever the window said on opening
    events.clear();

    // SDL_PushEvent copies the event into the queue, so one variable can be changed and pushed
    // again. It returns 1 when the event was queued and 0 when a filter dropped it.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 6;
    push(e);
    e.button.button = SDL_BUTTON_RIGHT;  // not a pointer press
    push(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // a touch copied as a mouse press: the touch itself counts
    push(e);
    // SDL_Event is a union, so it is reset before another kind of event is filled in; old mouse
    // fields would otherwise show up as finger fields.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 × 300 = 150 and 0.25 × 400 = 100,
    // the position expected below.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    push(e);
    e.type = SDL_FINGERUP;
    // The first finger is the one being followed, so its lifting gives the PointerUp even though a
    // second finger went down in between.
    e.tfinger.fingerId = 7;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    // A held key repeats its key-down event; the repeat must not give a second Key event.
    e.key.repeat = 1;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);

    backend->Poll(events);
    // Nine events went in. The right button, the mouse copy of a touch, the second finger and the
    // key repeat are dropped, which leaves five in the order they were pushed.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].position, (platform::Vec2{5, 6}));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[1].position, (platform::Vec2{150, 100}));
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[3].key, SDLK_ESCAPE);
    EXPECT_EQ(events[4].kind, InputEvent::Kind::Quit);
}

TEST_F(SdlBackendTest, FrameTimeIsRealButCapped) {
    (void)backend->NextFrameDelta();
    SDL_Delay(150);
    // The 150 ms wait is longer than the cap, so the result is the cap itself. The call before the
    // wait sets the starting point for the measurement.
    EXPECT_FLOAT_EQ(backend->NextFrameDelta(), SdlBackend::MaxFrameDelta);
    // The time cut off by the cap is not carried over: a call made straight afterwards reports
    // just the short time since the last one.
    const float quick = backend->NextFrameDelta();
    EXPECT_GE(quick, 0);
    EXPECT_LT(quick, SdlBackend::MaxFrameDelta);
}

TEST_F(SdlBackendTest, PlaysSynthesisedMusicAndSoundsOrStaysSilent) {
    // The maker is registered under the "Music/" folder, while PlayMusic gets the bare name. A
    // note is frequency, seconds and volume, and a frequency of 0 is a rest, so this tune lasts
    // 0.25 s.
    platform::Assets::RegisterSoundMaker("Music/WkSdlTune", [](const std::string&) {
        platform::SoundRecipe tune;
        tune.notes = {{523, 0.1f, 0.5f}, {0, 0.05f, 1}, {659, 0.1f, 0.5f}};
        return std::optional<platform::SoundRecipe>(tune);
    });
    backend->PlayMusic("WkSdlTune", true, 0.5f);
    backend->PlaySound("WkSdlTune", 1);
    backend->PlaySound("WkSdlUnknown", 1);  // the default blip
    // A machine may have no usable audio even with the dummy driver. The calls above must then
    // still be harmless, and the rest of the test does not apply.
    if (!backend->HasAudio()) {
        EXPECT_EQ(backend->CurrentMusic(), "");
        return;
    }
    EXPECT_EQ(backend->CurrentMusic(), "WkSdlTune");
    backend->SetMusicVolume(0.2f);
    backend->PlayMusic("WkSdlTune", true, 0.3f);  // goes on
    EXPECT_EQ(backend->CurrentMusic(), "WkSdlTune");
    // The history is cleared so that the message found below must come from the next call.
    platform::Log::ClearHistory();
    backend->PlayMusic("WkSdlNothing", true, 1);  // no file, no recipe: silence, said once
    EXPECT_EQ(backend->CurrentMusic(), "");
    EXPECT_TRUE(platform::Log::Contains("no music WkSdlNothing"));
    backend->PlayMusic("WkSdlTune", false, 1);
    backend->StopMusic();
    EXPECT_EQ(backend->CurrentMusic(), "");
}

// Uses no fixture, because an open backend would keep SDL initialised and spoil the SDL_WasInit
// check. SDL_VIDEODRIVER is set twice here; EnvGuard undoes both changes and ends at the original
// value.
TEST(SdlDisplayTest, ProbeNeedsADisplayOrADriverAndLeavesSdlAsItWas) {
    EnvGuard env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(platform::DisplayAvailable());
    env.Set("SDL_VIDEODRIVER", "dummy");
    const bool available = platform::DisplayAvailable();
    // Checked before the skip, so the probe must shut down what it started whether or not it found
    // a driver.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    if (!available) GTEST_SKIP() << "SDL's dummy video driver does not start here";
}

TEST(PictureShapeTest, OutlinesStayInsideTheirRectangle) {
    // Not square on purpose of the check: the right and bottom sides are 10 + 60 = 70 and 20 + 40
    // = 60, and a circle sized by the shorter side alone would miss the left and right sides.
    const platform::RectF rect{10, 20, 60, 40};
    for (auto shape : {PictureRecipe::Shape::Rect, PictureRecipe::Shape::RoundRect, PictureRecipe::Shape::Circle,
                       PictureRecipe::Shape::Diamond, PictureRecipe::Shape::Hexagon}) {
        const auto points = platform::PictureCache::ShapeOutline(shape, rect);
        ASSERT_GE(points.size(), 4u) << int(shape);
        // The starting values lie far outside the rectangle, so the first point replaces all four.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Each shape touches all four sides of its rectangle and never leaves it.
        EXPECT_NEAR(minX, 10, 0.01) << int(shape);
        EXPECT_NEAR(maxX, 70, 0.01) << int(shape);
        EXPECT_NEAR(minY, 20, 0.01) << int(shape);
        EXPECT_NEAR(maxY, 60, 0.01) << int(shape);
    }
    EXPECT_EQ(platform::PictureCache::Gray(Color::Rgb(0xFFFFFF)), Color::White());
    // Pure green gives 0.587 × 255, rounded to 150, and the alpha of 7 passes through unchanged.
    // White staying white above shows that the weights add up to one.
    EXPECT_EQ(platform::PictureCache::Gray(Color::Rgb(0x00FF00, 7)), (Color{150, 150, 150, 7}));
}
