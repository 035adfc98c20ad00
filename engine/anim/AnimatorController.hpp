#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParamKind { Float, Int, Bool, Trigger };

// A parameter of a controller and the value it starts with.
struct AnimatorParam {
    std::string name;
    AnimatorParamKind kind = AnimatorParamKind::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A state of a layer: the length and loop flag of the motion it plays, and its speed.
struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
};

// How a condition tests its parameter: IsTrue / IsFalse for bools and triggers, Above / Below for
// numbers, EqualTo / NotEqualTo for ints.
enum class AnimatorTest { IsTrue, IsFalse, Above, Below, EqualTo, NotEqualTo };

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorTest test = AnimatorTest::IsTrue;
    float threshold = 0.0f;
};

// A move from one state (any state but the target when `from` is empty) to another, taken when
// every condition holds and, with an exit time, once the state's normalised time has reached it.
// A transition needs a condition or an exit time. The triggers it tests are used up when it is
// taken. It cross-fades over `duration` seconds.
struct AnimatorTransitionDef {
    std::string from;
    std::string to;
    std::vector<AnimatorConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

struct AnimatorLayerDef {
    std::string name;
    std::vector<AnimatorStateDef> states;
    // The state the layer enters first; the first state when empty.
    std::string defaultState;
    // Layer 0 always weighs 1.
    float defaultWeight = 0.0f;
    std::vector<AnimatorTransitionDef> transitions;
};

// The state machine asset an Animator runs: parameters, and per layer its states and transitions.
// Content owns it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParam> parameters;
    std::vector<AnimatorLayerDef> layers;

    // Index of a parameter, or -1.
    int FindParameter(std::string_view parameter) const {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == parameter) return static_cast<int>(i);
        return -1;
    }
    // Index of a state in a layer, or -1 (also for a bad layer).
    int FindState(int layer, std::string_view state) const {
        if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
        const auto& states = layers[static_cast<std::size_t>(layer)].states;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == state) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
