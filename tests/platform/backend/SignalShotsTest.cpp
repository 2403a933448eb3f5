// Screenshots asked for from outside: SIGUSR1 is counted, each later frame serves one request.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/Backend.h"
#include "platform/sdl/SignalShots.h"

using platform::SignalShots;

namespace {

// A backend that only records the pictures it is asked to save.
class ShotRecorder final : public platform::Backend {
public:
    bool Open(const platform::BackendConfig&) override { return true; }
    void Close() override {}
    [[nodiscard]] bool IsHeadless() const override { return true; }
    void Poll(std::vector<platform::InputEvent>&) override {}
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    void Present(const platform::DrawList&) override {}
    [[nodiscard]] platform::SizeI ScreenSize() const override { return {540, 960}; }
    [[nodiscard]] platform::Vec2 MeasureText(const std::string&, int, float) override { return {}; }
    [[nodiscard]] platform::SizeI ImageSize(const std::string&) override { return {}; }
    void PlayMusic(const std::string&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlaySound(const std::string&, float) override {}
    // The path is recorded before the result is returned, so a failing save is listed in `saved`
    // too. No file is written, which lets the tests check names and order alone.
    bool SaveScreenshot(const std::string& path) override {
        saved.push_back(path);
        return works;
    }

    std::vector<std::string> saved;
    // Set to false to make the saves that follow report failure.
    bool works = true;
};

class SignalShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side apart. The folder is removed but not
        // created, so tests can see whether Enable makes it.
        dir = std::filesystem::temp_directory_path() /
              ("wk-signal-shots-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // SignalShots keeps its state in static functions shared by all tests, so it is switched
        // off here before the folder goes away.
        SignalShots::Disable();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    ShotRecorder backend;
};

}  // namespace

TEST_F(SignalShotsTest, EachSignalIsOnePictureOnALaterFrameNumberedFromOne) {
    // Must come before the first raise: SIGUSR1 ends the process by default, so a handler has to
    // be in place. Enable also creates the missing folders on the path.
    ASSERT_TRUE(SignalShots::Enable((dir / "shots").string()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots"));
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");  // nothing asked for yet

    // In a single thread, raise returns after the handler has run, so both signals are counted by
    // the time Pending is read.
    ASSERT_EQ(std::raise(SIGUSR1), 0);
    ASSERT_EQ(std::raise(SIGUSR1), 0);
    EXPECT_EQ(SignalShots::Pending(), 2);
    // Two requests are waiting, yet one call saves one picture. The second needs another frame,
    // and the third call finds nothing left.
    const std::string first = SignalShots::AfterPresent(backend);
    const std::string second = SignalShots::AfterPresent(backend);
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");

    EXPECT_EQ(first, (dir / "shots" / "shot-001.png").string());
    EXPECT_EQ(second, (dir / "shots" / "shot-002.png").string());
    EXPECT_EQ(backend.saved, (std::vector<std::string>{first, second}));
    EXPECT_EQ(SignalShots::Pending(), 0);
}

TEST_F(SignalShotsTest, AFailedSaveUsesUpItsRequestAndTheNumberGoesOn) {
    ASSERT_TRUE(SignalShots::Enable(dir.string()));
    backend.works = false;
    SignalShots::Request();
    // The failed attempt still takes number 1, so the next successful picture is number 2.
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");
    EXPECT_EQ(SignalShots::Pending(), 0);  // not retried on every later frame

    backend.works = true;
    SignalShots::Request();
    EXPECT_EQ(SignalShots::AfterPresent(backend), SignalShots::PathFor(dir.string(), 2));
}

TEST_F(SignalShotsTest, RefusesAFolderItCannotMakeAndThenSavesNothing) {
    // SetUp leaves the folder missing, so it is made here to hold the file that blocks the name.
    std::filesystem::create_directories(dir);
    const auto file = dir / "taken";
    std::ofstream(file) << "a file, not a folder";
    // A plain file already has this name, so no folder can be made there and Enable must refuse.
    EXPECT_FALSE(SignalShots::Enable(file.string()));
    EXPECT_FALSE(SignalShots::Enable(""));
    EXPECT_FALSE(SignalShots::Enabled());
    // Without a folder the request is not even counted, so no backlog builds up.
    SignalShots::Request();
    EXPECT_EQ(SignalShots::Pending(), 0);
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");
    EXPECT_TRUE(backend.saved.empty());
}

TEST_F(SignalShotsTest, RequestsWhileDisabledAreDroppedNotSavedLater) {
    ASSERT_TRUE(SignalShots::Enable(dir.string()));
    SignalShots::Disable();
    SignalShots::Request();
    // Enabling again starts from zero: the request made in between must not surface as a picture.
    ASSERT_TRUE(SignalShots::Enable(dir.string()));
    EXPECT_EQ(SignalShots::Pending(), 0);
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");
}

TEST_F(SignalShotsTest, DescriptionsAreAnsweredAfterAFrameOnceForAllThatCame) {
    int calls = 0;
    // Enable is not called in this test, so SetDescriber has to install the SIGUSR2 handler
    // itself; the default action would end the process at the raise below.
    ASSERT_TRUE(SignalShots::SetDescriber([&calls] { ++calls; }));
    ASSERT_EQ(std::raise(SIGUSR2), 0);
    SignalShots::RequestDescription();
    EXPECT_EQ(calls, 0);  // only after a frame
    EXPECT_EQ(SignalShots::AfterPresent(backend), "");  // no picture was asked for
    // The signal and the direct request came before the same frame, so one call answers both,
    // unlike pictures, which are served one by one.
    EXPECT_EQ(calls, 1);
    SignalShots::AfterPresent(backend);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backend.saved.empty());

    // The describer refers to the local `calls`, so it is taken out before the test ends. Later
    // requests then call nothing.
    ASSERT_TRUE(SignalShots::SetDescriber(nullptr));
    SignalShots::RequestDescription();
    SignalShots::AfterPresent(backend);
    EXPECT_EQ(calls, 1);
}
