// Table store and catalog: loading every shipped table and filling the
// catalog, and the cost of the lookups a battle makes most often.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocCount.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "platform/Assets.h"

namespace {

using game::data::DataMgr;
using game::data::JsonDataMgr;
using game::data::RoleData;

void UseShippedAssets() {
    static const bool once = [] {
        platform::Assets::SetRoot(WK_SOURCE_ASSETS);
        return true;
    }();
    (void)once;
}

// Every table read, parsed and turned into the catalog's lists, as at start-up.
void BM_LoadResources(benchmark::State& state) {
    UseShippedAssets();
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        JsonDataMgr::LoadResources();
        benchmark::DoNotOptimize(DataMgr::skills.data());
    }
    state.counters["documents"] = static_cast<double>(JsonDataMgr::DocumentCount());
    state.counters["allocs"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadResources)->Unit(benchmark::kMillisecond);

// Only the reading part: list, read and parse every table file.
void BM_LoadDocuments(benchmark::State& state) {
    UseShippedAssets();
    for (auto _ : state) {
        JsonDataMgr::LoadDocuments();
        benchmark::DoNotOptimize(JsonDataMgr::DocumentCount());
    }
}
BENCHMARK(BM_LoadDocuments)->Unit(benchmark::kMillisecond);

std::vector<std::string> RoleIds() {
    std::vector<std::string> ids;
    for (const auto& r : JsonDataMgr::GetDatum<RoleData>()) ids.push_back(r->id);
    return ids;
}

// A fresh role record by id (the store's part of every role creation).
void BM_GetDataByIdRole(benchmark::State& state) {
    UseShippedAssets();
    JsonDataMgr::LoadResources();
    const auto ids = RoleIds();
    if (ids.empty()) {
        state.SkipWithError("no RoleData rows");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        auto record = JsonDataMgr::GetDataById<RoleData>(ids[i++ % ids.size()]);
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["roles"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_GetDataByIdRole);

// A levelled role record for the shop or the deck (lookup plus level steps).
void BM_GetRoleData(benchmark::State& state) {
    UseShippedAssets();
    JsonDataMgr::LoadResources();
    const auto ids = RoleIds();
    if (ids.empty()) {
        state.SkipWithError("no RoleData rows");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        auto record = DataMgr::GetRoleData(ids[i++ % ids.size()], 5);
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_GetRoleData);

// A catalog lookup by id (linear over the shared list).
void BM_GetSkillData(benchmark::State& state) {
    UseShippedAssets();
    JsonDataMgr::LoadResources();
    if (DataMgr::skills.empty()) {
        state.SkipWithError("no SkillData rows");
        return;
    }
    const std::string last = DataMgr::skills.back()->id;  // the worst case of the scan
    for (auto _ : state) benchmark::DoNotOptimize(DataMgr::GetSkillData(last).get());
    state.counters["skills"] = static_cast<double>(DataMgr::skills.size());
}
BENCHMARK(BM_GetSkillData);

}  // namespace
