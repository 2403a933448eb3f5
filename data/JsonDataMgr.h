#pragma once
// The table store: every JSON table file of the game, read once, turned into
// records on request.
//
// Each text asset under "Json" holds one JSON object; its last property names
// the table (the record class name, "RoleData") and holds the rows. Several
// files may carry the same table: their rows form one table in file order.
// Every call that produces records builds new, independent objects, so
// callers own what they get and may change it freely.
//
// Contents
//   1. Loading: LoadResources, LoadDocuments
//   2. Records: GetDatum, GetDataById, GetDatumWithSource
//   3. What was loaded: Documents
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableError.h"
#include "data/records/Records.h"

namespace game::data {

// Where a row came from: the table file (asset path with extension) and the
// row's index in that file's table, counted from 0.
struct RowSource {
    std::string file;
    size_t row = 0;
};

template <class T>
struct SourcedRecord {
    std::shared_ptr<T> record;
    RowSource source;
};

class JsonDataMgr {
public:
    // 1. Loading ---------------------------------------------------------------

    // Reads every table file and fills the catalog lists of DataMgr in their
    // fixed order. Throws TableError on a faulty file; the lists after the
    // failing step are left as they were.
    static void LoadResources();
    // Only the reading part of LoadResources: clears the documents and reads
    // every text asset under "Json" (empty assets are skipped). Throws TableError.
    static void LoadDocuments();
    // Forgets every document.
    static void Clear();

    // 2. Records ---------------------------------------------------------------

    // Every row of every table named like T, as new records, in file order and row order.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetDatum();
    // The first row of the tables named like T whose "id" has the text `id`, as a
    // new record; null when there is none. A JSON number id compares by its text.
    template <class T>
    static std::shared_ptr<T> GetDataById(std::string_view id);
    // Every row of the tables named like T converted in turn into one passing record, handed to `visit`
    // (no record is kept: for lists derived from a table).
    template <class T>
    static void ForEachRecord(const std::function<void(const T&)>& visit);
    // As GetDatum, with each record's file and row (for content checks).
    template <class T>
    static std::vector<SourcedRecord<T>> GetDatumWithSource();

    // 3. What was loaded ---------------------------------------------------------

    struct RowInfo {
        bool hasId = false;  // the row has the key "id"
        std::string id;      // its text
    };
    struct DocumentInfo {
        std::string file;   // asset path with extension
        std::string table;  // name of the last property
        bool isArray = false;  // the table value is an array
        std::vector<RowInfo> rows;
    };
    // The loaded documents, in load order.
    static std::vector<DocumentInfo> Documents();
    static size_t DocumentCount();
};

}  // namespace game::data
