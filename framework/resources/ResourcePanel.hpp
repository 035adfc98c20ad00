#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"

class UIUtils;

// One counter: a resource's icon and its held amount.
class ResourcePanel : public engine::Component {
public:
    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> resourceText;

    // The resource set in the editor, shown when the panel is created.
    explicit ResourcePanel(const ::ResourceData* resourceData = nullptr)
        : _resourceData(resourceData) {}

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    const ::ResourceData* ResourceData() const { return _resourceData; }
    // Where flying icons of the resource land: the icon.
    engine::Transform* Pivot() const;

    void InitResource(const ::ResourceData* resource);
    // The whole amount, abbreviated: 12 345.9 shows "12.3K".
    void SetResource(float amount);

    // An amount floored into int range (NaN reads 0).
    static int WholeAmount(float amount);

private:
    engine::Ref<UIUtils> _utils;
    const ::ResourceData* _resourceData;
};
