#pragma once
// A throw-away assets folder with a "Json" sub-folder for table files.
//
// Points the asset store at itself while it lives; on destruction it removes
// the folder, restores the previous root and empties the table store and the
// catalog, so every test starts from nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace game::data::test {

// Report lines as one text, each ending in a newline (for readable failure messages).
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class TableDir {
public:
    TableDir() : _oldRoot(platform::Assets::Root()) {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("wk_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Json");
        platform::Assets::SetRoot(_root.string());
        platform::Log::ClearHistory();
    }
    ~TableDir() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
        platform::Assets::SetRoot(_oldRoot);
        JsonDataMgr::Clear();
        DataMgr::ClearCatalog();
    }
    TableDir(const TableDir&) = delete;
    TableDir& operator=(const TableDir&) = delete;

    // Writes Json/<name>.json (name may hold sub-folders).
    void Write(const std::string& name, const std::string& text) const {
        const auto file = _root / "Json" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Reads the tables and fills the catalog.
    static void Load() { JsonDataMgr::LoadResources(); }

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

private:
    std::string _oldRoot;
    std::filesystem::path _root;
};

// The message of the TableError that `fn` throws, or "" when it throws none.
template <class Fn>
std::string TableErrorOf(Fn&& fn) {
    try {
        fn();
    } catch (const TableError& e) {
        return e.what();
    }
    return "";
}

}  // namespace game::data::test
