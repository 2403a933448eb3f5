// GameMgr's persistence: start-up loading with its fallbacks, the system language, and the PvP
// snapshots (stored and shipped, the ten-record cap, filing a won run).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "data/TableError.h"
#include "data/profile/DamagedSaves.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/PvpBoards.h"
#include "data/profile/SaveData.h"
#include "platform/Log.h"

namespace game::data::test {
namespace {

// Sets environment variables for one test and puts them back afterwards.
class Env {
public:
    // The first call for a name records the value found then; later calls for it leave that record
    // alone, so the destructor restores the state before the test. A null value removes the
    // variable.
    void Set(const char* name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name);
            // The text is copied because the pointer from getenv may become invalid once setenv
            // changes the variable.
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // Variables that did not exist before are removed again rather than left as empty strings.
    ~Env() {
        for (const auto& [name, value] : _saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was not set, which differs from set to an empty string.
    std::map<std::string, std::optional<std::string>> _saved;
};

// GoogleTest builds a new fixture object for each test, so the table folder and the save folder
// start afresh. Both members are constructed before SetUp runs.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Load reads what has been written so far. A test that rewrites a table afterwards has to
        // call TableDir::Load again, as the repeated-level test does.
        WriteProfileTables(_tables);
        TableDir::Load();
    }

    // Writes a shipped snapshot asset.
    void Ship(int level, const std::string& name, int wave) const {
        // Shipped snapshots are .json files below the table root, while stored ones are .save
        // files below the save root; the two meet only in the loaded map.
        const auto path = _tables.Root() / "pvp_data" / std::to_string(level) / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The wave number serves as the snapshot's mark: Waves reads it back to tell which files
        // were loaded and in what order.
        std::ofstream(path) << R"({"levels": {")" << wave << R"(": {"mapLevel": 2, "roles": [], "treasures": []}}})";
    }
    // Writes a stored snapshot through the real save code, named by its stamp. A failed ASSERT
    // here marks the test as failed but returns from this helper only, so the calling test goes
    // on.
    static void Store(int level, const std::string& stamp, int wave) {
        PvpData p;
        p.levels.emplace();
        p.levels->insert(wave, PvpLevelData{});
        std::filesystem::create_directories(Utils::RootPath() + "/pvp_data/" + std::to_string(level));
        ASSERT_TRUE(SaveData::Save(p, "pvp_data/" + std::to_string(level) + "/" + stamp));
    }
    // Reduces each snapshot to its first wave number and keeps the list's order, so a comparison
    // checks order as well as content. Each snapshot must have at least one wave, since begin() is
    // dereferenced without a check.
    static std::vector<int> Waves(const std::vector<std::shared_ptr<PvpData>>& list) {
        std::vector<int> waves;
        for (const auto& p : list) waves.push_back(p->levels->begin()->first);
        return waves;
    }

    TableDir _tables;
    SaveDir _saves;
};

TEST_F(ProfileStoreTest, FirstStartMakesANewProfileAndDefaultSettings) {
    Env env;
    // LC_ALL and LC_MESSAGES outrank LANG, so both are cleared; otherwise the locale of the
    // machine running the test could decide the language.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "zh_CN.UTF-8");
    std::shared_ptr<GameData> profile;
    std::shared_ptr<SettingData> settings;
    PvpMap pvp;
    ProfileStore::Load(profile, settings, pvp);
    // Stops the test before the null pointers would be dereferenced below.
    ASSERT_TRUE(profile && settings);
    EXPECT_EQ(profile->gold, 1000);
    EXPECT_EQ(profile->curSceneLevel, "sl_1");
    EXPECT_EQ(settings->language, "zh-CN");
    EXPECT_EQ(settings->music, 0.5f);
    EXPECT_EQ(settings->sound, 0.5f);
    EXPECT_FALSE(settings->moveMode || settings->idleMode);
    // The two entries come from levels 1 and 2 of Arena3Data; this test itself stores and ships no
    // snapshot.
    EXPECT_EQ(pvp.size(), 2u);
    // Nothing is written until something saves.
    EXPECT_FALSE(std::filesystem::exists(_saves.File("Settings")));
    EXPECT_TRUE(platform::Log::History().empty());
}

// Runs the same Load twice, first over good files and then over damaged ones, to show that a bad
// file leads to defaults instead of stopping the start.
TEST_F(ProfileStoreTest, SavedProfileAndSettingsAreLoadedAndDamagedOnesReplaced) {
    GameData saved = FullProfile();
    ProfileStore::Save(saved);
    SettingData options;
    options.language = "en-US";
    options.music = 0.25f;
    ASSERT_TRUE(SaveData::Save(options, ProfileStore::kSettingsKey));

    std::shared_ptr<GameData> profile;
    std::shared_ptr<SettingData> settings;
    PvpMap pvp;
    ProfileStore::Load(profile, settings, pvp);
    EXPECT_EQ(*profile, saved);
    EXPECT_EQ(*settings, options);

    _saves.WriteBytes("Save", "damaged");
    _saves.WriteBytes("Settings", "damaged");
    // With the old profile dropped, the gold checked below can only come from the second load, not
    // from the 123456 loaded before.
    profile.reset();
    ProfileStore::Load(profile, settings, pvp);
    EXPECT_TRUE(platform::Log::Contains("Load failed. Error: "));
    EXPECT_EQ(profile->gold, 1000);  // a new profile
    EXPECT_EQ(settings->music, 0.5f);
    ProfileStore::Save(*profile);  // the damaged file is replaced at the next save
    EXPECT_TRUE(SaveData::Load<GameData>("Save"));
}

TEST_F(ProfileStoreTest, NewKeepsTheCurrentProfile) {
    auto current = std::make_shared<GameData>();
    current->gold = 3;
    // New takes its pointer by reference and may fill it, so a second pointer is passed. The check
    // compares pointers: the same object must come back, not an equal one.
    auto same = current;
    EXPECT_EQ(ProfileStore::New(same), current);
    std::shared_ptr<GameData> none;
    EXPECT_EQ(ProfileStore::New(none)->gold, 1000);
    // The null pointer passed in was filled, so the caller holds the new profile without using the
    // return value.
    EXPECT_TRUE(none);
}

TEST(ProfileStoreLanguage, ChineseLocalesGiveSimplifiedChinese) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG. With de_DE in LC_MESSAGES, zh_CN in LANG is not reached and the answer is en-US; an
    // empty LC_ALL is passed over, so zh_SG gives zh-CN. The zu_ZA row shows that a leading z is
    // not enough.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "zh-CN"}, {nullptr, nullptr, "zh_TW", "zh-CN"},
        {nullptr, nullptr, "zh", "zh-CN"},          {nullptr, nullptr, "en_US.UTF-8", "en-US"},
        {nullptr, nullptr, nullptr, "en-US"},       {nullptr, nullptr, "C", "en-US"},
        {"zh_HK.UTF-8", nullptr, "en_GB", "zh-CN"}, {nullptr, "de_DE", "zh_CN", "en-US"},
        {"", "zh_SG", "en", "zh-CN"},               {nullptr, nullptr, "zu_ZA", "en-US"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the variables are restored before the next case sets
        // its own.
        Env env;
        env.Set("LC_ALL", c.all);
        env.Set("LC_MESSAGES", c.messages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(ProfileStore::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
    }
}

TEST_F(ProfileStoreTest, LoadPvpKeepsTheNewestTenStoredBeforeShipped) {
    // Eight stored and five shipped snapshots make 13, three over the cap of ten. The three
    // dropped are the oldest stored ones, 101 to 103, which leaves 104 to 108 followed by the five
    // shipped.
    for (int i = 1; i <= 8; ++i) Store(1, "24-01-0" + std::to_string(i) + "_00-00-00", 100 + i);
    for (int i = 1; i <= 5; ++i) Ship(1, "board_" + std::to_string(i), 200 + i);
    Ship(2, "only", 300);
    const PvpMap map = ProfileStore::LoadPvp();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(Waves(map.at(1)), (std::vector<int>{104, 105, 106, 107, 108, 201, 202, 203, 204, 205}));
    EXPECT_EQ(Waves(map.at(2)), (std::vector<int>{300}));  // no stored folder: only the shipped one
}

TEST_F(ProfileStoreTest, LoadPvpSkipsDamagedStoredFilesAndFillsTheCap) {
    for (int i = 1; i <= 9; ++i) Store(1, "24-01-0" + std::to_string(i) + "_00-00-00", 100 + i);
    // Overwrites the file of wave 109 through the same key. Eight readable stored files and one
    // shipped make nine, so nothing is cut for the cap and 101 stays in the list.
    _saves.WriteBytes("pvp_data/1/24-01-09_00-00-00", "damaged");  // the newest is damaged
    Ship(1, "board", 200);
    const PvpMap map = ProfileStore::LoadPvp();
    EXPECT_EQ(Waves(map.at(1)), (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 200}));
    EXPECT_TRUE(platform::Log::Contains("Load failed. Error: "));
}

// Shipped data is held to a stricter rule than stored data: a damaged stored file is skipped with
// a log line, while a bad shipped one ends the load with an error naming it.
TEST_F(ProfileStoreTest, ABadShippedSnapshotOrARepeatedLevelStopsTheLoad) {
    const auto bad = _tables.Root() / "pvp_data" / "1" / "bad.json";
    std::filesystem::create_directories(bad.parent_path());
    // The key "x" is not a wave number, so the file is valid JSON but not a valid snapshot.
    std::ofstream(bad) << R"({"levels": {"x": {}}})";
    const std::string error = TableErrorOf([] { (void)ProfileStore::LoadPvp(); });
    EXPECT_NE(error.find("pvp_data/1/bad"), std::string::npos) << error;
    // Removed so that the next error can only come from the table.
    std::filesystem::remove(bad);

    _tables.Write("Arena3Data", R"({"Arena3Data": [{"id": "a", "int_level": 1}, {"id": "b", "int_level": 1}]})");
    // This call stands outside TableErrorOf, so Load is expected to accept the repeated int_level.
    // The error is LoadPvp's, which needs one entry per level.
    TableDir::Load();
    EXPECT_NE(TableErrorOf([] { (void)ProfileStore::LoadPvp(); }).find("appears twice"), std::string::npos);
}

// PvpBoards reads the disk at the first Get and then returns what it holds until Reset.
// Constructing it reads nothing, which is why the snapshot stored after construction still
// appears.
TEST_F(ProfileStoreTest, ArenaBoardsAreReadAtFirstUseAsTheyWereThen) {
    Store(1, "24-01-01_00-00-00", 101);
    Ship(1, "board", 200);
    PvpBoards boards;
    EXPECT_FALSE(boards.Loaded());
    Store(1, "24-01-02_00-00-00", 102);  // on the disk before the first use: offered
    EXPECT_EQ(Waves(boards.Get().at(1)), (std::vector<int>{101, 102, 200}));
    EXPECT_TRUE(boards.Loaded());
    Store(1, "24-01-03_00-00-00", 103);  // after it: offered only once the boards are read again
    // 103 is on the disk by now, but the second Get answers from the first reading.
    EXPECT_EQ(Waves(boards.Get().at(1)), (std::vector<int>{101, 102, 200}));
    boards.Reset();
    EXPECT_EQ(Waves(boards.Get().at(1)), (std::vector<int>{101, 102, 103, 200}));
}

TEST_F(ProfileStoreTest, FilingAddsOnceAndSavesUnderTheLevel) {
    PvpMap map;
    auto run = std::make_shared<PvpData>(SamplePvp());
    // Level 0 files nothing: neither the map nor the save folder may change.
    ProfileStore::FilePvp(map, 0, run);
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(std::filesystem::exists(_saves.Root() / "pvp_data"));

    ProfileStore::FilePvp(map, 2, run);
    // The same run is filed again, and the list for level 2 must still hold one entry.
    ProfileStore::FilePvp(map, 2, run);
    ASSERT_EQ(map.at(2).size(), 1u);
    const auto stored = SaveData::LoadFiles<PvpData>("pvp_data/2/");
    ASSERT_TRUE(stored && !stored->empty());
    EXPECT_EQ(*stored->front(), *run);
}

TEST(ProfileStoreStamp, TimeStampIsLocalTwoDigitFields) {
    Env env;
    // The stamp is in local time, so the zone is fixed to UTC. The tzset call that follows makes
    // the C library take up the changed variable.
    env.Set("TZ", "UTC");
    ::tzset();
    using namespace std::chrono;
    const auto t = sys_days(year(2024) / month(3) / day(4)) + hours(17) + minutes(5) + seconds(9);
    // Fields run from year to second, each padded to two digits, so sorting the names as text also
    // sorts them by time.
    EXPECT_EQ(ProfileStore::PvpTimeStamp(t), "24-03-04_17-05-09");
    // Unset ahead of the next tzset so that the C library leaves UTC; env then puts the earlier
    // value back when it is destroyed.
    env.Set("TZ", nullptr);
    ::tzset();
}

// Unlike the Store helper, this test makes no folder first, so SavePvp has to create the level's
// folder itself.
TEST_F(ProfileStoreTest, SavePvpCreatesTheLevelFolder) {
    ASSERT_TRUE(ProfileStore::SavePvp(3, SamplePvp()));
    const auto stored = SaveData::LoadFiles<PvpData>(ProfileStore::PvpFolder(3));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 1u);
}

}  // namespace
}  // namespace game::data::test

namespace game::data::test {
namespace {

// The files of the save folder whose name starts with `prefix` and says they were damaged.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder, const std::string& prefix) {
    // Looks at the folder itself and not below it. The folder must exist, or the iterator throws,
    // and the order of the results is unspecified.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix + ".damaged-")) found.push_back(entry.path());
    return found;
}

// Takes a whole path because SaveDir::ReadBytes appends .save, an ending the damaged copies do not
// have.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ProfileStoreTest, ADamagedProfileAndSettingsAreKeptAsideAndToldOnceBeforeAFreshStart) {
    _saves.WriteBytes("Save", "damaged profile");
    _saves.WriteBytes("Settings", "damaged settings");
    std::shared_ptr<GameData> profile;
    std::shared_ptr<SettingData> settings;
    ProfileStore::Load(profile, settings);
    EXPECT_EQ(profile->gold, 1000);  // fresh
    EXPECT_EQ(settings->music, 0.5f);
    // Writes a new Save file after the damaged one was put aside; the copies checked below must
    // still hold the damaged bytes.
    ASSERT_TRUE(ProfileStore::Save(*profile));

    for (const auto& [key, bytes] : {std::pair{"Save", "damaged profile"}, std::pair{"Settings", "damaged settings"}}) {
        const auto copies = DamagedCopies(_saves.Root(), key);
        ASSERT_EQ(copies.size(), 1u) << key;
        EXPECT_EQ(ReadFile(copies[0]), bytes);
        EXPECT_EQ(copies[0].filename().string().find(".save"), std::string::npos);  // never loaded as a save
    }
    const auto notices = DamagedSaves::TakeNotices();
    // Notices stand in the order the files were loaded, profile before settings. TakeNotices also
    // empties the list, so the second call returns nothing.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("Save.damaged-"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("Settings.damaged-"), std::string::npos) << notices[1];
    EXPECT_TRUE(DamagedSaves::TakeNotices().empty());  // told once
}

TEST_F(ProfileStoreTest, TheDamagedCopyIsNamedForItsTimeAndNeverReplacesAnEarlierOne) {
    // A fixed time makes both copies ask for the same name, which forces the second one to take
    // the suffix -2.
    const auto when = std::chrono::system_clock::from_time_t(1'700'000'000);
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        _saves.WriteBytes("Save", "damaged " + std::to_string(i));
        names.push_back(std::filesystem::path(DamagedSaves::KeepAside("Save", when)).filename().string());
    }
    std::tm local{};
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    // The expected stamp is built in the machine's own zone, so the test holds wherever it runs.
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    EXPECT_EQ(names[0], std::string("Save.damaged-") + stamp);
    EXPECT_EQ(names[1], std::string("Save.damaged-") + stamp + "-2");
    // The first copy still has its own bytes, so the second was not written over it.
    EXPECT_EQ(ReadFile(_saves.Root() / names[0]), "damaged 0");
}

TEST_F(ProfileStoreTest, ADamagedStoredBoardIsMovedAsideOnceAndTold) {
    Store(1, "26-01-01_00-00-01", 7);
    _saves.WriteBytes("pvp_data/1/26-01-01_00-00-02", "damaged board");
    const PvpMap first = ProfileStore::LoadPvp();
    EXPECT_EQ(Waves(first.at(1)), (std::vector<int>{7}));
    const auto folder = _saves.Root() / "pvp_data" / "1";
    EXPECT_EQ(DamagedCopies(folder, "26-01-01_00-00-02").size(), 1u);
    // The file is moved rather than copied: its old name is gone, so the next load does not meet
    // it.
    EXPECT_FALSE(std::filesystem::exists(_saves.File("pvp_data/1/26-01-01_00-00-02")));
    EXPECT_EQ(DamagedSaves::TakeNotices().size(), 1u);

    // Cleared so that the check below sees only what the second load logs.
    platform::Log::ClearHistory();
    (void)ProfileStore::LoadPvp();  // not left to fail at every boot
    EXPECT_FALSE(platform::Log::Contains("Load failed"));
    EXPECT_TRUE(DamagedSaves::TakeNotices().empty());
}

TEST_F(ProfileStoreTest, StartUpRemovesWhatInterruptedSavesLeft) {
    // This file has two uses: its creation makes the folder that the .part file below needs, and
    // it must survive the clean-up although it is empty. Level 3 is not in Arena3Data, so the
    // clean-up has to reach folders of levels the table does not list.
    _saves.WriteBytes("pvp_data/3/26-01-01_00-00-01", "");
    for (const char* name : {"Save.part", "pvp_data/3/26-01-01_00-00-02.part"})
        std::ofstream(_saves.Root() / name) << "half";
    std::shared_ptr<GameData> profile;
    std::shared_ptr<SettingData> settings;
    ProfileStore::Load(profile, settings);
    EXPECT_FALSE(std::filesystem::exists(_saves.Root() / "Save.part"));
    EXPECT_FALSE(std::filesystem::exists(_saves.Root() / "pvp_data/3/26-01-01_00-00-02.part"));
    EXPECT_TRUE(std::filesystem::exists(_saves.File("pvp_data/3/26-01-01_00-00-01")));
}

}  // namespace
}  // namespace game::data::test
