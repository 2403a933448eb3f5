// libFuzzer target: the save-file reader on arbitrary bytes.
//
// Build with clang: CXX=clang++ cmake -B build-fuzz -DWK_FUZZ=ON -DWK_TESTS=OFF -DWK_BENCH=OFF
// Run: ./build-fuzz/fuzz_nrbf -max_total_time=60 [corpus folder]
// Whatever the bytes, reading ends in a tree or a FormatError; a tree that reads also writes, and
// writing what was read back and reading it again gives the same bytes. The typed records are read
// from every tree too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/profile/GameData.h"
#include "data/profile/PvpData.h"
#include "data/profile/SettingData.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {

template <class T>
void ReadRecord(const platform::nrbf::Value& value) {
    T record;
    try {
        game::data::FromNrbf(value, record);
        (void)platform::nrbf::Write(ToNrbf(record));
    } catch (const platform::nrbf::FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::nrbf;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Value value;
    try {
        value = Read(bytes);
    } catch (const FormatError&) {
        return 0;
    }
    if (value.IsNull()) return 0;
    const std::string once = Write(value);
    const std::string twice = Write(Read(once));
    if (once != twice) std::abort();
    ReadRecord<game::data::GameData>(value);
    ReadRecord<game::data::SettingData>(value);
    ReadRecord<game::data::PvpData>(value);
    return 0;
}
