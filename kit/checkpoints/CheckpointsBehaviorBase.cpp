/*
 * Stores the controller given to Init, replacing any earlier one.
 */
#include "kit/checkpoints/CheckpointsBehaviorBase.hpp"

#include "tutorial/CheckpointController.hpp"

void CheckpointsBehaviorBase::Init(CheckpointController* controller) {
    _checkpointsController = controller;
}
