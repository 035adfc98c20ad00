#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"

// Shows pooled popups: numbers and notes with an optional icon, and plain icons. Each popup goes
// back to its pool when its rise is over.
class FloatingImageTextSpawner : public engine::Component {
public:
    // Editor-set: the base duration of a text popup, in seconds.
    float time = 1.0f;

    void Inject(engine::Resolver& resolver) override;

    void Spawn(engine::Vector3 position, const std::string& content, const engine::Sprite* sprite,
               engine::Color textColor, float strength);
    void Spawn(engine::Vector3 position, float size, const engine::Sprite* sprite, float duration);

private:
    // Owned by the container for as long as the scene that holds this spawner.
    FloatingImageText::Pool* _floatingImageTextPool = nullptr;
    FloatingImage::Pool* _floatingImagePool = nullptr;
};
