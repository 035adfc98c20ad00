#pragma once

#include <cstdint>

namespace bench_support {

// Heap allocations made by the program so far (every form of operator new counts one).
std::uint64_t Allocations();

}  // namespace bench_support
