// The random source, the time text and the class lookup.
#include <gtest/gtest.h>

#include <set>

#include "frame/ClassRegistry.h"
#include "frame/GameRandom.h"
#include "frame/TimeKeeper.h"
#include "frame/Utils.h"
#include "platform/Log.h"
#include "platform/Object.h"

using game::GameRandom;

// A range one value wide can only give that value, so a thousand draws of Range(0, 1) would expose
// an upper bound that leaks in even rarely. Range(5, 5) holds no value at all and still has to
// give 5.
TEST(GameRandom, IntegerRangesExcludeTheUpperBound) {
    GameRandom::Init(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(GameRandom::Range(0, 1), 0);
        EXPECT_EQ(GameRandom::Range(5, 5), 5);
        const int v = GameRandom::Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    std::set<int> seen;
    // With the seed fixed above, these 2000 draws are the same on each run. Six distinct values
    // mean the mapping reaches both 0 and 5.
    for (int i = 0; i < 2000; ++i) seen.insert(GameRandom::Range(0, 6));
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(GameRandom::Range(10, 3), 10);  // an empty range gives its lower bound
    // The width of this range is 4294967295, which doesn't fit a signed 32-bit int, so computing
    // max - min in int would overflow.
    const int wide = GameRandom::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(GameRandom, FloatRangeIsBelowMax) {
    GameRandom::Init(3);
    for (int i = 0; i < 10000; ++i) {
        const float f = GameRandom::Range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
}

TEST(GameRandom, SameSeedSameDrawsOnEveryPlatform) {
    GameRandom::Init(12345);
    std::vector<int> a;
    for (int i = 0; i < 8; ++i) a.push_back(GameRandom::Range(0, 1000));
    GameRandom::Init(12345);
    std::vector<int> b;
    for (int i = 0; i < 8; ++i) b.push_back(GameRandom::Range(0, 1000));
    EXPECT_EQ(a, b);
    // Pinned values: the generator and the range mapping are ours, so these never change.
    GameRandom::Init(1);
    for (int v : {39, 33, 14, 24, 16}) EXPECT_EQ(GameRandom::Range(0, 100), v);
    // The count starts again at Init and goes up by one for each ranged draw, so the draws made
    // under seed 12345 don't show here.
    EXPECT_EQ(GameRandom::Draws(), 5u);
}

TEST(Utils, GetTimeWritesMinutesAndSeconds) {
    // Minutes don't carry into hours: 3725 is 62 * 60 + 5 and gives "62:05". Both parts are padded
    // to two digits.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::Utils::GetTime(seconds), text) << seconds;
}

namespace {
struct Probe : platform::Component {};
}  // namespace
// Registered at namespace scope, under the same dotted name that the lookup takes and gives back
// as fullName.
WK_REGISTER_CLASS("Game.Test.Probe", Probe);

TEST(Utils, GetTypeFindsRegisteredClassesOnly) {
    const auto* info = game::Utils::GetType("test", "Game.Test.Probe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fullName, "Game.Test.Probe");
    EXPECT_EQ(game::Utils::GetType("test", "Game.Test.Nothing"), nullptr);
}

TEST(Utils, RootPathCanBeSet) {
    game::Utils::SetRootPath("/tmp/wk-root");
    EXPECT_EQ(game::Utils::RootPath(), "/tmp/wk-root");
}

TEST(TimeKeeper, EndWritesKeyColonSecondsAndKeepsTheStart) {
    platform::Log::ClearHistory();
    game::TimeKeeper::End("never started");
    EXPECT_TRUE(platform::Log::History().empty());
    game::TimeKeeper::Start("Attack");
    game::TimeKeeper::End("Attack");
    // The second End on one Start still writes a line, because End reads the start time without
    // removing it.
    game::TimeKeeper::End("Attack");
    const auto lines = platform::Log::History();
    ASSERT_EQ(lines.size(), 2u);
    // A reverse search from position 0 can match only at the front, so this checks the prefix and
    // leaves the measured time open.
    EXPECT_EQ(lines[0].rfind("Attack:", 0), 0u);
    EXPECT_EQ(game::TimeKeeper::Timers().count("Attack"), 1u);
}
