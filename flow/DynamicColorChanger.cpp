/*
 * Wraps single characters of a string in colour tags and writes the result into a label, replacing
 * whatever text it held.
 */
#include "flow/DynamicColorChanger.hpp"

#include "engine/core/Log.hpp"

std::string DynamicColorChanger::Colored(const std::string& inputString) {
    std::string result;
    result.reserve(inputString.size());
    for (const char c : inputString) {
        // Characters are judged one at a time, so "+5%" gives three separate tag pairs, while
        // letters and spaces pass through unchanged.
        const bool marked = c == '+' || c == '_' || c == '%' || (c >= '0' && c <= '9');
        if (marked) {
            result += "<color=#";
            result += kColor;
            result += '>';
            result += c;
            result += "</color>";
        } else {
            result += c;
        }
    }
    return result;
}

void DynamicColorChanger::ChangeTextColor(engine::TextLabel* textLabel,
                                          const std::string& inputString) {
    if (!textLabel) {
        engine::Log::Error("DynamicColorChanger on '" + name() + "' has no TextLabel to colour.");
        return;
    }
    textLabel->text = Colored(inputString);
}
