/*
 * Keeps the state of one grid cell and shows it as colour, material, opacity and scale. Initialize
 * has to run before the cell is used, since it derives the blocked flag from the type and records
 * the resting opacity that SetActive works from. The highlights go through Paint, and some of them
 * first ask _canReceive. SetReceiving also ends the hint pulse and restores the scale saved by
 * OnCreate.
 */
#include "board/GridCell.hpp"

#include "board/ShapeSquare.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"

void GridCell::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
}

void GridCell::OnCreate() {
    _initScale = transform().localScale();
}

void GridCell::SetOccupyingShape(ShapeSquare* square) {
    occupyingShape = square;
}

void GridCell::Initialize(int number, engine::Vector3 offset, ::CellType cellType,
                          engine::Vector2 coordinate, Vector2Int cellPosition) {
    _boxCollider = GetComponentInChildren<engine::BoxCollider>(true);
    cellNumber = number;
    position = offset;
    _cellType = cellType;
    cellCoordinate = coordinate;
    _cellPosition = cellPosition;
    // A locked cell is blocked as well: only a grid-cell item may go there, and it unlocks it.
    _isBlocked = cellType == ::CellType::None || cellType == ::CellType::Locked;
    if (auto* sprite = spriteRenderer.Get()) sprite->color = normalColor;
    // Read after the colour is set, so the resting opacity is that of normalColor; without a
    // sprite it is 0.
    _defaultTransparency = Alpha();
}

float GridCell::Alpha() const {
    const auto* sprite = spriteRenderer.Get();
    return sprite ? sprite->color.a : 0.0f;
}

void GridCell::SetAlpha(float alpha) {
    if (auto* sprite = spriteRenderer.Get()) sprite->color.a = alpha;
}

void GridCell::SetActive(bool isActive) {
    if (!spriteRenderer) return;
    // The old fade is stopped first so that two never write the opacity at once. With a resting
    // opacity of 0.8, dimming ends at 0.8 * 0.25 = 0.2.
    _fade.Kill();
    const float target =
        isActive ? _defaultTransparency : _defaultTransparency * kDimmedAlphaFactor;
    _fade = engine::Tween::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); },
                                     target, kFadeDuration)
                .SetOwner(*this);
}

void GridCell::Paint(engine::Material* material, engine::Color color) {
    if (auto* renderer = mesh.Get()) renderer->sharedMaterial = material;
    if (auto* sprite = spriteRenderer.Get()) sprite->color = color;
}

void GridCell::HideHighlight() {
    // A cell that refuses items keeps its faint look: painting normalColor would bring its opacity
    // back.
    if (!_canReceive) return;
    occupyingHint.Reset();
    Paint(normalMaterial, normalColor);
}

void GridCell::ShowActiveHighlight(ShapeSquare* square) {
    if (!_canReceive) {
        // Puts the faint opacity back and stops a running pulse.
        SetReceiving(false);
        return;
    }
    occupyingHint = square;
    Paint(highlightActive, highlightActiveColor);
}

void GridCell::ShowInactiveHighlight(ShapeSquare* square) {
    occupyingHint = square;
    Paint(highlightInactive, highlightInactiveColor);
}

void GridCell::ShowCellPreviewHighLight() {
    Paint(highlightPreview, highlightPreviewColor);
}

bool GridCell::IsPulsing() const {
    return _pulse.IsActive();
}

void GridCell::ShowActiveHighlightHint() {
    if (!_canReceive) {
        SetReceiving(false);
        return;
    }
    Paint(highlightActive, highlightActiveColor);
    // A second pulse would compete for the scale. The running one loops without end, 0.5 s there
    // and back, until SetReceiving kills it.
    if (IsPulsing()) return;
    _pulse = engine::Tween::Scale(transform(), _initScale * kHintScale, kHintHalfCycle)
                 .SetLoops(-1, engine::LoopType::BackAndForth);
}

void GridCell::SetReceiving(bool state) {
    _canReceive = state;
    if (state) {
        if (auto* sprite = spriteRenderer.Get()) sprite->color = normalColor;
    } else {
        SetAlpha(kNotReceivingAlpha);
    }
    // The kill comes before the scale: a live pulse would overwrite the restored size.
    engine::Tween::KillOn(&transform());
    transform().SetLocalScale(_initScale);
}

void GridCell::ChangeCellType(::CellType cellType) {
    _cellType = cellType;
    // Other types leave the blocked flag as it was.
    if (cellType == ::CellType::EmptyCell) _isBlocked = false;
    Paint(normalMaterial, normalColor);
}

void GridCell::SetColor(engine::Color color) {
    if (auto* sprite = spriteRenderer.Get()) sprite->color = color;
}

void GridCell::ResetColor() {
    SetColor(normalColor);
}
