#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class Stat;

// One stat row: icon, label, value and an optional "+n" increase.
class StatPanel : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> labelText;
    engine::Ref<engine::TextLabel> valueText;
    engine::Ref<engine::TextLabel> valueAddedText;

    void OnCreate() override;

    // Its preview, short label and current value.
    void ShowStat(const Stat* stat);
    // The value with one decimal: 3 shows "3.0".
    void ShowStat(const engine::Sprite* sprite, const std::string& label, float value);
    void ShowStat(const engine::Sprite* sprite, const std::string& label, const std::string& value);
    // "+" and the value without decimals: 2.6 shows "+3".
    void ShowAddedStat(float value);
    void HideAddedStat();
};
