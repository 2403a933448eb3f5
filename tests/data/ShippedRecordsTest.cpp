// Every shipped table reads into exactly the records it always did: each table's records, written
// out field by field in row order, hash to the figure recorded when the tables last changed on purpose.
// A changed figure means the reader (or a table file) changed what the game gets.
#include <gtest/gtest.h>

#include "support/Fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "TableDir.h"
#include "data/JsonDataMgr.h"

namespace game::data::test {
namespace {

template <class N>
concept Nested = requires { N::Fields(); };

void Put(std::ostream& out, int v) { out << v; }
void Put(std::ostream& out, bool v) { out << (v ? "true" : "false"); }
void Put(std::ostream& out, const std::string& v) { out << '"' << v << '"'; }
void Put(std::ostream& out, skill::ESkillTrigger v) { out << "trigger " << static_cast<int>(v); }
void Put(std::ostream& out, float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    out << text;
}
void Put(std::ostream& out, const Vector2Int& v) { out << '(' << v.x << ',' << v.y << ')'; }

template <class R>
void PutFields(std::ostream& out, const R& record);

template <class K, class V>
void Put(std::ostream& out, const std::optional<OrderedMap<K, V>>& map) {
    if (!map) {
        out << "absent";
        return;
    }
    out << '{';
    for (const auto& [k, v] : *map) {
        Put(out, k);
        out << ':';
        Put(out, v);
        out << ';';
    }
    out << '}';
}

template <Nested N>
void Put(std::ostream& out, const std::optional<N>& nested) {
    if (!nested) {
        out << "absent";
        return;
    }
    out << '{';
    PutFields(out, *nested);
    out << '}';
}

template <class R>
void PutFields(std::ostream& out, const R& record) {
    std::apply(
        [&](const auto&... field) {
            ((out << field.name << '=', Put(out, record.*(field.member)), out << ' '), ...);
        },
        R::Fields());
}

template <class T>
std::string TableText() {
    std::ostringstream out;
    for (const auto& row : JsonDataMgr::GetDatumWithSource<T>()) {
        out << row.source.file << ' ' << row.source.row << ": ";
        PutFields(out, *row.record);
        out << '\n';
    }
    return out.str();
}

struct Expected {
    std::string_view table;
    size_t bytes;   // of the written-out records, so a failure tells a small change from a missing table
    uint64_t hash;
};

TEST(ShippedRecords, EveryTableReadsAsItAlwaysDid) {
    const std::filesystem::path shipped = std::filesystem::path(WK_SOURCE_ASSETS) / "Json";
    std::error_code ec;
    if (std::filesystem::is_empty(shipped, ec) || ec) GTEST_SKIP() << "no shipped tables in " << shipped;
    TableDir dir;  // restores the store afterwards
    platform::Assets::SetRoot(WK_SOURCE_ASSETS);
    JsonDataMgr::LoadResources();

    std::vector<std::pair<std::string_view, std::string>> texts;
#define WK_TABLE_TEXT(T) texts.emplace_back(TableName<T>(), TableText<T>());
    WK_TABLE_RECORDS(WK_TABLE_TEXT)
#undef WK_TABLE_TEXT

    const Expected expected[] = {
#include "ShippedRecordsExpected.inc"
    };
    ASSERT_EQ(std::size(expected), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(std::string(texts[i].first));
        EXPECT_EQ(expected[i].table, texts[i].first);
        EXPECT_EQ(expected[i].bytes, texts[i].second.size());
        EXPECT_EQ(expected[i].hash, wktest::Fingerprint(texts[i].second)) << texts[i].second.substr(0, 400);
    }

    // What the content check sees of the documents: files, tables and row ids.
    std::ostringstream documents;
    for (const auto& doc : JsonDataMgr::Documents()) {
        documents << doc.file << ' ' << doc.table << ' ' << doc.isArray << ':';
        for (const auto& row : doc.rows) documents << ' ' << row.hasId << row.id;
        documents << '\n';
    }
    const Expected expectedDocuments =
#include "ShippedDocumentsExpected.inc"
        ;
    EXPECT_EQ(expectedDocuments.bytes, documents.str().size());
    EXPECT_EQ(expectedDocuments.hash, wktest::Fingerprint(documents.str())) << documents.str();
}

}  // namespace
}  // namespace game::data::test
