#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/views/UIView.hpp"

// A global loading screen with its progress bar.
class LoadingView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Slider> slider;

    engine::Slider* ProgressBar() const { return slider.Get(); }
    // Shows the view at once.
    void Show();
    void Hide();
};
