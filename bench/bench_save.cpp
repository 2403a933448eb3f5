// Save and load time of a full profile and of a long run's PvP snapshot, and their size in bytes.
//
// The profile is the size of a late-game one: 160 role cards, 40 stages with progress and dialogue
// flags, the six mall items, three decks of eight groups and twenty arena tiers. The snapshot has 30
// waves of 16 cards and 4 artifacts each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/profile/GameData.h"
#include "data/profile/PvpData.h"
#include "data/profile/SaveData.h"
#include "frame/Utils.h"
#include "platform/Log.h"

namespace {

using namespace game::data;

GameData FullProfile() {
    GameData d;
    d.gold = 98765;
    d.diamond = 4321;
    d.date = "06/15/2025 08:30:00";
    d.cards.emplace();
    for (int i = 0; i < 160; ++i) {
        CardData card("list_" + std::to_string(1 + i / 8));
        card.level = i % 5;
        card.count = i % 7;
        d.cards->insert("role_" + std::to_string(i) + "_骑士", card);
    }
    d.scenes.emplace();
    d.chats.emplace();
    for (int i = 0; i < 40; ++i) {
        const std::string id = "sl_" + std::to_string(i + 1);
        d.scenes->insert(id, SceneLevelItemData{i > 20, i % 3, i % 2, i % 4, i});
        d.chats->insert(id, SceneGuideData{true, i < 20});
    }
    d.malls.emplace();
    for (const char* key : {"chest", "gold1", "gold2", "gold3", "gold4", "diamond1"})
        d.malls->insert(key, MallItemData{1, std::string("06/15/2025 08:00:00")});
    d.cardsRateUp.emplace();
    d.cardsRateUp->insert("cr_0_2", std::string("list_4"));
    d.cardsRateUp->insert("cr_0_3", std::string("list_3"));
    d.curSceneLevel = "sl_21";
    d.adventureLevel = "sl_20";
    std::vector<std::string> deck;
    for (int i = 1; i <= 8; ++i) deck.push_back("list_" + std::to_string(i));
    d.groups.emplace(3, deck);
    d.rankRewards.emplace();
    for (int i = 0; i < 20; ++i) d.rankRewards->insert("rank_" + std::to_string(i / 3 + 1) + "_" + std::to_string(i), i % 2);
    d.rankStar = 57;
    d.isGuide = true;
    return d;
}

PvpData LongRun() {
    PvpData p;
    p.levels.emplace();
    for (int wave = 1; wave <= 30; ++wave) {
        PvpLevelData level;
        level.mapLevel = 1 + wave / 7;
        for (int i = 0; i < 16; ++i)
            level.roles.push_back(PvpRole{i % 3 == 0 ? game::Camp::None : game::Camp::Blue, i % 5, i / 5,
                                          "role_" + std::to_string(i), 1 + i % 5, wave * 2, wave});
        for (int t = 0; t < 4; ++t) level.treasures->push_back("artifact_" + std::to_string(t));
        p.levels->insert(wave, std::move(level));
    }
    return p;
}

template <class T>
void Encode(benchmark::State& state, const T& record) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = EncodeSave(record);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// As a loaded file is read: parsed within a save's bounds, then the record read from views of it.
template <class T>
void DecodeBytes(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        T out;
        if (SaveData::DecodeBytes(bytes, out)) state.SkipWithError("the bytes do not decode");
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <class T>
void Decode(benchmark::State& state, const T& record) {
    DecodeBytes<T>(state, EncodeSave(record));
}

// The profile of a finished adventure (tests/data/fixtures/profile/played.save, 13.7 kB): the figure
// set beside the stock .NET serializer's on the same file.
std::string PlayedProfileBytes() {
    std::ifstream in(std::filesystem::path(WK_SOURCE_ASSETS).parent_path() / "tests/data/fixtures/profile/played.save",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_PlayedProfileDecode(benchmark::State& state) { DecodeBytes<GameData>(state, PlayedProfileBytes()); }

void BM_PlayedProfileEncode(benchmark::State& state) {
    GameData profile;
    if (SaveData::DecodeBytes(PlayedProfileBytes(), profile)) state.SkipWithError("the fixture does not decode");
    Encode(state, profile);
}

void BM_ProfileEncode(benchmark::State& state) { Encode(state, FullProfile()); }
void BM_ProfileDecode(benchmark::State& state) { Decode(state, FullProfile()); }
void BM_SnapshotEncode(benchmark::State& state) { Encode(state, LongRun()); }
void BM_SnapshotDecode(benchmark::State& state) { Decode(state, LongRun()); }

// Through the disk: the temporary file, fsync and rename of SaveData, then loading the file.
void BM_ProfileSaveFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("wk_bench_save_" + std::to_string(::getpid()));
    game::Utils::SetRootPath(dir.string());
    platform::Log::SetEcho(false);
    const GameData profile = FullProfile();
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::Save(profile, "Save"));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "Save.save"));
    std::filesystem::remove_all(dir);
}

void BM_ProfileLoadFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("wk_bench_load_" + std::to_string(::getpid()));
    game::Utils::SetRootPath(dir.string());
    platform::Log::SetEcho(false);
    SaveData::Save(FullProfile(), "Save");
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::Load<GameData>("Save"));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "Save.save"));
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_PlayedProfileDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedProfileEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileEncode);
BENCHMARK(BM_ProfileDecode);
BENCHMARK(BM_SnapshotEncode);
BENCHMARK(BM_SnapshotDecode);
BENCHMARK(BM_ProfileSaveFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileLoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
