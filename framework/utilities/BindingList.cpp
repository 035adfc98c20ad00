/*
 * Turns the recorded installer steps into container calls or into readable text. Both walk the
 * same list in insertion order, so the lines follow the order in which Apply runs the steps, and
 * describing a step does not run its function.
 */
#include "framework/utilities/BindingList.hpp"

#include <cxxabi.h>

#include <cstdlib>

std::string BindingTypeName(const std::type_info& type) {
    int status = 0;
    // The result is allocated with malloc, so it is copied into a string and then released with
    // free. On failure the raw type name is used instead, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string BindingStep::Describe() const {
    // Signals leave here, without the requester and lazy suffixes; their case in the switch only
    // completes the enum.
    if (form == BindingForm::Signal) return "signal " + type + (optional ? ", optional" : "");
    std::string text = type + ": ";
    switch (form) {
        case BindingForm::Hierarchy:
            text += "hierarchy";
            break;
        case BindingForm::OwnObject:
            text += "own object";
            break;
        case BindingForm::New:
            text += "new";
            break;
        case BindingForm::NewWithInterfaces:
            text += "new + interfaces";
            break;
        case BindingForm::Instance:
            text += "instance";
            break;
        case BindingForm::Sibling:
            text += "sibling";
            break;
        case BindingForm::Children:
            text += includeInactive ? "children, inactive included" : "children, inactive excluded";
            break;
        case BindingForm::Parents:
            text += "parents";
            break;
        case BindingForm::Pool:
            text += "pool";
            break;
        case BindingForm::Signal:
            break;
    }
    if (!requester.empty()) text += ", when requested by " + requester;
    if (lazy) text += ", lazy";
    return text;
}

void BindingList::Apply(engine::Context& context) const {
    // Calling an empty std::function would throw, so such a step is skipped.
    for (const BindingStep& step : _steps)
        if (step.apply) step.apply(context);
}

std::vector<std::string> BindingList::Describe() const {
    std::vector<std::string> lines;
    lines.reserve(_steps.size());
    for (const BindingStep& step : _steps) lines.push_back(step.Describe());
    return lines;
}
