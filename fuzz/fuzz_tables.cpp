// libFuzzer target: the table loader on an arbitrary table file.
//
// Build and run as fuzz_nrbf.cpp says (./build-fuzz/fuzz_tables -max_total_time=60 [corpus folder]).
// The bytes are one table file of a private asset folder, loaded the way start-up loads tables (the
// file read, the parse with its depth bound, the rows turned into records, the catalog filled), then
// looked up by id and put through the content check. Whatever the bytes, this ends in the catalog or a
// TableError; any other exception, a crash or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ContentCheck.h"
#include "data/ContentNumbers.h"
#include "data/JsonDataMgr.h"
#include "data/TableError.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace fuzz_tables_detail {

const std::string& TableFile() {
    static const std::string file = [] {
        const auto root = std::filesystem::temp_directory_path() / ("wk-fuzz-tables-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Json");
        platform::Assets::SetRoot(root.string());
        platform::Log::SetEcho(false);
        return (root / "Json" / "Fuzz.json").string();
    }();
    return file;
}

}  // namespace fuzz_tables_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace game::data;
    {
        std::ofstream out(fuzz_tables_detail::TableFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        JsonDataMgr::LoadResources();
    } catch (const TableError&) {
        return 0;
    }
    (void)JsonDataMgr::GetDataById<RoleData>("1");
    (void)JsonDataMgr::GetDatum<UpRandomData>();
    (void)FindContentProblems();
    (void)FindNumberProblems();
    return 0;
}
