#pragma once

#include <string>

#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"

// An element: a family tag of item types, wave offers and skill cards, compared by identity.
class ElementData {
public:
    std::string name;
    const engine::Sprite* icon = nullptr;
    std::string title;
    std::string description;
    engine::Color color;

    // Editor tool: the title is the asset's own name.
    void SetTitle() { title = name; }
};
