#pragma once
// A throwaway assets folder for one test; the previous assets root comes back afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace wktest {

class TempAssets {
public:
    TempAssets() : _previous(platform::Assets::Root()) {
        static std::atomic<int> counter{0};
        _dir = std::filesystem::temp_directory_path() /
               ("wk_backend_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(_dir);
        platform::Assets::SetRoot(_dir.string());
    }
    ~TempAssets() {
        platform::Assets::SetRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes a file under the folder (creating its folders) and returns its full name.
    std::string Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        const auto file = _dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file.string();
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        return Write(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }
    [[nodiscard]] std::string Path(const std::string& relative) const { return (_dir / relative).string(); }

private:
    std::string _previous;
    std::filesystem::path _dir;
};

// The first 24 bytes of a PNG file of the given size (enough for its header).
inline std::vector<unsigned char> PngHeader(uint32_t w, uint32_t h) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    return b;
}

}  // namespace wktest
