// Encoding is byte for byte what it always was: a played profile read and written again gives the very
// file the game saved, and the bytes of the other records keep the figure they had when last changed.
#include <gtest/gtest.h>

#include "support/Fingerprint.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/profile/ProfileFixture.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace game::data::test {
namespace {

namespace nrbf = platform::nrbf;

std::string FixtureBytes(const char* name) {
    const auto path = std::filesystem::path(WK_SOURCE_ASSETS).parent_path() / "tests/data/fixtures/profile" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveBytes, APlayedProfileIsWrittenBackToTheSameBytes) {
    const std::string saved = FixtureBytes("played.save");
    ASSERT_GT(saved.size(), 10000u);
    GameData profile;
    FromNrbf(nrbf::Read(saved), profile);
    ASSERT_TRUE(profile.cards && profile.cards->size() > 30);
    EXPECT_TRUE(nrbf::Write(ToNrbf(profile)) == saved);
}

TEST(SaveBytes, RecordsKeepTheirBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t size;
        uint64_t hash;
    };
    SettingData settings;
    settings.music = 0.3f;
    settings.language = "zh-CN";
    settings.idleMode = true;
    const Case cases[] = {
        {"full profile", nrbf::Write(ToNrbf(FullProfile())), 8960, 0x281afc81d6755292ull},
        // adventureLevel is written as null (it was "" until a null string stayed null).
        {"new profile", nrbf::Write(ToNrbf(GameData{})), 2036, 0xb33373de2544c11bull},
        {"settings", nrbf::Write(ToNrbf(settings)), 198, 0x6c45a8fa58af14c7ull},
        {"snapshot", nrbf::Write(ToNrbf(SamplePvp())), 3088, 0x37831774b80961e2ull},
        {"empty snapshot", nrbf::Write(ToNrbf(PvpData{})), 365, 0xb58a3e20e3671737ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bytes.size(), c.size);
        EXPECT_EQ(wktest::Fingerprint(c.bytes), c.hash);
    }
}

}  // namespace
}  // namespace game::data::test
