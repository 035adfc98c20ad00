#pragma once

#include <vector>

#include "board/CellType.hpp"
#include "board/GridDimension.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class BoxCollider;
class Material;
class MeshRenderer;
class SignalBus;
class SpriteRenderer;
}  // namespace engine
class ShapeSquare;

// One cell of the placement grid: its coordinate and type, whether it is blocked or accepts
// items, the item square on it, and how it shows itself (normal, active, inactive and preview
// highlights, a pulsing hint, dimmed while the fight runs).
class GridCell : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kDimmedAlphaFactor = 0.25f;
    static constexpr float kNotReceivingAlpha = 0.1f;
    static constexpr float kHintScale = 1.2f;
    static constexpr float kHintHalfCycle = 0.25f;

    int cellNumber = 0;
    // Offset from the first cell at generation (not the world position).
    engine::Vector3 position;
    engine::Vector2 cellCoordinate;
    engine::Ref<ShapeSquare> occupyingShape;
    engine::Ref<ShapeSquare> occupyingHint;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Material* highlightInactive = nullptr;
    engine::Material* highlightActive = nullptr;
    engine::Material* highlightPreview = nullptr;
    engine::Material* normalMaterial = nullptr;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color highlightInactiveColor;
    engine::Color highlightActiveColor;
    engine::Color highlightPreviewColor;
    engine::Color normalColor = engine::Color::white();

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    void Initialize(int number, engine::Vector3 offset, ::CellType cellType,
                    engine::Vector2 coordinate, Vector2Int cellPosition);

    // Full strength (the board phase) or dimmed (the fight), faded over half a second.
    void SetActive(bool isActive);
    void HideHighlight();
    void ShowActiveHighlight(ShapeSquare* square);
    void ShowInactiveHighlight(ShapeSquare* square);
    void ShowCellPreviewHighLight();
    // The pulsing hint of a cell a grid-cell item would unlock.
    void ShowActiveHighlightHint();
    void SetReceiving(bool state);
    void ChangeCellType(::CellType cellType);
    void SetColor(engine::Color color);
    void ResetColor();

    // Whether an item may go onto this cell: the cell must accept items; a grid-cell item then
    // goes onto any cell that is not usable yet (which it unlocks), any other item only onto an
    // unblocked one, so nothing rests on a locked cell.
    bool AcceptsItem(bool isGridCellItem) const {
        return _canReceive && (isGridCellItem ? _cellType != ::CellType::EmptyCell : !_isBlocked);
    }
    // The hint pulse is running.
    bool IsPulsing() const;

    Vector2Int CellPosition() const { return _cellPosition; }
    int CellNumber() const { return cellNumber; }
    void SetCellNumber(int number) { cellNumber = number; }
    bool IsEmpty() const { return !occupyingShape; }
    bool CanReceive() const { return _canReceive; }
    bool IsBlocked() const { return _isBlocked; }
    void SetIsBlocked(bool blocked) { _isBlocked = blocked; }
    engine::Vector3 Position() const { return position; }
    void SetPosition(engine::Vector3 value) { position = value; }
    ShapeSquare* OccupyingShape() const { return occupyingShape.Get(); }
    void SetOccupyingShape(ShapeSquare* square);
    engine::Vector2 CellCoordinate() const { return cellCoordinate; }
    void SetCellCoordinate(engine::Vector2 value) { cellCoordinate = value; }
    ::CellType CellType() const { return _cellType; }
    engine::BoxCollider* BoxCollider() const { return _boxCollider.Get(); }

private:
    void Paint(engine::Material* material, engine::Color color);
    void SetAlpha(float alpha);
    float Alpha() const;

    engine::SignalBus* _signal = nullptr;
    engine::Ref<engine::BoxCollider> _boxCollider;
    Vector2Int _cellPosition;
    ::CellType _cellType = ::CellType::None;
    bool _canReceive = true;
    float _defaultTransparency = 1.0f;
    engine::Vector3 _initScale = engine::Vector3::one();
    bool _isBlocked = false;
    engine::TweenHandle _fade;
    engine::TweenHandle _pulse;
};

using GridCellList = std::vector<engine::Ref<GridCell>>;
