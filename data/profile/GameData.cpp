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
    if (!scenes->empty()) {
        auto& first = *scenes->begin();
        first.second.isLock = false;
        curSceneLevel = first.first;
    }

    cardsRateUp.emplace();
    return *this;
}

void GameData::InitMall() { InitMall(std::chrono::system_clock::now()); }

void GameData::InitMall(std::chrono::system_clock::time_point now) {
    if (!rankRewards) {
        rankRewards.emplace();
        for (const auto& arena : DataMgr::arenas) rankRewards->insert(arena->id, 0);
    }
    if (!groups) {
        std::vector<std::string> deck;
        for (int i = 1; i <= 8; ++i) deck.push_back("list_" + std::to_string(i));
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
    if (date) {
        if (auto last = ParseInvariantTime(*date)) {
            const auto lastDay = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*last));
            if (lastDay.day() == today.day()) return;
        }
    }
    isRewardDouble = false;
    date = FormatInvariantTime(now);

    if (today.day() == std::chrono::day(1)) StartSeason();
    for (auto& [key, item] : *malls) item.count = 0;

    // Rate-up rotation of the card roll "cr_0_2" through the first UpRandomData row.
    if (!cardsRateUp) cardsRateUp.emplace();
    if (std::string* current = cardsRateUp->Get("cr_0_2")) {
        const auto rows = JsonDataMgr::GetDatum<UpRandomData>();
        if (rows.empty() || !rows.front()->map_list) {
            platform::Log::Error("no UpRandomData row for the rate-up rotation");
        } else {
            const auto& cycle = *rows.front()->map_list;
            for (const auto& [position, groupId] : cycle) {
                if (groupId != *current) continue;
                if (const std::string* next = cycle.Get(position + 1)) {
                    *current = *next;
                } else if (const std::string* first = cycle.Get(1)) {
                    *current = *first;
                }
                return;
            }
        }
    } else {
        cardsRateUp->insert("cr_0_2", std::string("list_3"));
    }
    if (!cardsRateUp->contains("cr_0_3")) cardsRateUp->insert("cr_0_3", std::string("list_3"));
}

void GameData::StartSeason() {
    oldStar = rankStar;
    rankStar = 0;
    seasonReward = 1;
    if (rankRewards)
        for (auto& [tier, claimed] : *rankRewards) claimed = 0;
}

void GameData::AddCard(const std::string& id, int count) {
    CardData* card = cards ? cards->Get(id) : nullptr;
    if (card == nullptr) {
        platform::Log::Error("no card:" + id);
        return;
    }
    if (card->count == 0 && card->level == 0) {
        card->level = 1;
        card->count = -1;
    }
    card->count += count;
}

// --- Time text ---------------------------------------------------------------------------------------

std::string FormatInvariantTime(std::chrono::system_clock::time_point time) {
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

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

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
        if (pos != text.size()) return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return std::chrono::sys_days(ymd) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// --- Save-file mapping ----------------------------------------------------------------------------

namespace {

nrbf::Value Encode(const CardData& card) {
    static const auto layout =
        SaveLayout(kCardDataClass, {{"count", Int32Member()}, {"level", Int32Member()}, {"list", StringMember()}});
    return nrbf::MakeObject(layout, {nrbf::Value::Int32(card.count), nrbf::Value::Int32(card.level), Text(card.list)});
}

nrbf::Value Encode(const SceneLevelItemData& item) {
    static const auto layout = SaveLayout(kSceneLevelItemDataClass, {{"isLock", BoolMember()},
                                                                     {"through", Int32Member()},
                                                                     {"perfect", Int32Member()},
                                                                     {"level", Int32Member()},
                                                                     {"count", Int32Member()}});
    return nrbf::MakeObject(layout, {nrbf::Value::Bool(item.isLock), nrbf::Value::Int32(item.through),
                                     nrbf::Value::Int32(item.perfect), nrbf::Value::Int32(item.level),
                                     nrbf::Value::Int32(item.count)});
}

nrbf::Value Encode(const MallItemData& item) {
    static const auto layout = SaveLayout(kMallItemDataClass, {{"count", Int32Member()}, {"date", StringMember()}});
    return nrbf::MakeObject(layout, {nrbf::Value::Int32(item.count), Text(item.date)});
}

nrbf::Value Encode(const SceneGuideData& item) {
    static const auto layout = SaveLayout(kSceneGuideDataClass, {{"start", BoolMember()}, {"win", BoolMember()}});
    return nrbf::MakeObject(layout, {nrbf::Value::Bool(item.start), nrbf::Value::Bool(item.win)});
}

CardData DecodeCard(const nrbf::Value& value, const std::string&) {
    const nrbf::ObjectReader r(value, kCardDataClass);
    CardData card;
    r.Int32("count", card.count);
    r.Int32("level", card.level);
    r.String("list", card.list);
    return card;
}

SceneLevelItemData DecodeScene(const nrbf::Value& value, const std::string&) {
    const nrbf::ObjectReader r(value, kSceneLevelItemDataClass);
    SceneLevelItemData item;
    r.Bool("isLock", item.isLock);
    r.Int32("through", item.through);
    r.Int32("perfect", item.perfect);
    r.Int32("level", item.level);
    r.Int32("count", item.count);
    return item;
}

MallItemData DecodeMall(const nrbf::Value& value, const std::string&) {
    const nrbf::ObjectReader r(value, kMallItemDataClass);
    MallItemData item;
    r.Int32("count", item.count);
    r.OptionalString("date", item.date);
    return item;
}

SceneGuideData DecodeGuide(const nrbf::Value& value, const std::string&) {
    const nrbf::ObjectReader r(value, kSceneGuideDataClass);
    SceneGuideData item;
    r.Bool("start", item.start);
    r.Bool("win", item.win);
    return item;
}

std::string DecodeKey(const nrbf::Value& v, const std::string& where) { return ReadText(v, where, false); }
std::string DecodeTextValue(const nrbf::Value& v, const std::string& where) { return ReadText(v, where, true); }
int DecodeIntValue(const nrbf::Value& v, const std::string& where) { return ReadInt32(v, where); }
nrbf::Value EncodeText(const std::string& s) { return Text(s); }
nrbf::Value EncodeInt(int v) { return nrbf::Value::Int32(v); }

}  // namespace

nrbf::Value ToNrbf(const GameData& d) {
    // The profile's collection shapes and its own layout, built on the first save.
    struct Shapes {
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
    };
    static const Shapes shapes;

    auto encodeCard = [](const CardData& c) { return Encode(c); };
    auto encodeScene = [](const SceneLevelItemData& s) { return Encode(s); };
    auto encodeMall = [](const MallItemData& m) { return Encode(m); };
    auto encodeGuide = [](const SceneGuideData& g) { return Encode(g); };

    nrbf::Value groups;
    if (d.groups) {
        std::vector<nrbf::Value> decks;
        decks.reserve(d.groups->size());
        for (const auto& deck : *d.groups) decks.push_back(EncodeStringList(deck));
        groups = shapes.groups.Make(std::move(decks));
    }

    // In the layout's order.
    std::vector<nrbf::Value> values;
    values.reserve(shapes.layout->memberNames.size());
    values.push_back(nrbf::Value::Int32(d.gold));
    values.push_back(nrbf::Value::Int32(d.diamond));
    values.push_back(nrbf::Value::Int32(d.testPvpReward));
    values.push_back(Text(d.date));
    values.push_back(EncodeMap(d.cards, shapes.cards, EncodeText, encodeCard));
    values.push_back(EncodeMap(d.scenes, shapes.scenes, EncodeText, encodeScene));
    values.push_back(EncodeMap(d.malls, shapes.malls, EncodeText, encodeMall));
    values.push_back(EncodeMap(d.cardsRateUp, shapes.rateUp, EncodeText, EncodeText));
    values.push_back(EncodeMap(d.chats, shapes.chats, EncodeText, encodeGuide));
    values.push_back(Text(d.curSceneLevel));
    values.push_back(Text(d.adventureLevel));
    values.push_back(nrbf::Value::Int32(d.curGroupId));
    values.push_back(std::move(groups));
    values.push_back(nrbf::Value::Bool(d.isRebirth));
    values.push_back(nrbf::Value::Bool(d.isRewardDouble));
    values.push_back(nrbf::Value::Bool(d.isLockPvp));
    values.push_back(nrbf::Value::Int32(d.oldStar));
    values.push_back(nrbf::Value::Int32(d.rankStar));
    values.push_back(nrbf::Value::Int32(d.seasonReward));
    values.push_back(EncodeMap(d.rankRewards, shapes.rankRewards, EncodeText, EncodeInt));
    values.push_back(nrbf::Value::Bool(d.isGuide));
    return nrbf::MakeObject(shapes.layout, std::move(values));
}

void FromNrbf(const nrbf::Value& value, GameData& d) {
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::ObjectReader r(value, kGameDataClass);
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
    if (const nrbf::Value* groups = r.Find("groups")) {
        if (groups->IsNull()) {
            d.groups.reset();
        } else {
            const std::string where = r.Where("groups");
            const auto decks = nrbf::ReadList(*groups, where);
            CheckCount(decks.size(), where);
            std::vector<std::vector<std::string>> out;
            out.reserve(decks.size());
            for (const nrbf::Value& deck : decks) out.push_back(DecodeStringList(deck, where));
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

}  // namespace game::data
