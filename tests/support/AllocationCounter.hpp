#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations through the address sanitizer's allocator hooks, which the debug
// preset has. Without them nothing can be counted: tests check `kCanCount` and skip.
//
//   test_support::AllocationCounter counter;   // counts from here
//   app.StepFrames(10);
//   EXPECT_EQ(counter.Stop(), 0);

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace test_support {

class AllocationCounter {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kCanCount = true;
#else
    static constexpr bool kCanCount = false;
#endif

    AllocationCounter() {
        Install();
        s_count.store(0, std::memory_order_relaxed);
        s_counting.store(true, std::memory_order_relaxed);
    }
    ~AllocationCounter() {
        s_counting.store(false, std::memory_order_relaxed);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Stops counting; returns the allocations seen since construction.
    long Stop() {
        s_counting.store(false, std::memory_order_relaxed);
        return s_count.load(std::memory_order_relaxed);
    }

private:
    static void Install() {
#if defined(__SANITIZE_ADDRESS__)
        // One hook pair per process, whichever test comes first.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
        (void)installed;
#endif
    }
    static void OnAllocate(const volatile void*, std::size_t) {
        if (s_counting.load(std::memory_order_relaxed))
            s_count.fetch_add(1, std::memory_order_relaxed);
    }
    static void OnFree(const volatile void*) {}

    static inline std::atomic<bool> s_counting{false};
    static inline std::atomic<long> s_count{0};
};

}  // namespace test_support
