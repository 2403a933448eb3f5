/*
 * Fills a new profile from the game tables, carries out the daily and seasonal resets, and turns
 * the profile into its save form and back. Init gives the starting state; InitMall then adds the
 * missing collections and, on a new day, resets counters and moves the rate-up rotation. The
 * stored date decides whether a day has passed, so its formatter and parser have to agree. Saving
 * passes values by position, following the layouts, while loading looks members up by name; a new
 * member therefore needs its layout entry, its write at the same position and its read.
 */
#include "data/profile/GameData.h"

#include <cstdio>

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/NrbfMapping.h"
#include "platform/Log.h"

namespace game::data {

namespace nrbf = platform::nrbf;
using namespace nrbfmap;

// --- Init and resets ------------------------------------------------------------------------------

GameData& GameData::Init() {
    gold = 1000;
    diamond = 50;

    cards.emplace();
    // A role gets its entry from the first group that lists it; the contains check keeps later
    // groups from replacing it. Roles of the two starting groups are added once more through
    // AddCard, which unlocks them at level 1 with 0 spare copies.
    for (const auto& group : DataMgr::cardGroup) {
        if (!group->map_role) continue;
        for (const auto& [slot, roleId] : *group->map_role)
            if (!cards->contains(roleId)) cards->insert(roleId, CardData(group->id));
        if (group->id == "list_1" || group->id == "list_2")
            for (const auto& [slot, roleId] : *group->map_role) AddCard(roleId, 1);
    }

    scenes.emplace();
    for (const auto& stage : DataMgr::sceneLevels) {
        SceneLevelItemData item;
        item.isLock = true;
        scenes->insert(stage->id, item);
    }
    // The first stage in the map's order is the one opened, and it becomes the current one.
    // Without any stages `curSceneLevel` is left as it was.
    if (!scenes->empty()) {
        auto& first = *scenes->begin();
        first.second.isLock = false;
        curSceneLevel = first.first;
    }

    // The map stays empty here; the first daily reset in InitMall enters the starting groups.
    cardsRateUp.emplace();
    return *this;
}

void GameData::InitMall() { InitMall(std::chrono::system_clock::now()); }

// Each collection is created if it is absent, so saved values survive repeated calls. An existing
// `cards` map also gains entries for roles new to the tables, while the other collections are left
// as they are. All this comes before the date check because it has to happen on every call, and
// because the reset below dereferences `malls`.
void GameData::InitMall(std::chrono::system_clock::time_point now) {
    if (!rankRewards) {
        rankRewards.emplace();
        for (const auto& arena : DataMgr::arenas) rankRewards->insert(arena->id, 0);
    }
    if (!groups) {
        std::vector<std::string> deck;
        for (int i = 1; i <= 8; ++i) deck.push_back("list_" + std::to_string(i));
        // Three decks, each starting with the same eight ids, "list_1" to "list_8".
        groups.emplace(3, deck);
    }
    if (!chats) {
        chats.emplace();
        for (const auto& stage : DataMgr::sceneLevels) chats->insert(stage->id, SceneGuideData{});
    }
    if (!malls) {
        malls.emplace();
        for (const auto& mall : DataMgr::malls) malls->insert(mall->id, MallItemData{});
    }
    if (!cards) cards.emplace();
    for (const auto& group : DataMgr::cardGroup) {
        if (!group->map_role) continue;
        for (const auto& [slot, roleId] : *group->map_role)
            if (!cards->contains(roleId)) cards->insert(roleId, CardData(group->id));
    }

    // Daily reset: only the day number is compared, as the game always did.
    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
    // A missing date, or one ParseInvariantTime refuses, falls through and counts as a new day.
    // Days are cut in UTC: a date of "12/24/2026 23:50:00" and a call at 00:10 UTC on the 25th
    // compare 24 with 25, and the reset runs.
    if (date) {
        if (auto last = ParseInvariantTime(*date)) {
            const auto lastDay = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*last));
            if (lastDay.day() == today.day()) return;
        }
    }
    isRewardDouble = false;
    // The date is stored before the rotation, which can return early; a second call on the same
    // day then stops at the check above.
    date = FormatInvariantTime(now);

    if (today.day() == std::chrono::day(1)) StartSeason();
    for (auto& [key, item] : *malls) item.count = 0;

    // Rate-up rotation of the card roll "cr_0_2" through the first UpRandomData row.
    if (!cardsRateUp) cardsRateUp.emplace();
    // Get gives a pointer into the map, so writing through `current` changes the profile itself.
    if (std::string* current = cardsRateUp->Get("cr_0_2")) {
        const auto rows = JsonDataMgr::GetDatum<UpRandomData>();
        if (rows.empty() || !rows.front()->map_list) {
            platform::Log::Error("no UpRandomData row for the rate-up rotation");
        } else {
            const auto& cycle = *rows.front()->map_list;
            for (const auto& [position, groupId] : cycle) {
                if (groupId != *current) continue;
                // The positions are the map's keys and start at 1. With keys 1 to 3, a match at 2
                // takes the group at 3, and a match at 3 finds no key 4 and goes back to 1.
                if (const std::string* next = cycle.Get(position + 1)) {
                    *current = *next;
                } else if (const std::string* first = cycle.Get(1)) {
                    *current = *first;
                }
                // The loop has to end here: `*current` already holds the next group, so going on
                // would match that one and move a second step.
                return;
            }
        }
    } else {
        cardsRateUp->insert("cr_0_2", std::string("list_3"));
    }
    // Reached when "cr_0_2" was just entered, or when the rotation found no usable row or no
    // match. An existing entry is kept.
    if (!cardsRateUp->contains("cr_0_3")) cardsRateUp->insert("cr_0_3", std::string("list_3"));
}

// The old stars are saved before they are cleared; swapping the two lines would lose them. The
// reward entries go back to 0 but keep their keys.
void GameData::StartSeason() {
    oldStar = rankStar;
    rankStar = 0;
    seasonReward = 1;
    if (rankRewards)
        for (auto& [tier, claimed] : *rankRewards) claimed = 0;
}

// Adds copies to a card that already has an entry; an unknown id is logged and changes nothing, so
// the entries have to be created first.
void GameData::AddCard(const std::string& id, int count) {
    CardData* card = cards ? cards->Get(id) : nullptr;
    if (card == nullptr) {
        platform::Log::Error("no card:" + id);
        return;
    }
    // The copy that unlocks a card is used up by the unlocking. Starting at -1, adding 1 gives
    // level 1 with 0 copies, and adding 5 gives level 1 with 4. For a card already unlocked the
    // count is simply added.
    if (card->count == 0 && card->level == 0) {
        card->level = 1;
        card->count = -1;
    }
    card->count += count;
}

// --- Time text ---------------------------------------------------------------------------------------

std::string FormatInvariantTime(std::chrono::system_clock::time_point time) {
    // Rounding down, rather than towards zero, keeps the time of day non-negative even before
    // 1970. The result is in UTC, for example "12/24/2026 23:50:01".
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss hms(seconds - day);
    char text[40];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

namespace {

// Reads 1 to `maxDigits` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t maxDigits, int& out) {
    // Stops at the digit limit and leaves `pos` on the next character. With a limit of 2, "123/"
    // reads 12 and stays on the 3, so the caller's check for '/' fails. The callers ask for at
    // most 4 digits, which keeps `value` far from overflow.
    size_t n = 0;
    int value = 0;
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    out = value;
    return n > 0;
}

// Steps over the character on a match alone; otherwise `pos` stays where it was.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Accepts a date alone, which means midnight, or a date with hours and minutes and optional
// seconds. Leading zeros are not required, so "1/5/2026" is January 5. The result is read as UTC,
// matching FormatInvariantTime.
std::optional<std::chrono::sys_seconds> ParseInvariantTime(std::string_view text) {
    size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 2, month) || !Expect(text, pos, '/') || !Digits(text, pos, 2, day) ||
        !Expect(text, pos, '/') || !Digits(text, pos, 4, year))
        return std::nullopt;
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
            !Digits(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && (!Expect(text, pos, ':') || !Digits(text, pos, 2, second))) return std::nullopt;
        // Text left over after the time, such as " PM", makes the whole string invalid instead of
        // being ignored.
        if (pos != text.size()) return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    // The digits alone would let 02/30 or 25:00 through. Year 0 is a valid chrono year, so it
    // needs its own test.
    if (!ymd.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return std::chrono::sys_days(ymd) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// --- Save-file mapping ----------------------------------------------------------------------------

namespace gamedata_save {

// Built on the first call and kept for the rest of the run, so the reference stays valid.
// WriteCard passes bare values without names, so changing the order here means changing it there
// as well.
const nrbf::ClassLayout& CardLayout() {
    static const auto layout =
        SaveLayout(kCardDataClass, {{"count", Int32Member()}, {"level", Int32Member()}, {"list", StringMember()}});
    return *layout;
}

const nrbf::ClassLayout& SceneLayout() {
    static const auto layout = SaveLayout(kSceneLevelItemDataClass, {{"isLock", BoolMember()},
                                                                     {"through", Int32Member()},
                                                                     {"perfect", Int32Member()},
                                                                     {"level", Int32Member()},
                                                                     {"count", Int32Member()}});
    return *layout;
}

const nrbf::ClassLayout& MallLayout() {
    static const auto layout = SaveLayout(kMallItemDataClass, {{"count", Int32Member()}, {"date", StringMember()}});
    return *layout;
}

const nrbf::ClassLayout& GuideLayout() {
    static const auto layout = SaveLayout(kSceneGuideDataClass, {{"start", BoolMember()}, {"win", BoolMember()}});
    return *layout;
}

// The profile's collection shapes and its own layout, built on the first save.
struct Shapes {
    // Members are initialised in the order they are declared: `text` has to come before the shapes
    // that use it, and `layout` last, because it asks the shapes for their declarations.
    nrbf::Type text = StringType();
    nrbf::DictionaryShape cards{text, SaveType(kCardDataClass)};
    nrbf::DictionaryShape scenes{text, SaveType(kSceneLevelItemDataClass)};
    nrbf::DictionaryShape malls{text, SaveType(kMallItemDataClass)};
    nrbf::DictionaryShape rateUp{text, text};
    nrbf::DictionaryShape chats{text, SaveType(kSceneGuideDataClass)};
    nrbf::DictionaryShape rankRewards{text, Int32Type()};
    nrbf::ListShape groups{nrbf::ListType(text)};
    std::shared_ptr<const nrbf::ClassLayout> layout = SaveLayout(
        kGameDataClass,
        {{"gold", Int32Member()}, {"diamond", Int32Member()}, {"testPvpReward", Int32Member()},
         {"date", StringMember()}, {"cards", cards.Declaration()}, {"scenes", scenes.Declaration()},
         {"malls", malls.Declaration()}, {"cardsRateUp", rateUp.Declaration()}, {"chats", chats.Declaration()},
         {"curSceneLevel", StringMember()}, {"adventureLevel", StringMember()}, {"curGroupId", Int32Member()},
         {"groups", groups.Declaration()}, {"isRebirth", BoolMember()}, {"isRewardDouble", BoolMember()},
         {"isLockPvp", BoolMember()}, {"oldStar", Int32Member()}, {"rankStar", Int32Member()},
         {"seasonReward", Int32Member()}, {"rankRewards", rankRewards.Declaration()}, {"isGuide", BoolMember()}});

    static const Shapes& Get() {
        // One shared instance gives WriteProfile shapes whose addresses stay good after it
        // returns.
        static const Shapes shapes;
        return shapes;
    }
};

// Each record object: its layout's head, then its members in layout order.
void WriteCard(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    // The untyped pointer has to point at a CardData. WriteProfile ensures this by naming the type
    // and its writer together in WriteObject; the other record writers rely on the same pairing.
    const auto& card = *static_cast<const CardData*>(what);
    out.ClassHead(CardLayout(), id);
    out.Int32(card.count);
    out.Int32(card.level);
    out.String(card.list);
}

void WriteScene(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    const auto& item = *static_cast<const SceneLevelItemData*>(what);
    out.ClassHead(SceneLayout(), id);
    out.Bool(item.isLock);
    out.Int32(item.through);
    out.Int32(item.perfect);
    out.Int32(item.level);
    out.Int32(item.count);
}

void WriteMall(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    const auto& item = *static_cast<const MallItemData*>(what);
    out.ClassHead(MallLayout(), id);
    out.Int32(item.count);
    WriteText(out, item.date);
}

void WriteGuide(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    const auto& item = *static_cast<const SceneGuideData*>(what);
    out.ClassHead(GuideLayout(), id);
    out.Bool(item.start);
    out.Bool(item.win);
}

// The calls follow the member list in Shapes one for one, all 21 of them. Two neighbouring
// integers swapped here would still compile, but each would be saved under the other's name.
void WriteProfile(nrbf::RecordWriter& out, const GameData& d, int32_t id) {
    using Text = std::string;
    const Shapes& shapes = Shapes::Get();
    out.ClassHead(*shapes.layout, id);
    out.Int32(d.gold);
    out.Int32(d.diamond);
    out.Int32(d.testPvpReward);
    WriteText(out, d.date);
    WriteMap<OrderedMap<Text, CardData>, &WriteString, &WriteObject<CardData, &WriteCard>>(out, d.cards, shapes.cards);
    WriteMap<OrderedMap<Text, SceneLevelItemData>, &WriteString, &WriteObject<SceneLevelItemData, &WriteScene>>(
        out, d.scenes, shapes.scenes);
    WriteMap<OrderedMap<Text, MallItemData>, &WriteString, &WriteObject<MallItemData, &WriteMall>>(out, d.malls,
                                                                                                   shapes.malls);
    WriteMap<OrderedMap<Text, Text>, &WriteString, &WriteString>(
        out, d.cardsRateUp, shapes.rateUp);
    WriteMap<OrderedMap<Text, SceneGuideData>, &WriteString, &WriteObject<SceneGuideData, &WriteGuide>>(out, d.chats,
                                                                                                       shapes.chats);
    WriteString(out, d.curSceneLevel);
    WriteText(out, d.adventureLevel);
    out.Int32(d.curGroupId);
    // Defer receives the addresses of the list and its shape, not copies, so the profile must stay
    // alive and unchanged while the save is written. A missing list is written as null, which
    // DecodeSave turns back into a missing list.
    if (d.groups)
        out.Defer(&nrbf::WriteList<std::vector<std::vector<Text>>, &WriteStringList>, &*d.groups, &shapes.groups);
    else
        out.Null();
    out.Bool(d.isRebirth);
    out.Bool(d.isRewardDouble);
    out.Bool(d.isLockPvp);
    out.Int32(d.oldStar);
    out.Int32(d.rankStar);
    out.Int32(d.seasonReward);
    WriteMap<OrderedMap<Text, int>, &WriteString, &WriteInt>(out, d.rankRewards, shapes.rankRewards);
    out.Bool(d.isGuide);
}

// The unused second parameter is there to fit DecodeMap, which takes this function and the key and
// value readers alike. Members are found by name, so the order of the reads does not matter.
CardData DecodeCard(const nrbf::ValueView& value, const std::string&) {
    const nrbf::MemberReader r(value, kCardDataClass);
    CardData card;
    r.Int32("count", card.count);
    r.Int32("level", card.level);
    r.String("list", card.list);
    return card;
}

SceneLevelItemData DecodeScene(const nrbf::ValueView& value, const std::string&) {
    const nrbf::MemberReader r(value, kSceneLevelItemDataClass);
    SceneLevelItemData item;
    r.Bool("isLock", item.isLock);
    r.Int32("through", item.through);
    r.Int32("perfect", item.perfect);
    r.Int32("level", item.level);
    r.Int32("count", item.count);
    return item;
}

MallItemData DecodeMall(const nrbf::ValueView& value, const std::string&) {
    const nrbf::MemberReader r(value, kMallItemDataClass);
    MallItemData item;
    r.Int32("count", item.count);
    r.OptionalString("date", item.date);
    return item;
}

SceneGuideData DecodeGuide(const nrbf::ValueView& value, const std::string&) {
    const nrbf::MemberReader r(value, kSceneGuideDataClass);
    SceneGuideData item;
    r.Bool("start", item.start);
    r.Bool("win", item.win);
    return item;
}

// Small adapters that give the shared readers the form DecodeMap takes. Keys and text values
// differ in the last argument of ReadText.
std::string DecodeKey(const nrbf::ValueView& v, const std::string& where) { return ReadText(v, where, false); }
std::string DecodeTextValue(const nrbf::ValueView& v, const std::string& where) { return ReadText(v, where, true); }
int DecodeIntValue(const nrbf::ValueView& v, const std::string& where) { return ReadInt32(v, where); }

}  // namespace gamedata_save

std::string EncodeSave(const GameData& data) { return WriteRoot(data, &gamedata_save::WriteProfile); }

// Fills `d` in place, member by member, so a read that stops partway leaves the earlier members
// already changed.
void DecodeSave(const nrbf::ValueView& root, GameData& d) {
    using namespace gamedata_save;
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::MemberReader r(root, kGameDataClass);
    r.Int32("gold", d.gold);
    r.Int32("diamond", d.diamond);
    r.Int32("testPvpReward", d.testPvpReward);
    r.OptionalString("date", d.date);
    DecodeMap(r, "cards", d.cards, DecodeKey, DecodeCard);
    DecodeMap(r, "scenes", d.scenes, DecodeKey, DecodeScene);
    DecodeMap(r, "malls", d.malls, DecodeKey, DecodeMall);
    DecodeMap(r, "cardsRateUp", d.cardsRateUp, DecodeKey, DecodeTextValue);
    DecodeMap(r, "chats", d.chats, DecodeKey, DecodeGuide);
    r.String("curSceneLevel", d.curSceneLevel);
    r.OptionalString("adventureLevel", d.adventureLevel);
    r.Int32("curGroupId", d.curGroupId);
    // Three cases: a file without the member leaves `d.groups` as it is, a null clears it, and a
    // list replaces it.
    if (const std::optional<nrbf::ValueView> groups = r.Find("groups")) {
        if (groups->IsNull()) {
            d.groups.reset();
        } else {
            const std::string where = r.Where("groups");
            const nrbf::ItemViews decks = nrbf::ReadItems(*groups, where);
            // The count comes from the file, so it is checked before reserve asks for memory.
            CheckCount(decks.size(), where);
            std::vector<std::vector<std::string>> out;
            out.reserve(decks.size());
            for (size_t i = 0; i < decks.size(); ++i) out.push_back(DecodeStringList(decks[i], where));
            // The decks are collected apart and moved in at the end, so a deck that fails to
            // decode does not leave a half-filled list in the profile.
            d.groups = std::move(out);
        }
    }
    r.Bool("isRebirth", d.isRebirth);
    r.Bool("isRewardDouble", d.isRewardDouble);
    r.Bool("isLockPvp", d.isLockPvp);
    r.Int32("oldStar", d.oldStar);
    r.Int32("rankStar", d.rankStar);
    r.Int32("seasonReward", d.seasonReward);
    DecodeMap(r, "rankRewards", d.rankRewards, DecodeKey, DecodeIntValue);
    r.Bool("isGuide", d.isGuide);
}

nrbf::Value ToNrbf(const GameData& data) { return TreeOf(data); }
void FromNrbf(const nrbf::Value& value, GameData& out) { FromTree(value, out); }

}  // namespace game::data
