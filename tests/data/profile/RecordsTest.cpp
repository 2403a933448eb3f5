// The saved records survive the save format exactly: map order, absent and empty collections,
// Chinese text, every field.
#include <gtest/gtest.h>

#include "data/profile/ProfileFixture.h"
#include "data/profile/SaveFormat.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/ViewReading.h"
#include "platform/nrbf/Writer.h"

namespace game::data::test {
namespace {

namespace nrbf = platform::nrbf;

// Takes a record along the whole path of a save: ToNrbf builds the value tree, Write turns it into
// bytes, Read parses them and FromNrbf fills a default record. The type needs a default
// constructor and both conversions.
template <class T>
T ThroughBytes(const T& record) {
    T back;
    FromNrbf(nrbf::Read(nrbf::Write(ToNrbf(record))), back);
    return back;
}

TEST(ProfileRecords, FullProfileRoundTripsExactly) {
    const GameData profile = FullProfile();
    const GameData back = ThroughBytes(profile);
    EXPECT_EQ(back, profile);
    // Map order is the stored order, not sorted.
    ASSERT_TRUE(back.rankRewards);
    // FullProfile inserts rank_7_1 before rank_1_1, so a sorted map would start with rank_1_1.
    EXPECT_EQ(back.rankRewards->begin()->first, "rank_7_1");
    // Empty and absent are separate states: cardsRateUp comes back present with no entries, while
    // chats comes back absent.
    EXPECT_TRUE(back.cardsRateUp && back.cardsRateUp->empty());
    EXPECT_FALSE(back.chats);
    EXPECT_FALSE(back.malls->at("gold1").date);
}

// Complements the full profile: nothing optional is set, and reading must not create empty
// collections in place of absent ones.
TEST(ProfileRecords, DefaultProfileKeepsEveryCollectionAbsent) {
    const GameData back = ThroughBytes(GameData{});
    EXPECT_EQ(back, GameData{});
    EXPECT_FALSE(back.cards);
    EXPECT_FALSE(back.groups);
    EXPECT_FALSE(back.date);
}

TEST(ProfileRecords, SettingsAndSnapshotsRoundTrip) {
    SettingData settings;
    // 0.3 has no exact binary form, so the equality below holds only if the float itself is stored
    // and not a rounded text.
    settings.music = 0.3f;
    settings.sound = 1.0f;
    settings.language = "zh-CN";
    settings.idleMode = true;
    EXPECT_EQ(ThroughBytes(settings), settings);

    const PvpData pvp = SamplePvp();
    const PvpData back = ThroughBytes(pvp);
    EXPECT_EQ(back, pvp);
    EXPECT_EQ(back.levels->begin()->first, 7);
    EXPECT_FALSE(back.levels->at(7).graveyards);
    EXPECT_EQ(ThroughBytes(PvpData{}), PvpData{});
}

// The battle's speed is a member of its own, written only when it is not 1 (a default file keeps the
// bytes of the first format); a speed the battle does not offer reads as the next lower one.
TEST(ProfileRecords, TheBattleSpeedIsKeptAndWrittenOnlyWhenNotOne) {
    SettingData settings;
    // Kept as the bytes of a default record, whose speed is 1, to show that the member is left out
    // entirely.
    const std::string plain = nrbf::Write(ToNrbf(settings));
    const nrbf::Records plainRecords(plain);
    EXPECT_FALSE(nrbf::MemberReader(nrbf::ValueView(plainRecords, plainRecords.Root()), kSettingDataClass).Find("battleSpeed"));
    settings.battleSpeed = 4;
    // Read back as 4, so the member was written once the speed differed from 1.
    EXPECT_EQ(ThroughBytes(settings).battleSpeed, 4);
    struct Case {
        int stored, read;
    };
    // 3 falls to 2 and 9 falls to 4. Below the lowest speed there is nothing to fall to, so 0 and
    // -7 give 1.
    for (const Case c : {Case{2, 2}, Case{3, 2}, Case{0, 1}, Case{-7, 1}, Case{9, 4}}) {
        EXPECT_EQ(SettingData::ValidSpeed(c.stored), c.read) << c.stored;
        settings.battleSpeed = c.stored;
        // The same answer must come out of a whole save and load, not just from calling ValidSpeed
        // directly.
        EXPECT_EQ(ThroughBytes(settings).battleSpeed, c.read) << c.stored;
    }
}

// Inspects the written records themselves instead of reading them back into a profile. A round
// trip would still pass if a class or member were renamed on both sides, yet files saved earlier
// would no longer fit.
TEST(ProfileRecords, ClassesAreWrittenWithTheirFullNamesInFieldOrder) {
    const std::string profileBytes = nrbf::Write(ToNrbf(FullProfile()));
    const nrbf::Value value = nrbf::Read(profileBytes);
    const nrbf::ClassObject& root = *value.GetObject();
    EXPECT_EQ(root.Name(), "Game.Data.GameData");
    EXPECT_EQ(root.Library(), kSaveLibrary);
    const std::vector<std::string> fields{"gold",          "diamond",    "testPvpReward", "date",       "cards",
                                          "scenes",        "malls",      "cardsRateUp",   "chats",      "curSceneLevel",
                                          "adventureLevel", "curGroupId", "groups",        "isRebirth",  "isRewardDouble",
                                          "isLockPvp",     "oldStar",    "rankStar",      "seasonReward", "rankRewards",
                                          "isGuide"};
    // Compares names and order together, so moving, adding or renaming a member fails here.
    EXPECT_EQ(root.Layout().memberNames, fields);
    const nrbf::Records profile(profileBytes);
    const auto cards = nrbf::ReadEntries(*nrbf::ValueView(profile, profile.Root()).Object().Find("cards"), "cards");
    // front() on an empty list is undefined, so the test stops here if there are no entries.
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front().second.Object().Name(), "Game.Data.CardData");

    const std::string pvpBytes = nrbf::Write(ToNrbf(SamplePvp()));
    const nrbf::Records pvp(pvpBytes);
    // The first entry is wave 7, the one with three roles. Wave 2 is a default level without
    // roles, so a change of order would make the role check below fail.
    const auto levels = nrbf::ReadEntries(*nrbf::ValueView(pvp, pvp.Root()).Object().Find("levels"), "levels");
    ASSERT_FALSE(levels.empty());
    const auto roles = nrbf::ReadItems(*levels.front().second.Object().Find("roles"), "roles");
    ASSERT_GT(roles.size(), 0u);
    // The first role of the sample is on the Blue side. An enum is stored as a small value-type
    // object whose number sits in the member value__, here 2 for Blue.
    const nrbf::ObjectView camp = roles[0].Object().Find("camp")->Object();
    EXPECT_EQ(camp.Name(), "Game.Camp");
    EXPECT_TRUE(camp.IsValueType());
    EXPECT_EQ(camp.Find("value__")->AsInt32(), 2);
}

// Covers a wrong root class, a member of the wrong type, a dictionary with the wrong value class
// and a repeated key. Each must end in a FormatError rather than a half-fitting profile.
TEST(ProfileRecords, ReadingChecksClassesAndMemberTypes) {
    GameData out;
    // Another class at the root.
    EXPECT_THROW(FromNrbf(ToNrbf(SettingData{}), out), nrbf::FormatError);
    // A member of the right name and the wrong type.
    const nrbf::Value wrong =
        nrbf::ClassBuilder("Game.Data.GameData", std::string(kSaveLibrary))
            .Add("gold", nrbf::MemberType::String(), nrbf::Value::String("a lot"))
            .BuildValue();
    // Written as try and catch because the message matters as well: it has to name the class and
    // the member.
    try {
        FromNrbf(wrong, out);
        FAIL() << "no error";
    } catch (const nrbf::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Game.Data.GameData.gold"), std::string::npos) << e.what();
    }
    // A dictionary whose values are of another class.
    const nrbf::Type text = nrbf::Type::String();
    // The dictionary itself is well formed, from text to text. It becomes wrong only as the cards
    // member, whose values have to be CardData objects.
    const nrbf::Value cards = nrbf::MakeDictionary(text, text, {{nrbf::Value::String("k"), nrbf::Value::String("v")}});
    const nrbf::Value badCards = nrbf::ClassBuilder("Game.Data.GameData", std::string(kSaveLibrary))
                                     .Add("cards", nrbf::MemberType::Object(), cards)
                                     .BuildValue();
    EXPECT_THROW(FromNrbf(badCards, out), nrbf::FormatError);
    // A key that appears twice.
    const nrbf::Value twice = nrbf::MakeDictionary(
        text, nrbf::Type::Primitive(nrbf::PrimitiveType::Int32),
        {{nrbf::Value::String("k"), nrbf::Value::Int32(1)}, {nrbf::Value::String("k"), nrbf::Value::Int32(2)}});
    // The repeated key k would leave open whether 1 or 2 counts, so reading refuses it instead of
    // picking one.
    const nrbf::Value badRewards = nrbf::ClassBuilder("Game.Data.GameData", std::string(kSaveLibrary))
                                       .Add("rankRewards", nrbf::MemberType::Object(), twice)
                                       .BuildValue();
    EXPECT_THROW(FromNrbf(badRewards, out), nrbf::FormatError);
}

TEST(ProfileRecords, MissingMembersKeepTheirDefaults) {
    // An older file without some fields reads with those fields at their defaults.
    const nrbf::Value old = nrbf::ClassBuilder("Game.Data.GameData", std::string(kSaveLibrary))
                                .Add("gold", nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32),
                                     nrbf::Value::Int32(77))
                                .BuildValue();
    // Starts from defaults, so the members missing in the file show what FromNrbf leaves
    // untouched.
    GameData out;
    FromNrbf(old, out);
    EXPECT_EQ(out.gold, 77);
    EXPECT_FALSE(out.rankRewards);
}

TEST(ProfileRecords, CampValuesOutsideTheEnumAreRefused) {
    PvpData pvp = SamplePvp();
    // The cast plants a number outside the enum, something a compiler does not stop. The trip
    // through the bytes must end in an error and not hand out a Camp without a meaning.
    pvp.levels->at(7).roles[0].camp = static_cast<Camp>(9);
    PvpData out;
    EXPECT_THROW(FromNrbf(nrbf::Read(nrbf::Write(ToNrbf(pvp))), out), nrbf::FormatError);
}

TEST(ProfileRecords, SharedNodesCannotMultiplyWhatIsDecoded) {
    // One level of 4096 roles, referenced by 4096 waves: a small file that would decode to 16M roles.
    // Reading stops at the decode budget.
    PvpData one;
    one.levels.emplace();
    PvpLevelData level;
    // 4096 roles in one level, reached through 4096 waves, come to 4096 x 4096 = 16,777,216 roles
    // if each reference is decoded separately.
    level.roles.assign(4096, PvpRole{Camp::Blue, 1, 1, "骑士", 1, 1, 1});
    one.levels->insert(1, level);
    // levelValue below is a reference into this tree, so the tree has to stay alive while the
    // entries are built.
    const nrbf::Value tree = ToNrbf(one);
    // The one level's value, inside the dictionary's KeyValuePairs.
    const nrbf::Value& levelValue =
        *tree.GetObject()->Find("levels")->GetObject()->Find("KeyValuePairs")->GetArray()->Items().at(0).GetObject()->Find("value");
    nrbf::Entries many;
    // The same level value goes under each wave number, and the writer stores it once and refers
    // to it afterwards. The size check below depends on that sharing.
    for (int wave = 0; wave < 4096; ++wave) many.emplace_back(nrbf::Value::Int32(wave), levelValue);
    const nrbf::Type levelType = SaveType(kPvpLevelDataClass);
    const nrbf::Type key = nrbf::Type::Primitive(nrbf::PrimitiveType::Int32);
    const nrbf::Value hostile =
        nrbf::ClassBuilder(std::string(kPvpDataClass), std::string(kSaveLibrary))
            .Add("levels", nrbf::DictionaryType(key, levelType).Declaration(), nrbf::MakeDictionary(key, levelType, many))
            .BuildValue();
    const std::string bytes = nrbf::Write(hostile);
    // The limit is 1,048,576 bytes, about one byte for sixteen of the roles it stands for, which
    // is possible only when the level is written once.
    EXPECT_LT(bytes.size(), 1u << 20);
    PvpData out;
    try {
        FromNrbf(nrbf::Read(bytes), out);
        FAIL() << "no error";
    } catch (const nrbf::FormatError& e) {
        // The text ties the failure to the budget; some other format error would not prove that
        // the limit works.
        EXPECT_NE(std::string(e.what()).find("more entries"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace game::data::test

namespace game::data::test {
namespace {

namespace nrbf = platform::nrbf;

// A stored board of one wave holding one role on the player's board, its camp enum named `campEnum`.
std::string BoardWithCampNamed(const std::string& campEnum) {
    // The library name is shared by the classes built here, matching what the writer puts into
    // real saves.
    const std::string lib(kSaveLibrary);
    const nrbf::Type campType = nrbf::Type::Class(campEnum, lib, true);
    const nrbf::Type roleType = nrbf::Type::Class("Game.Data.PvpRole", lib);
    const nrbf::Type levelType = nrbf::Type::Class("Game.Data.PvpLevelData", lib);
    // The role carries only camp and id. The other members are missing on purpose-free ground:
    // reading leaves them at their defaults.
    const nrbf::Value role = nrbf::ClassBuilder("Game.Data.PvpRole", lib)
                                 .Add("camp", campType.Declaration(), nrbf::MakeEnum(campType, 2))
                                 .Add("id", nrbf::MemberType::String(), nrbf::Value::String("r1"))
                                 .BuildValue();
    const nrbf::Value level = nrbf::ClassBuilder("Game.Data.PvpLevelData", lib)
                                  .Add("roles", nrbf::ListType(roleType).Declaration(), nrbf::MakeList(roleType, {role}))
                                  .BuildValue();
    const nrbf::Type int32 = nrbf::Type::Primitive(nrbf::PrimitiveType::Int32);
    // Nests the pieces from the outside in: the snapshot holds a dictionary whose key 3 leads to
    // the level, the level holds a list, and the list holds the one role.
    return nrbf::Write(nrbf::ClassBuilder("Game.Data.PvpData", lib)
                           .Add("levels", nrbf::DictionaryType(int32, levelType).Declaration(),
                                nrbf::MakeDictionary(int32, levelType, {{nrbf::Value::Int32(3), level}}))
                           .BuildValue());
}

TEST(ProfileRecords, ACampIsReadInAnyOfItsNamespacesAndWrittenAsBefore) {
    // Three names of the enum are accepted on reading and lead to the same camp, but saving again
    // writes a single one, so old files take the current name at the next save.
    for (const char* name : {"Game.Camp", "Game.Data.Camp", "Camp"}) {
        PvpData out;
        FromNrbf(nrbf::Read(BoardWithCampNamed(name)), out);
        EXPECT_EQ(out.levels->at(3).roles.at(0).camp, Camp::Blue) << name;
        const std::string written = nrbf::Write(ToNrbf(out));
        EXPECT_NE(written.find("Game.Camp"), std::string::npos) << name;
        // Game.Data.Camp does not contain the text Game.Camp, so the two searches cannot be
        // satisfied by the same bytes.
        EXPECT_EQ(written.find("Game.Data.Camp"), std::string::npos) << name;
    }
    PvpData out;
    // The stored number 2 would be a valid camp; it is the unknown class name that makes the
    // reader refuse the board.
    EXPECT_THROW(FromNrbf(nrbf::Read(BoardWithCampNamed("Game.Data.Side")), out), nrbf::FormatError);
}

// Null has to stay apart from an empty string or list in both the save format and the JSON form.
TEST(ProfileRecords, NullStringsAndListsStayNull) {
    GameData fresh;
    // Init sets up a new profile and leaves adventureLevel absent, which gives a real case of a
    // null string.
    fresh.Init();
    EXPECT_FALSE(fresh.adventureLevel);
    const nrbf::Value written = ToNrbf(fresh);
    const nrbf::Value* adventure = written.GetObject()->Find("adventureLevel");
    // Find returns a null pointer when the member does not exist. Here the member must exist and
    // hold a null value, since a missing member and a written null are different files.
    ASSERT_NE(adventure, nullptr);
    EXPECT_TRUE(adventure->IsNull());  // absent, not ""
    EXPECT_FALSE(ThroughBytes(fresh).adventureLevel);

    PvpData pvp = SamplePvp();
    // Removes a list the sample has filled, so an empty list coming back would show up as a
    // difference.
    pvp.levels->at(7).treasures.reset();
    EXPECT_FALSE(ThroughBytes(pvp).levels->at(7).treasures);
    EXPECT_FALSE(PvpDataFromJson(PvpDataToJson(pvp)).levels->at(7).treasures);
    EXPECT_EQ(ThroughBytes(pvp), pvp);
}

}  // namespace
}  // namespace game::data::test
