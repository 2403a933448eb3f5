// libFuzzer target: the arena boards, stored and shipped, on arbitrary bytes.
//
// Build and run as fuzz_nrbf.cpp says (./build-fuzz/fuzz_boards -max_total_time=60 [corpus folder]).
// The bytes are written twice into a private data and asset folder: as a stored board of arena level 1
// ("pvp_data/1/<stamp>.save" in the save folder) and as the shipped board of level 2 (a JSON asset under
// "pvp_data/2/"). The boards are then read the way the arena reads them (ProfileStore::LoadPvp: the file
// looked at, read with the save limits, decoded; a damaged stored board moved aside), and every board
// that loads is saved again and read back. Whatever the bytes, this ends in boards or a TableError for
// the shipped one; any other exception, a crash or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataMgr.h"
#include "data/TableError.h"
#include "data/profile/DamagedSaves.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/SaveData.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace fuzz_boards_detail {

namespace fs = std::filesystem;

struct Folders {
    fs::path saves;
    fs::path assets;
};

const Folders& Setup() {
    static const Folders folders = [] {
        const fs::path root = fs::temp_directory_path() / ("wk-fuzz-boards-" + std::to_string(::getpid()));
        Folders f{root / "saves", root / "assets"};
        fs::create_directories(f.assets / "pvp_data" / "2");
        game::Utils::SetRootPath(f.saves.string());
        platform::Assets::SetRoot(f.assets.string());
        platform::Log::SetEcho(false);
        for (int level : {1, 2}) {
            auto arena = std::make_shared<game::data::Arena3Data>();
            arena->int_level = level;
            game::data::DataMgr::arenas3.push_back(arena);
        }
        return f;
    }();
    return folders;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_boards_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace game::data;
    namespace fs = std::filesystem;
    const auto& folders = fuzz_boards_detail::Setup();
    std::error_code ec;
    fs::remove_all(folders.saves, ec);
    fs::create_directories(folders.saves / "pvp_data" / "1");
    fuzz_boards_detail::Write(folders.saves / "pvp_data" / "1" / "26-01-01_00-00-00.save", data, size);
    fuzz_boards_detail::Write(folders.assets / "pvp_data" / "2" / "board.json", data, size);

    PvpMap boards;
    try {
        boards = ProfileStore::LoadPvp();
    } catch (const TableError&) {
        // The shipped one is refused; the stored one was read before it.
    }
    for (const auto& [level, list] : boards)
        for (const auto& board : list) {
            if (!ProfileStore::SavePvp(level, *board)) std::abort();
            const auto again = SaveData::LoadFiles<PvpData>(ProfileStore::PvpFolder(level));
            if (!again || again->empty()) std::abort();
        }
    DamagedSaves::Reset();
    return 0;
}
