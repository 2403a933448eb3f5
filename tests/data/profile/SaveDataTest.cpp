// Save files on disk: atomic replacement, missing and damaged files, and folder listings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>

#include "data/profile/ProfileFixture.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/SaveData.h"
#include "platform/Log.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace game::data::test {
namespace {

// These tests drive SaveData against files in the folder that SaveDir provides: Save encodes a
// record and writes it under its key, while Load, TryLoad and LoadFiles bring records back. Load
// answers with an object or nothing, and TryLoad also tells Missing from Failed and flags a file
// that could not be read. The log history is shared state, so a test clears it right before the
// step whose message it looks for. The later tests put a FIFO, a locked folder and a looping link
// where a save is expected, and follow the last one through ProfileStore to the refused save.
TEST(SaveData, SavesAndLoadsThroughTheDataFolder) {
    SaveDir dir;
    const GameData profile = FullProfile();
    ASSERT_TRUE(SaveData::Save(profile, "Save"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Save")));
    // The bytes go to "Save.part" first and take the final name "Save.save" once complete, so no
    // temporary file may remain after a success.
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
    // Having no save is an ordinary state, as on a first start, so neither lookup may leave a line
    // in the log.
    EXPECT_TRUE(platform::Log::History().empty());
}

TEST(SaveData, DamagedOrForeignFilesAreLoggedAndGiveNothing) {
    SaveDir dir;
    const std::string good = platform::nrbf::Write(ToNrbf(FullProfile()));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last case is a well-formed record of another type. Parsing alone does not refuse it;
    // decoding it as a GameData has to.
    const Case cases[] = {
        {"empty file", ""},
        {"text", "{\"gold\": 5}"},
        {"half a save", good.substr(0, good.size() / 2)},
        {"settings instead of a profile", platform::nrbf::Write(ToNrbf(SettingData{}))},
    };
    for (const Case& c : cases) {
        // Without clearing, the message of the previous case would satisfy the check below even if
        // this case logged nothing.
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
        // A fresh object for each length, so nothing decoded from one cut can carry over into the
        // next.
        GameData out;
        // Only FormatError counts: another exception type, or a cut that decodes, fails the test.
        // Lengths run from 0 (empty input) to one byte short of the whole save.
        EXPECT_THROW(FromNrbf(platform::nrbf::Read(good.substr(0, n)), out), platform::nrbf::FormatError) << n;
    }
    // Some of them through the file, and random bit flips.
    SaveDir dir;
    // For a save of 8960 bytes the step is 224, which gives 40 cuts from 0 to 8736. The save must
    // have at least 40 bytes, or the step would be 0 and the loop would never end.
    for (size_t n = 0; n < good.size(); n += good.size() / 40) {
        dir.WriteBytes("Save", good.substr(0, n));
        EXPECT_EQ(SaveData::TryLoad<GameData>("Save").status, SaveData::Status::Failed) << "truncated at " << n;
    }
    // The fixed seed repeats the same flips on every run, so a failing round can be reproduced.
    std::mt19937 random(99);
    int loaded = 0;
    for (int round = 0; round < 100; ++round) {
        std::string damaged = good;
        const size_t at = random() % damaged.size();
        // XOR with a single set bit changes exactly that bit: with bit 3, 0x41 becomes 0x49. The
        // file keeps its length, so these rounds test wrong content and not missing content.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        dir.WriteBytes("Save", damaged);
        const auto result = SaveData::TryLoad<GameData>("Save");
        // A damaged file may load or fail, but it must never be reported as Missing.
        if (result.status == SaveData::Status::Loaded) ++loaded;
        else EXPECT_EQ(result.status, SaveData::Status::Failed);
        // The object and the status have to agree: a caller may rely on a non-null object exactly
        // when the status is Loaded.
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
    // The second profile differs in its gold, so a save that wrongly went through would show up in
    // the file's bytes.
    GameData second = first;
    second.gold = 1;
    platform::Log::ClearHistory();
    EXPECT_FALSE(SaveData::Save(second, "Save"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
    EXPECT_EQ(dir.ReadBytes("Save"), before);

    // A value that cannot be written fails before the file is touched.
    std::filesystem::remove(dir.Root() / "Save.part");
    // These two bytes are not valid UTF-8, so the string cannot be encoded. The folder in place of
    // the temporary file has to be gone by now, or the save would fail for that earlier reason
    // again.
    second.curSceneLevel = "\xff\xfe";
    platform::Log::ClearHistory();
    EXPECT_FALSE(SaveData::Save(second, "Save"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
    EXPECT_EQ(dir.ReadBytes("Save"), before);
}

TEST(SaveData, AMissingSubFolderIsAFailedSave) {
    SaveDir dir;
    platform::Log::ClearHistory();
    // Save creates the data folder itself when needed, as the first test relies on, but not the
    // folders named inside a key.
    EXPECT_FALSE(SaveData::Save(PvpData{}, "pvp_data/9/x"));
    EXPECT_TRUE(platform::Log::Contains("Save failed. Error: "));
}

TEST(SaveData, LoadFilesTakesOnlySaveFilesInNameOrder) {
    SaveDir dir;
    // A missing folder gives no list at all, which is different from an empty one.
    EXPECT_FALSE(SaveData::LoadFiles<PvpData>("pvp_data/1/"));  // no folder
    std::filesystem::create_directories(dir.Root() / "pvp_data/1");
    // Written in the order 3, 1, 2, so neither creation order nor time can pass for name order.
    for (int i : {3, 1, 2}) {
        PvpData p;
        p.levels.emplace();
        // The level number marks the file: the one named 24-01-02 holds level 2, which the loop at
        // the end uses to check the order.
        p.levels->insert(i, PvpLevelData{});
        ASSERT_TRUE(SaveData::Save(p, "pvp_data/1/24-01-0" + std::to_string(i) + "_10-00-00"));
    }
    std::ofstream(dir.Root() / "pvp_data/1/notes.txt") << "not a save";
    std::ofstream(dir.Root() / "pvp_data/1/left.part") << "an interrupted save";
    // The copy is a valid save by content, so only its name can keep it out; taking it would make
    // four entries.
    std::filesystem::copy_file(dir.Root() / "pvp_data/1/24-01-01_10-00-00.save",
                               dir.Root() / "pvp_data/1/24-01-01_10-00-00.save.bak");
    // This one has the right ending but bad content: it is logged and left out, and the other
    // files still load.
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
    // The file exists, so this must not look like Missing, which would read as having no settings
    // yet.
    EXPECT_EQ(SaveData::TryLoad<SettingData>("Settings").status, SaveData::Status::Failed);
}

}  // namespace
}  // namespace game::data::test

namespace game::data::test {
namespace {

// What stands in place of a save, and how loading it must end.
TEST(SaveData, AFifoInPlaceOfASaveIsRefusedWithoutWaiting) {
    SaveDir dir;
    std::filesystem::create_directories(dir.Root());
    for (const char* key : {"Save", "Settings"}) {
        ASSERT_EQ(::mkfifo(dir.File(key).c_str(), 0600), 0);
        // Opening a FIFO for reading normally blocks until a writer appears. Loading on another
        // thread lets the test give up after a time limit.
        auto load = std::async(std::launch::async, [key] { return SaveData::TryLoad<SettingData>(key); });
        const bool done = load.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // Release a reader stuck on the FIFO so that a failure here is a failure, not a hung test.
        if (!done) ::close(::open(dir.File(key).c_str(), O_WRONLY | O_NONBLOCK));
        // This check comes after the release because a failed ASSERT leaves the function, and the
        // destructor of a future from std::async waits for its task.
        ASSERT_TRUE(done) << key << ": loading waits on the FIFO";
        const auto result = load.get();
        EXPECT_EQ(result.status, SaveData::Status::Failed) << key;
        EXPECT_FALSE(result.unreadable) << key;  // not a save, so it may be moved aside
        EXPECT_NE(result.error.find("is not a file"), std::string::npos) << result.error;
    }
}

// Drops to an unprivileged user in a child process (root reads every file) and runs `check` there;
// returns the child's exit code.
template <class Fn>
int AsUnprivileged(Fn check) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped first, since giving up the root user also gives up the right to
        // change groups. Exit code 99 means the drop failed. _exit ends the child without running
        // the test program's own exit handlers.
        if (::geteuid() == 0 && (::setegid(65534) != 0 || ::seteuid(65534) != 0)) ::_exit(99);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 stands for a child that did not exit normally, for example one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(SaveData, AFolderThatCannotBeEnteredIsAPermissionErrorNotNoProfile) {
    SaveDir dir;
    ASSERT_TRUE(SaveData::Save(SettingData{}, "Save"));
    ::chmod(dir.Root().c_str(), 0);
    // Failed expectations inside the child would not reach the parent, so each broken condition
    // gets its own exit code.
    const int code = AsUnprivileged([] {
        const auto result = SaveData::TryLoad<GameData>("Save");
        if (result.status != SaveData::Status::Failed) return 1;
        if (!result.unreadable) return 2;
        if (result.error.find("Permission denied") == std::string::npos) return 3;
        return 0;
    });
    ::chmod(dir.Root().c_str(), 0700);
    EXPECT_EQ(code, 0) << "1: not a failure, 2: not unreadable, 3: no permission error";
}

TEST(SaveData, AFileThatCannotBeReadIsProtectedFromTheNextSave) {
    SaveDir dir;
    std::filesystem::create_directories(dir.Root());
    // A link that points at itself cannot be read by anyone, root included.
    std::filesystem::create_symlink(dir.File("Save").filename(), dir.File("Save"));
    // Following the link leads back to itself until the system gives up with an error. Unlike the
    // FIFO, this counts as unreadable: something is there whose content is unknown.
    const auto result = SaveData::TryLoad<GameData>("Save");
    EXPECT_EQ(result.status, SaveData::Status::Failed);
    EXPECT_TRUE(result.unreadable);

    std::shared_ptr<GameData> profile;
    std::shared_ptr<SettingData> settings;
    // Load has to come before Save: it notes that the profile could not be read, and that note
    // makes the later Save refuse. It still hands out a profile to play with.
    ProfileStore::Load(profile, settings);
    ASSERT_TRUE(profile);
    EXPECT_FALSE(ProfileStore::Save(*profile));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Save")));  // left as it was
    EXPECT_TRUE(platform::Log::Contains("could not be read at start"));
    const auto notices = DamagedSaves::TakeNotices();
    // One notice, for the profile; the settings file is merely missing, which gives none. The text
    // searched for says that the file will not be overwritten.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("不会覆盖"), std::string::npos) << notices[0];
}

}  // namespace
}  // namespace game::data::test
