// Save files agree with the stock .NET BinaryFormatter (Mono's): we read files it wrote, and it
// reads ours. The fixtures in tests/data/fixtures/nrbf_peer were written by tools/nrbf_peer; the live
// round trip runs only where mono and mcs are installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/profile/JsonTree.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/SaveData.h"
#include "platform/nrbf/Reader.h"

namespace game::data::test {
namespace {

namespace fs = std::filesystem;

// The folder above the assets, from which the fixture and tool paths are built. The macro must not
// end in a slash, because parent_path would then strip only the slash and stay inside the assets.
fs::path SourceDir() { return fs::path(WK_SOURCE_ASSETS).parent_path(); }

// Points the save folder at the committed fixtures while it lives.
class FixtureRoot {
public:
    // The old root is read in the initializer list, before the body replaces it.
    FixtureRoot() : _old(Utils::RootPath()) {
        Utils::SetRootPath((SourceDir() / "tests/data/fixtures/nrbf_peer").string());
    }
    // Runs on a failed ASSERT too, which returns early from the test, so later tests get their own
    // save folder back.
    ~FixtureRoot() { Utils::SetRootPath(_old); }

private:
    std::string _old;
};

CardData Card(int count, int level, const char* list) {
    CardData card(list);
    card.count = count;
    card.level = level;
    return card;
}

// The records tools/nrbf_peer writes with its "write" command.
GameData PeerProfile() {
    // These values must match the committed Save.save field for field. They cover the awkward
    // cases: negative numbers, non-ASCII text, a missing date, and keys inserted out of sorted
    // order.
    GameData d;
    d.gold = 1234;
    d.diamond = -5;
    d.testPvpReward = 7;
    d.cards.emplace();
    d.cards->insert("骑士", Card(2, 1, "list_1"));
    d.cards->insert("archer", Card(0, 0, "list_2"));
    d.cards->insert("farmer", Card(-1, 3, "list_1"));
    d.scenes.emplace();
    d.scenes->insert("sl_2", SceneLevelItemData{true, 0, 0, 0, 0});
    d.scenes->insert("sl_1", SceneLevelItemData{false, 1, 2, 3, 9});
    d.malls.emplace();
    d.malls->insert("chest", MallItemData{1, std::string("03/04/2024 07:05:09")});
    d.malls->insert("gold1", MallItemData{0, std::nullopt});
    // Present but empty, which is a different state from a map that was never set.
    d.cardsRateUp.emplace();
    d.curSceneLevel = "sl_1";
    d.adventureLevel = "构筑防线";
    d.curGroupId = 1;
    // One filled and one empty inner list, so both lengths go through the reader.
    d.groups = std::vector<std::vector<std::string>>{{"list_1", "list_2"}, {}};
    d.isRebirth = true;
    d.isLockPvp = true;
    d.oldStar = 4;
    d.rankStar = 12;
    d.seasonReward = 2;
    d.rankRewards.emplace();
    d.rankRewards->insert("rank_1_1", 1);
    d.rankRewards->insert("rank_7_1", 0);
    d.isGuide = true;
    return d;
}

TEST(NrbfPeerFixtures, FilesWrittenByDotNetLoad) {
    FixtureRoot root;
    const auto profile = SaveData::Load<GameData>("Save");
    ASSERT_TRUE(profile);
    EXPECT_EQ(*profile, PeerProfile());

    const auto settings = SaveData::Load<SettingData>("Settings");
    ASSERT_TRUE(settings);
    // 0.25 and 1.0 have exact float forms, so plain equality is enough here.
    EXPECT_EQ(settings->music, 0.25f);
    EXPECT_EQ(settings->sound, 1.0f);
    EXPECT_EQ(settings->language, "zh-CN");
    EXPECT_TRUE(settings->moveMode);
    EXPECT_FALSE(settings->idleMode);

    const auto pvp = SaveData::Load<PvpData>("Pvp");
    ASSERT_TRUE(pvp && pvp->levels);
    ASSERT_EQ(pvp->levels->size(), 2u);
    // Key 3 comes before key 1, so the order of the file is kept and not sorted.
    EXPECT_EQ(pvp->levels->begin()->first, 3);
    const PvpLevelData& wave = pvp->levels->at(3);
    EXPECT_EQ(wave.mapLevel, 2);
    ASSERT_EQ(wave.roles.size(), 2u);
    EXPECT_EQ(wave.roles[0], (PvpRole{Camp::Blue, 1, 2, "骑士", 1, 3, 4}));
    EXPECT_EQ(wave.roles[1], (PvpRole{Camp::None, 0, 0, "archer", 0, 0, 0}));
    // An absent list reads as nothing, while the roles of level 1 below are present with no
    // entries.
    EXPECT_FALSE(wave.graveyards);
    EXPECT_EQ(wave.treasures, (std::vector<std::string>{"artifact_1"}));
    EXPECT_TRUE(pvp->levels->at(1).roles.empty());
}

TEST(NrbfPeerFixtures, EveryTruncationOfADotNetFileFailsCleanly) {
    std::ifstream in(SourceDir() / "tests/data/fixtures/nrbf_peer/Save.save", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this, a fixture that could not be opened would give no bytes, and the loop below
    // would pass without a single check.
    ASSERT_GT(bytes.size(), 1000u);
    // Every 11th length (every length of our own saves is cut in SaveDataTest; this one is larger).
    for (size_t n = 0; n < bytes.size(); n += 11) {
        GameData out;
        // Reading and filling the record are both inside the check, so either may reject the cut
        // file, but only with FormatError. Lengths run 0, 11, 22 and stay below the full size,
        // which would load.
        EXPECT_THROW(FromNrbf(platform::nrbf::Read(bytes.substr(0, n)), out), platform::nrbf::FormatError) << n;
    }
}

// --- The live peer ---------------------------------------------------------------------------------

bool Found(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own fixture object, so the peer is compiled again for each one inside that
// test's save folder.
class LivePeer : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test reaches a peer that
        // was not built.
        if (!Found("mono") || !Found("mcs")) GTEST_SKIP() << "mono and mcs are not installed";
        // BinaryFormatter stores the assembly name with the types it writes, and mcs takes that
        // name from the output file, so the exe name is not a free choice.
        _peer = _saves.Root() / "peer" / "Assembly-CSharp.exe";
        fs::create_directories(_peer.parent_path());
        const std::string build = "mcs -nologo -out:'" + _peer.string() + "' '" +
                                  (SourceDir() / "tools/nrbf_peer/Peer.cs").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(build.c_str()), 0) << build;
    }

    // Returns zero on success. Output and errors both go to the one file, so it holds the result
    // after a good run and the error text after a bad one. Callers quote the paths in args
    // themselves.
    int Peer(const std::string& args, const fs::path& output) const {
        const std::string command = "mono '" + _peer.string() + "' " + args + " > '" + output.string() + "' 2>&1";
        return std::system(command.c_str());
    }

    // The peer's JSON dump of one of our files, compared with our own JSON of the record.
    template <class T>
    void ExpectPeerReads(const T& record, const std::string& key) {
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
        // record.
        ASSERT_TRUE(SaveData::Save(record, key));
        const fs::path out = _saves.Root() / (key + ".json");
        ASSERT_EQ(Peer("dump '" + _saves.File(key).string() + "'", out), 0) << ReadAll(out);
        // ordered_json keeps the keys as they were written, so the comparison below also fails
        // when entries come in another order.
        const auto peer = nlohmann::ordered_json::parse(ReadAll(out));
        EXPECT_EQ(peer, ToJsonTree(record)) << peer.dump() << "\nvs\n" << ToJsonTree(record).dump();
    }

    // The peer reads our file and writes the graph anew with BinaryFormatter; we read that back.
    template <class T>
    void ExpectPeerRewrites(const T& record, const std::string& key) {
        ASSERT_TRUE(SaveData::Save(record, key));
        const fs::path log = _saves.Root() / (key + ".log");
        // A second key keeps our own file intact and makes sure the load below reads what the peer
        // wrote.
        const std::string again = key + "_again";
        ASSERT_EQ(Peer("rewrite '" + _saves.File(key).string() + "' '" + _saves.File(again).string() + "'", log), 0)
            << ReadAll(log);
        const auto back = SaveData::Load<T>(again);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, record);
    }

    SaveDir _saves;
    fs::path _peer;
};

TEST_F(LivePeer, DotNetReadsOurProfileSettingsAndSnapshots) {
    ExpectPeerReads(FullProfile(), "Save");
    // A default record sends the unset maps and lists through the peer, next to the filled profile
    // above.
    ExpectPeerReads(GameData{}, "Empty");
    SettingData settings;
    settings.music = 0.25f;
    settings.sound = 1.0f;
    settings.language = "en-US";
    settings.idleMode = true;
    ExpectPeerReads(settings, "Settings");
    ExpectPeerReads(SamplePvp(), "Pvp");
}

TEST_F(LivePeer, DotNetRewritesOurFilesIntoFilesWeRead) {
    ExpectPeerRewrites(FullProfile(), "Save");
    ExpectPeerRewrites(GameData{}, "Empty");
    ExpectPeerRewrites(SamplePvp(), "Pvp");
    SettingData settings;
    // 0.7 has no exact float form, so the equality check holds only if the value survives both
    // formats bit for bit.
    settings.music = 0.7f;
    settings.language = "zh-CN";
    ExpectPeerRewrites(settings, "Settings");
}

TEST_F(LivePeer, FixturesAreWhatThePeerWritesToday) {
    const fs::path dir = _saves.Root() / "written";
    fs::create_directories(dir);
    const fs::path log = _saves.Root() / "write.log";
    ASSERT_EQ(Peer("write '" + dir.string() + "'", log), 0) << ReadAll(log);
    // Whole files are compared byte by byte, so a change to the peer's records or to the
    // formatter's output shows up here even when the result would still load. The fixtures and
    // PeerProfile then have to change together.
    for (const char* name : {"Save.save", "Settings.save", "Pvp.save"})
        EXPECT_EQ(ReadAll(dir / name), ReadAll(SourceDir() / "tests/data/fixtures/nrbf_peer" / name)) << name;
}

}  // namespace
}  // namespace game::data::test
