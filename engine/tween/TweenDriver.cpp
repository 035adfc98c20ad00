/*
 * Gives drivers their memory from free lists kept per size class: delete pushes a block on the
 * list of its class, and new pops it for the next driver of that class.
 */
#include "engine/tween/TweenDriver.hpp"

#include <array>
#include <new>

namespace engine {

namespace {

// Freed drivers by size, in steps of kGrain bytes; a freed block holds the next one.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kKeptSizes = 16;
std::array<void*, kKeptSizes> g_freed{};

std::size_t SizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

void* TweenDriver::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    // Classes up to 15 are kept, which is 240 bytes; larger drivers use the heap directly.
    if (sizeClass >= kKeptSizes) return ::operator new(size);
    if (void* block = g_freed[sizeClass]) {
        g_freed[sizeClass] = *static_cast<void**>(block);
        return block;
    }
    // The full class size is allocated, since a bigger driver of the same class may get this block
    // later.
    return ::operator new(sizeClass* kGrain);
}

void TweenDriver::operator delete(void* memory, std::size_t size) {
    if (!memory) return;
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kKeptSizes) {
        ::operator delete(memory);
        return;
    }
    *static_cast<void**>(memory) = g_freed[sizeClass];
    g_freed[sizeClass] = memory;
}

}  // namespace engine
