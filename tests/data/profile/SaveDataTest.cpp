// Save files on disk: atomic replacement, missing and damaged files, and folder listings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "data/profile/ProfileFixture.h"
#include "data/profile/SaveData.h"
#include "platform/Log.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace game::data::test {
namespace {

TEST(SaveData, SavesAndLoadsThroughTheDataFolder) {
    SaveDir dir;
    const GameData profile = FullProfile();
    ASSERT_TRUE(SaveData::Save(profile, "Save"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Save")));
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "Save.part"));
    const auto back = SaveData::Load<GameData>("Save");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, profile);
    EXPECT_EQ(SaveData::PathOf("Save"), dir.Root().string() + "/Save.save");
}

TEST(SaveData, NoFolderOrNoFileGivesNothingSilently) {
    SaveDir dir;
    EXPECT_FALSE(SaveData::Load<GameData>("Save"));  // no folder yet
    std::filesystem::create_directories(dir.Root());
    EXPECT_FALSE(SaveData::Load<GameData>("Save"));
    EXPECT_EQ(SaveData::TryLoad<GameData>("Save").status, SaveData::Status::Missing);
    EXPECT_TRUE(platform::Log::History().empty());
}

TEST(SaveData, DamagedOrForeignFilesAreLoggedAndGiveNothing) {
    SaveDir dir;
    const std::string good = platform::nrbf::Write(ToNrbf(FullProfile()));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"text", "{\"gold\": 5}"},
        {"half a save", good.substr(0, good.size() / 2)},
        {"settings instead of a profile", platform::nrbf::Write(ToNrbf(SettingData{}))},
    };
    for (const Case& c : cases) {
        platform::Log::ClearHistory();
        dir.WriteBytes("Save", c.bytes);
        EXPECT_FALSE(SaveData::Load<GameData>("Save")) << c.name;
        EXPECT_TRUE(platform::Log::Contains("Load failed. Error: ")) << c.name;
    }
}

TEST(SaveData, EveryTruncationAndBitFlipOfARealSaveFailsCleanly) {
    const std::string good = platform::nrbf::Write(ToNrbf(FullProfile()));
    // Every truncation, decoded as Load decodes a file.
    for (size_t n = 0; n < good.size(); ++n) {
        GameData out;
        EXPECT_THROW(FromNrbf(platform::nrbf::Read(good.substr(0, n)), out), platform::nrbf::FormatError) << n;
    }
    // Some of them through the file, and random bit flips.
    SaveDir dir;
    for (size_t n = 0; n < good.size(); n += good.size() / 40) {
        dir.WriteBytes("Save", good.substr(0, n));
        EXPECT_EQ(SaveData::TryLoad<GameData>("Save").status, SaveData::Status::Failed) << "truncated at " << n;
    }
    std::mt19937 random(99);
    int loaded = 0;
    for (int round = 0; round < 100; ++round) {
        std::string damaged = good;
        const size_t at = random() % damaged.size();
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        dir.WriteBytes("Save", damaged);
        const auto result = SaveData::TryLoad<GameData>("Save");
        if (result.status == SaveData::Status::Loaded) ++loaded;
        else EXPECT_EQ(result.status, SaveData::Status::Failed);
        EXPECT_EQ(result.object != nullptr, result.status == SaveData::Status::Loaded);
    }
    // Flips inside numbers still decode (to other numbers); most others do not.
    EXPECT_LT(loaded, 100);
}

TEST(SaveData, AFailedSaveKeepsThePreviousFile) {
    SaveDir dir;
    GameData first = FullProfile();
    ASSERT_TRUE(SaveData::Save(first, "Save"));
    const std::string before = dir.ReadBytes("Save");

    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directories(dir.Root() / "Save.part");
    GameData second = first;
    second.gold = 1;
    platform::Log::ClearHistory();
    EXPECT_FALSE(SaveData::Save(second, "Save"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
    EXPECT_EQ(dir.ReadBytes("Save"), before);

    // A value that cannot be written fails before the file is touched.
    std::filesystem::remove(dir.Root() / "Save.part");
    second.curSceneLevel = "\xff\xfe";
    platform::Log::ClearHistory();
    EXPECT_FALSE(SaveData::Save(second, "Save"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
    EXPECT_EQ(dir.ReadBytes("Save"), before);
}

TEST(SaveData, AMissingSubFolderIsAFailedSave) {
    SaveDir dir;
    platform::Log::ClearHistory();
    EXPECT_FALSE(SaveData::Save(PvpData{}, "pvp_data/9/x"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
}

TEST(SaveData, LoadFilesTakesOnlySaveFilesInNameOrder) {
    SaveDir dir;
    EXPECT_FALSE(SaveData::LoadFiles<PvpData>("pvp_data/1/"));  // no folder
    std::filesystem::create_directories(dir.Root() / "pvp_data/1");
    for (int i : {3, 1, 2}) {
        PvpData p;
        p.levels.emplace();
        p.levels->insert(i, PvpLevelData{});
        ASSERT_TRUE(SaveData::Save(p, "pvp_data/1/24-01-0" + std::to_string(i) + "_10-00-00"));
    }
    std::ofstream(dir.Root() / "pvp_data/1/notes.txt") << "not a save";
    std::ofstream(dir.Root() / "pvp_data/1/left.part") << "an interrupted save";
    std::filesystem::copy_file(dir.Root() / "pvp_data/1/24-01-01_10-00-00.save",
                               dir.Root() / "pvp_data/1/24-01-01_10-00-00.save.bak");
    std::ofstream(dir.Root() / "pvp_data/1/broken.save") << "damaged";
    std::filesystem::create_directories(dir.Root() / "pvp_data/1/folder.save");

    platform::Log::ClearHistory();
    const auto loaded = SaveData::LoadFiles<PvpData>("pvp_data/1/");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE((*loaded)[static_cast<size_t>(i)]->levels->contains(i + 1));
    EXPECT_TRUE(platform::Log::Contains("Load failed. Error: "));  // broken.save
}

TEST(SaveData, AnUnreadableFileIsAFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    SaveDir dir;
    ASSERT_TRUE(SaveData::Save(SettingData{}, "Settings"));
    ::chmod(dir.File("Settings").c_str(), 0);
    EXPECT_EQ(SaveData::TryLoad<SettingData>("Settings").status, SaveData::Status::Failed);
}

}  // namespace
}  // namespace game::data::test
