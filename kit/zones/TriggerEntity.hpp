#pragma once

// What a resource zone has been paid so far.
struct TriggerEntity {
    float submittedAmount = 0.0f;
};
