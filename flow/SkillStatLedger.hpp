#pragma once

class Stat;

// What skill cards have added to shared stats during a battle, so that each stat goes back to
// its value from before the battle once the effects that raised it are gone (the battle scene
// ends). What others wrote into the stat in the meantime is kept.
class SkillStatLedger {
public:
    // Sets the stat's current value without its update event, as a change made by `owner`.
    static void Write(const void* owner, Stat& stat, float value);
    // Gives back what `owner` changed; a stat returns once the last of its changers is gone.
    static void Restore(const void* owner);
    // Stats with changes still recorded.
    static int Count();
};
