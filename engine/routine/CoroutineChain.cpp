/*
 * Turns an exception that escaped a coroutine into a log line and, when the chain is known, a stop
 * request.
 */
#include "engine/routine/CoroutineChain.hpp"

#include <exception>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"

namespace engine::detail {

std::string CurrentExceptionText() noexcept {
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportFailure(ChainEntry* entry) noexcept {
    const std::string what = CurrentExceptionText();
    if (!entry) {
        Log::Error("A coroutine ended by an exception: " + what);
        return;
    }
    if (entry->isTask) {
        Log::Error("Task ended by an exception: " + what);
    } else {
        const Component* owner = entry->owner.Get();
        Log::Error("Routine on " +
                   (owner ? "'" + owner->name() + "'" : std::string("a destroyed owner")) +
                   " ended by an exception: " + what);
    }
    // Only marks the chain, since the failing frame is still running; FinalAwaiter reads the mark
    // and does not resume the awaiting frame.
    entry->stopRequested = true;
}

}  // namespace engine::detail
