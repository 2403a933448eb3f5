// The backend without a window: fixed frames, kept draw lists, estimates, recorded audio, injected input.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Metrics.h"

using platform::BackendConfig;
using platform::DrawList;
using platform::DrawText;
using platform::HeadlessBackend;
using platform::InputEvent;

namespace {
// Uses EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
// function that returns one.
HeadlessBackend Opened(platform::SizeI window = {540, 960}) {
    HeadlessBackend backend;
    BackendConfig config;
    config.window = window;
    EXPECT_TRUE(backend.Open(config));
    return backend;
}
}  // namespace

TEST(HeadlessBackendTest, MadeByTheFactoryAndHeadless) {
    auto backend = platform::MakeHeadlessBackend();
    EXPECT_TRUE(backend->IsHeadless());
    // The factory hands out the general backend type. Tests that cast it down to read its records
    // depend on this concrete type.
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(backend.get()), nullptr);
}

TEST(HeadlessBackendTest, FramesAreFixedAndScreenIsTheConfiguredWindow) {
    HeadlessBackend backend = Opened({720, 1280});
    EXPECT_EQ(backend.ScreenSize(), (platform::SizeI{720, 1280}));
    // Repeated calls give the same step however much real time passes, which keeps frame counts in
    // tests repeatable.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(backend.NextFrameDelta(), 1.0f / 60.0f);
    BackendConfig bad;
    // A negative step can't drive a frame, so Open falls back to 1/60. The same backend is opened
    // a second time here.
    bad.fixedDelta = -3;
    backend.Open(bad);
    EXPECT_FLOAT_EQ(backend.NextFrameDelta(), 1.0f / 60.0f);
}

TEST(HeadlessBackendTest, PresentCountsFramesAndKeepsTheLastList) {
    HeadlessBackend backend = Opened();
    EXPECT_EQ(backend.FrameCount(), 0u);
    EXPECT_TRUE(backend.LastDrawList().commands.empty());
    DrawList list;
    DrawText text;
    text.text = "第一帧";
    list.commands.emplace_back(text);
    backend.Present(list);
    text.text = "第二帧";
    // Assign replaces the first command, so the second list again holds one entry and the kept
    // list must not have grown to two.
    list.commands.assign({text});
    backend.Present(list);
    list.Clear();  // the kept copy is the backend's own
    EXPECT_EQ(backend.FrameCount(), 2u);
    ASSERT_EQ(backend.LastDrawList().commands.size(), 1u);
    EXPECT_EQ(std::get<DrawText>(backend.LastDrawList().commands[0]).text, "第二帧");
    // There is no window to take a picture of, so the call reports failure.
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
}

TEST(HeadlessBackendTest, MeasuresLikeTheEstimate) {
    HeadlessBackend backend = Opened();
    // The backend and the estimate must give equal sizes, with and without a maximum width, or a
    // layout tested here would not match the estimate.
    EXPECT_EQ(backend.MeasureText("攻击力 12", 24), platform::Metrics::EstimateText("攻击力 12", 24));
    EXPECT_EQ(backend.MeasureText("攻击力攻击力", 24, 50), platform::Metrics::EstimateText("攻击力攻击力", 24, 50));
    EXPECT_EQ(backend.ImageSize(""), (platform::SizeI{0, 0}));
    // A missing picture has the default card's size, so a layout still gets a usable size. Only
    // the label depends on the name, so "Thing" is enough for the comparison.
    EXPECT_EQ(backend.ImageSize("Images/NoSuch/Thing"), platform::Metrics::DefaultPicture("Thing").size);
}

TEST(HeadlessBackendTest, InjectedInputComesOutOfTheNextPollOnce) {
    HeadlessBackend backend = Opened();
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.position = {10, 20};
    backend.Inject(down);
    InputEvent quit;
    quit.kind = InputEvent::Kind::Quit;
    // Quit goes in second and must come out second: the order of injection is kept across
    // different kinds of events.
    backend.Inject(quit);
    std::vector<InputEvent> events;
    backend.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].position, (platform::Vec2{10, 20}));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Quit);
    // Emptied by hand, so that anything found afterwards can only come from the second Poll.
    events.clear();
    backend.Poll(events);
    EXPECT_TRUE(events.empty());
}

TEST(HeadlessBackendTest, RecordsMusicWithoutRestartingTheLoopingPiece) {
    HeadlessBackend backend = Opened();
    backend.PlayMusic("Bgm", true, 0.5f);
    backend.PlayMusic("Bgm", true, 0.25f);  // same piece: goes on, new volume
    EXPECT_EQ(backend.Music(), "Bgm");
    EXPECT_EQ(backend.MusicStarts(), 1u);
    EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.25f);
    backend.PlayMusic("BattleBgm", true, 2.0f);
    EXPECT_EQ(backend.MusicStarts(), 2u);
    EXPECT_FLOAT_EQ(backend.MusicVolume(), 1.0f);  // volumes are 0..1
    backend.SetMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.1f);
    // An empty name is how the record shows that no music is playing.
    backend.StopMusic();
    EXPECT_EQ(backend.Music(), "");
    backend.PlayMusic("Win", false, 1);
    backend.PlayMusic("Win", false, 1);  // a piece that does not loop starts again
    // Bgm counts once, BattleBgm once and Win twice, which makes 4. StopMusic does not set the
    // count back.
    EXPECT_EQ(backend.MusicStarts(), 4u);
    EXPECT_FALSE(backend.MusicLoops());
}

TEST(HeadlessBackendTest, RecordsSoundsWithTheirFrameAndKeepsABoundedHistory) {
    HeadlessBackend backend = Opened();
    backend.PlaySound("Coin", 0.5f);
    // Even an empty draw list counts as a frame, so Coin is stamped with frame 0 and Hit with
    // frame 1.
    backend.Present({});
    backend.PlaySound("Hit", 1);
    ASSERT_EQ(backend.Sounds().size(), 2u);
    EXPECT_EQ(backend.Sounds()[0].name, "Coin");
    EXPECT_FLOAT_EQ(backend.Sounds()[0].volume, 0.5f);
    EXPECT_EQ(backend.Sounds()[0].frame, 0u);
    EXPECT_EQ(backend.Sounds()[1].frame, 1u);
    // Together with Coin and Hit this makes SoundHistoryLimit + 12 sounds. The history stays at
    // its limit and keeps the newest, while SoundCount goes on counting those dropped.
    for (size_t i = 0; i < HeadlessBackend::SoundHistoryLimit + 10; ++i) backend.PlaySound("HitRock", 1);
    EXPECT_EQ(backend.Sounds().size(), HeadlessBackend::SoundHistoryLimit);
    EXPECT_EQ(backend.SoundCount(), HeadlessBackend::SoundHistoryLimit + 12);
    EXPECT_EQ(backend.Sounds().back().name, "HitRock");
}
