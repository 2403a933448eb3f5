// libFuzzer target: the save-file reader on arbitrary bytes.
//
// Build with clang: CXX=clang++ cmake -B build-fuzz -DWK_FUZZ=ON -DWK_TESTS=OFF -DWK_BENCH=OFF
// Run: ./build-fuzz/fuzz_nrbf -max_total_time=60 [corpus folder]
// Whatever the bytes, reading ends in records or a FormatError. The typed records are read from views
// of the records as the game loads them; a record that reads also writes, and what it writes reads back
// and writes the same bytes again. The value tree is read too: a tree that reads also writes, and
// writing what was read back and reading it again gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/profile/GameData.h"
#include "data/profile/PvpData.h"
#include "data/profile/SettingData.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Records.h"
#include "platform/nrbf/View.h"
#include "platform/nrbf/Writer.h"

namespace fuzz_nrbf_detail {

template <class T>
void ReadRecord(const platform::nrbf::Records& records) {
    using namespace platform::nrbf;
    T record;
    try {
        DecodeSave(ValueView(records, records.Root()), record);
    } catch (const FormatError&) {
        return;
    }
    // Read texts are valid UTF-8, so what was read always writes.
    const std::string bytes = EncodeSave(record);
    const Records again(bytes);
    T back;
    DecodeSave(ValueView(again, again.Root()), back);
    if (EncodeSave(back) != bytes) std::abort();
}

}  // namespace fuzz_nrbf_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::nrbf;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const Records records(bytes);
        fuzz_nrbf_detail::ReadRecord<game::data::GameData>(records);
        fuzz_nrbf_detail::ReadRecord<game::data::SettingData>(records);
        fuzz_nrbf_detail::ReadRecord<game::data::PvpData>(records);
    } catch (const FormatError&) {
    }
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
    return 0;
}
