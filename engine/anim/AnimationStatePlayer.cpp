/*
 * Keeps clip layers in an array where position equals layer index, and hands each call to one
 * layer or to all of them. While enabled it is enrolled with the runner, whose step turns the
 * frame's time into two clocks passed to every layer.
 */
#include "engine/anim/AnimationStatePlayer.hpp"

#include <cmath>
#include <string>

#include "engine/anim/AnimationRunner.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

AnimationStatePlayer::AnimationStatePlayer() {
    _layers.push_back(std::unique_ptr<ClipLayer>(new ClipLayer(*this, 0, 1.0f)));
}

AnimationStatePlayer::~AnimationStatePlayer() = default;

ClipLayer* AnimationStatePlayer::Layer(int index) {
    if (index < 0 || index >= kMaxLayers) {
        Log::Error("Animation player on '" + name() + "': layer " + std::to_string(index) +
                   " is outside 0-" + std::to_string(kMaxLayers - 1) + ".");
        return nullptr;
    }
    // Fills the array without gaps: with only the base layer present, asking for 3 makes 1, 2 and
    // 3.
    while (layerCount() <= index)
        _layers.push_back(std::unique_ptr<ClipLayer>(new ClipLayer(*this, layerCount(), 0.0f)));
    return _layers[static_cast<std::size_t>(index)].get();
}

bool AnimationStatePlayer::IsPlaying(const AnimationClip* clip) const {
    for (const auto& layer : _layers)
        if (layer->IsPlaying(clip)) return true;
    return false;
}

void AnimationStatePlayer::Stop(const AnimationClip* clip) {
    for (auto& layer : _layers) layer->Stop(clip);
}

void AnimationStatePlayer::Stop() {
    for (auto& layer : _layers) layer->Stop();
}

ClipState* AnimationStatePlayer::GetState(const AnimationClip* clip, int layer) const {
    // A lookup does not make layers, unlike Layer, and logs nothing.
    if (layer < 0 || layer >= layerCount()) return nullptr;
    return _layers[static_cast<std::size_t>(layer)]->GetState(clip);
}

void AnimationStatePlayer::OnEnable() {
    _runner = &Application::Current().GetSystem<AnimationRunner>();
    _runner->Add(*this);
}

void AnimationStatePlayer::OnDisable() {
    if (_runner) _runner->Remove(*this);
    _runner = nullptr;
}

void AnimationStatePlayer::Step() {
    const double clock = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A non-finite speed holds the clips, while a negative one passes through. Fades still move,
    // since they get the clock without this rate.
    const double rate = std::isfinite(speed) ? speed : 0.0;
    const std::int64_t frame = Time::frameCount();
    // Index loop: an end handler may add layers.
    for (std::size_t i = 0; i < _layers.size(); ++i) _layers[i]->Step(clock * rate, clock, frame);
}

}  // namespace engine
