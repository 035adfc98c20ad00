#pragma once

#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/RecyclingScrollView.hpp"

class LevelInfoButton;

// A recycling list of chapter cards.
class MenuScroll : public engine::RecyclingScrollView<engine::Ref<LevelInfoButton>> {
public:
    // Template of one cell.
    const engine::ObjectTemplate* cellPrefab = nullptr;

    const engine::ObjectTemplate* CellPrefab() const override { return cellPrefab; }
    // The base's set-up, then the scroller's movements drive the cells.
    void Initialize() override;
    void UpdateData(const std::vector<engine::Ref<LevelInfoButton>>& items);

private:
    engine::ScopedConnection _scrolled;
};
