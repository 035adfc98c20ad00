#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Canvas;
class Component;
class Image;
class TextLabel;
}  // namespace engine
class BagItemData;
class Stat;
class UnitBase;

// What the three fill classes (spawners, blockers, buff units) share of their icon, canvas and
// rate-label plumbing.
struct UnitFill {
    // The label of a unit without rays.
    static inline const std::string kNoRate = "0/s";
    // Held just below full so that an action that could not happen is tried again shortly.
    static constexpr float kRetryGap = 0.1f;

    // The stat's current value; 0 without a stat.
    static float Capacity(const Stat* stat);
    // value ÷ capacity, 0 for a capacity that is not positive.
    static float Ratio(float value, float capacity);
    // Two decimals followed by "/s".
    static std::string RateText(float perSecond);
    // The first canvas among the unit's children, drawn by the main camera above the others.
    static engine::Canvas* SetUpCanvas(const engine::Component& unit);
    // Both icons show the item's sprite; the fill icon is full.
    static void SetUpIcons(const BagItemData* data, engine::Image* iconBG, engine::Image* iconFill);
    static void ShowFill(engine::Image* iconFill, float amount);
    // Activated: the fill icon full and, when shown, the rate label at "0/s".
    static void ShowActivated(engine::Image* iconFill, engine::TextLabel* label, bool showRate);
    // Deactivated: the fill icon full, the rate label hidden.
    static void ShowDeactivated(engine::Image* iconFill, engine::TextLabel* label);

    // Whether a unit fills this frame: on the board, a unit piece, in its battle phase and lit.
    static bool Fills(const UnitBase& unit, float rate);
    // Adds to a fill kept within [0, capacity]; true once it reaches the capacity.
    static bool Add(float& fill, float value, float capacity);
    // The spawners' and buff units' fill: once full it restarts at 0, then the event is raised.
    // False without a capacity, when nothing changed.
    static bool AddAndRestart(float& fill, float value, float capacity, engine::Event<>& onFilled);
    // A rate changed by a ray's power, never below 0.
    static float AddRate(float rate, float value);
    // The plain (not animated) rate label; nothing without a label.
    static void ShowRate(engine::TextLabel* label, float rate, float capacity);
};
