#pragma once
// Heap allocations made by this benchmark program so far: the program's global operator new counts them.
#include <cstdint>

namespace bench {

[[nodiscard]] std::uint64_t Allocations();

}  // namespace bench
