/*
 * Drives one counter: a resource sets the icon and resets the text to 0, and later amounts are
 * floored and abbreviated into the text.
 */
#include "framework/resources/ResourcePanel.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/utilities/UIUtils.hpp"

// Rounds down, not toward zero: 2.9 gives 2 and -0.5 gives -1.
int ResourcePanel::WholeAmount(float value) {
    // NaN fails every comparison, so it would slip past both limits to the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // A double holds the int limits exactly, while a float would round the upper one up to
    // 2147483648.
    const double floored = std::floor(static_cast<double>(value));
    if (floored <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

void ResourcePanel::Inject(engine::Resolver& resolver) {
    _utils = resolver.Resolve<UIUtils>();
}

void ResourcePanel::OnCreate() {
    // A panel made from a template gets its resource from whoever made it.
    if (_resourceData) InitResource(_resourceData);
}

engine::Transform* ResourcePanel::Pivot() const {
    return resourceImage ? &resourceImage->transform() : nullptr;
}

// Resets the text to "0", so SetResource must come after it for an amount to show. A null resource
// leaves the panel as it was.
void ResourcePanel::InitResource(const ::ResourceData* resource) {
    if (!resource) {
        engine::Log::Error("ResourcePanel::InitResource on '" + name() + "' without a resource.");
        return;
    }
    _resourceData = resource;
    if (resourceImage) resourceImage->sprite = resource->unitPreviewSprite;
    if (resourceText) resourceText->text = "0";
}

void ResourcePanel::SetResource(float amount) {
    if (resourceText) resourceText->text = UIUtils::MakeKmb(WholeAmount(amount));
}
