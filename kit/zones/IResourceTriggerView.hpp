#pragma once

class ResourceData;

// What a resource zone shows of its price.
class IResourceTriggerView {
public:
    virtual ~IResourceTriggerView() = default;
    virtual void UpdateView(const ResourceData* requiredResource, float currentRequiredAmount,
                            float totalRequiredAmount) = 0;
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
    virtual void Hide() = 0;
};
