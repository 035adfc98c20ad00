/*
 * Logs the goal's name once the base class's delay has passed.
 */
#include "tutorial/CheckpointPresenterLog.hpp"

#include "engine/core/Log.hpp"
#include "tutorial/Checkpoint.hpp"

void CheckpointPresenterLog::Present() {
    if (checkpoint) engine::Log::Info("Present on " + checkpoint->name);
}
