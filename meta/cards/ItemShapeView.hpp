#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

class ShapeData;

// An item's footprint as a 3 x 3 grid of images; the image of row r, column c is 3 * r + c.
class ItemShapeView : public engine::Component {
public:
    static constexpr int kSide = 3;

    // Editor-set: nine images in row-major order.
    std::vector<engine::Ref<engine::Image>> shapeImages;

    void OnCreate() override;

    // Lights the images of the shape's set cells; a missing shape lights none. Cells beyond
    // the 3 x 3 preview are left out (logged).
    void Show(const ShapeData* shapeData);

private:
    void HideAll();
};
