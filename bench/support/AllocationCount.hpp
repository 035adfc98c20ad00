#pragma once

#include <cstdint>

namespace bench_support {

// Heap allocations made by the program so far (every form of operator new counts one).
std::uint64_t Allocations();

// While on, every allocation also writes the call stack that made it to stderr (addresses to be
// read with addr2line), to find the one that spoils a frame.
void TraceAllocations(bool on);

}  // namespace bench_support
