#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scroller.hpp"

namespace engine {

// What a cell template's component implements to show one item of a recycling list.
template <class TData>
class RecyclingCell {
public:
    virtual void SetCellData(int index, const TData& data) = 0;

protected:
    ~RecyclingCell() = default;
};

// A long list shown through a few cells: only the items in view have a cell, and a cell that
// leaves the view is kept aside and handed the next item that enters it, so scrolling makes no
// objects once the view is full. A subclass names the cell template and may extend the
// initialisation (run at its start step); the scroller holds the count and the position.
template <class TData>
class RecyclingScrollView : public Component {
public:
    Ref<Scroller> scroller;

    void OnStart() override { Initialize(); }

    // The template of one cell; its root carries a RecyclingCell<TData>.
    virtual const ObjectTemplate* CellPrefab() const = 0;
    virtual void Initialize() {
        _initialized = true;
        Refresh();
    }

    // The items to show; the cells in view are handed them again.
    void SetContents(std::vector<TData> items) {
        _contents = std::move(items);
        for (Cell& cell : _active) Park(cell);
        _active.clear();
        Refresh();
    }
    const std::vector<TData>& Contents() const { return _contents; }

    // Gives a cell to every item in view at this scroll position and parks the others.
    void UpdatePosition(float position) {
        Scroller* list = scroller.Get();
        if (!_initialized || !list || list->cellSize <= 0.0f) return;
        const int count = static_cast<int>(_contents.size());
        int first = static_cast<int>(std::floor(position / list->cellSize));
        int last = static_cast<int>(std::ceil((position + list->ViewSize()) / list->cellSize)) - 1;
        first = std::max(first, 0);
        last = std::min(last, count - 1);
        for (std::size_t i = 0; i < _active.size();) {
            if (_active[i].index < first || _active[i].index > last) {
                Park(_active[i]);
                _active[i] = _active.back();
                _active.pop_back();
            } else {
                ++i;
            }
        }
        for (int index = first; index <= last; ++index) {
            const bool shown =
                std::any_of(_active.begin(), _active.end(),
                            [index](const Cell& cell) { return cell.index == index; });
            if (!shown && !Show(index)) return;
        }
    }

    // The cells in view, each with the item it shows.
    struct Cell {
        int index = -1;
        Ref<SceneObject> object;
    };
    const std::vector<Cell>& ActiveCells() const { return _active; }
    int CellsMade() const { return _made; }

protected:
    void Refresh() {
        if (Scroller* list = scroller.Get()) UpdatePosition(list->Position());
    }

private:
    bool Show(int index) {
        Scroller* list = scroller.Get();
        SceneObject* object = nullptr;
        // A parked cell destroyed with its content is passed over.
        while (!object && !_parked.empty()) {
            object = _parked.back().Get();
            _parked.pop_back();
        }
        if (!object) {
            const ObjectTemplate* prefab = CellPrefab();
            RectTransform* content = list->Content();
            if (!prefab || !content) {
                Log::Error("RecyclingScrollView on '" + sceneObject().name() +
                           "' has no cell template or no content; no cell is shown.");
                return false;
            }
            object = Spawn(*prefab, &content->transform());
            if (!object) return false;
            ++_made;
        }
        object->SetActive(true);
        if (auto* rect = object->GetComponent<RectTransform>()) {
            const float offset = static_cast<float>(index) * list->cellSize;
            if (list->vertical) {
                rect->SetAnchors({0.5f, 1.0f});
                rect->SetPivot({0.5f, 1.0f});
                rect->SetAnchoredPosition({0.0f, -offset});
            } else {
                rect->SetAnchors({0.0f, 0.5f});
                rect->SetPivot({0.0f, 0.5f});
                rect->SetAnchoredPosition({offset, 0.0f});
            }
        }
        if (auto* cell = object->GetComponent<RecyclingCell<TData>>())
            cell->SetCellData(index, _contents[static_cast<std::size_t>(index)]);
        _active.push_back({index, object});
        return true;
    }

    void Park(Cell& cell) {
        SceneObject* object = cell.object.Get();
        if (!object) return;
        object->SetActive(false);
        _parked.emplace_back(object);
    }

    std::vector<TData> _contents;
    // Cells belong to the content.
    std::vector<Cell> _active;
    std::vector<Ref<SceneObject>> _parked;
    int _made = 0;
    bool _initialized = false;
};

}  // namespace engine
