// Replaces the global allocation functions of a benchmark program so that it can count the
// heap allocations made inside the frames it times.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCount.hpp"

namespace {

// Counts and optionally traces the program's heap allocations. The operator new forms below end in
// Allocate or AllocateAligned, which raise one shared counter, call Trace and then take memory
// from the C library; the operator delete forms give it back with free. The counter only grows, so
// a caller measures a stretch of code by subtracting two readings.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// Marks a thread that is already inside Trace. An allocation made while walking the stack would
// otherwise enter Trace again without end; being per thread, the mark does not silence other
// threads.
thread_local bool t_tracing = false;

void Trace(std::size_t size) {
    if (!g_trace.load(std::memory_order_relaxed) || t_tracing) return;
    t_tracing = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    // Long enough for the largest size: 14 characters, up to 20 digits and 8 more make 42.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    // Output goes straight to descriptor 2, since a buffered stream could allocate. The odd cast
    // only quiets the warning about an unused result.
    if (length > 0) (void)!write(2, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, 2);
    t_tracing = false;
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc may return null for size 0, which would look like a failure here, so at least one
    // byte is requested.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // Size 100 at alignment 64 is rounded up to 128; size 0 rounds to 0 and takes one full
    // alignment instead.
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Must not let bad_alloc escape: leaving a noexcept function by exception ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is also released by free, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// Covers all threads, so work running in the background during a measurement is included.
std::uint64_t bench_support::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void bench_support::TraceAllocations(bool on) {
    if (on) {
        // The first stack walk loads the unwinder, which allocates: not inside a traced frame.
        void* frame[1];
        backtrace(frame, 1);
    }
    g_trace.store(on, std::memory_order_relaxed);
}
