// The profile and the arena boards over the game's real tables and shipped snapshots.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/SaveData.h"
#include "platform/Assets.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace game::data::test {
namespace {

// The shipped assets while it lives; the catalog is emptied afterwards.
class ShippedAssets {
public:
    ShippedAssets() : _old(platform::Assets::Root()) {
        platform::Assets::SetRoot(WK_SOURCE_ASSETS);
        JsonDataMgr::LoadResources();
    }
    ~ShippedAssets() {
        platform::Assets::SetRoot(_old);
        JsonDataMgr::Clear();
        DataMgr::ClearCatalog();
    }

private:
    std::string _old;
};

TEST(ShippedContent, ANewProfileOfTheRealTablesSavesAndLoads) {
    ShippedAssets assets;
    SaveDir saves;
    GameData profile;
    profile.Init();
    profile.InitMall();
    ASSERT_TRUE(profile.cards && !profile.cards->empty());
    for (const char* starter : {"list_1", "list_2"}) {
        const auto group = DataMgr::GetCardGroupData(starter);
        ASSERT_TRUE(group && group->map_role) << starter;
        for (const auto& [slot, role] : *group->map_role) EXPECT_GE(profile.cards->at(role).level, 1) << role;
    }
    ASSERT_TRUE(ProfileStore::Save(profile));
    const auto back = SaveData::Load<GameData>(ProfileStore::kProfileKey);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, profile);
}

// Every length of a 9 KB save is cut in SaveDataTest; this larger one is cut at every 13th length.
TEST(ShippedContent, TruncationsOfARealSaveFail) {
    ShippedAssets assets;
    GameData profile;
    profile.Init();
    profile.InitMall();
    const std::string bytes = platform::nrbf::Write(ToNrbf(profile));
    for (size_t n = 0; n < bytes.size(); n += 13) {
        GameData out;
        EXPECT_THROW(FromNrbf(platform::nrbf::Read(bytes.substr(0, n)), out), platform::nrbf::FormatError) << n;
    }
}

TEST(ShippedContent, EveryArenaLevelHasShippedBoards) {
    ShippedAssets assets;
    SaveDir saves;
    const PvpMap map = ProfileStore::LoadPvp();
    ASSERT_FALSE(DataMgr::arenas3.empty());
    for (const auto& arena : DataMgr::arenas3) {
        ASSERT_TRUE(map.contains(arena->int_level));
        EXPECT_GE(map.at(arena->int_level).size(), 2u) << "arena level " << arena->int_level;
        for (const auto& board : map.at(arena->int_level)) EXPECT_TRUE(board->levels && !board->levels->empty());
    }
}

}  // namespace
}  // namespace game::data::test
