#pragma once

class PlayerHealth;

// The heal of the healing items: `amount` spread over `duration` seconds of game time, one
// fixed share per frame (amount / duration x the frame time of the call), given only while the
// base is below full. A duration of 0 or less heals the whole amount at once. Returns the
// per-frame share (the whole amount when given at once).
float HealOverTime(PlayerHealth& base, float amount, float duration);
