/*
 * Gives UI tests a fixture that owns an application, builders for canvases, rectangles and images,
 * and probe components that write the pointer calls they get into a journal. A test builds its
 * objects, places input, steps the application and compares the entries that Take hands over.
 * Probes given the fixture's `journal` all write to that one vector, so the entries show the order
 * of calls across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ui_test {

// Writes "<tag>.<event>" for every pointer call it gets.
class PointerProbe : public engine::Component,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler,
                     public engine::PressBeforeDragHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    // Keeps a pointer to the journal without owning it, so the vector must live for as long as
    // calls can arrive. Several probes may share one journal; the tag tells them apart.
    PointerProbe(std::vector<std::string>& journal, std::string tag)
        : _journal(&journal), _tag(std::move(tag)) {}

    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPressBeforeDrag(engine::PointerEventData&) override { Note("potential"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData& data) override {
        // Coordinates are cut to whole numbers toward zero, which keeps entries easy to compare as
        // text: with the tag "a", (540.9, 960.2) is noted as "a.drag(540,960)".
        Note("drag(" + std::to_string(static_cast<int>(data.position.x)) + "," +
             std::to_string(static_cast<int>(data.position.y)) + ")");
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& event) { _journal->push_back(_tag + "." + event); }

    std::vector<std::string>* _journal;
    std::string _tag;
};

// Only hears clicks.
class ClickProbe : public engine::Component, public engine::PointerClickHandler {
public:
    explicit ClickProbe(std::vector<std::string>& journal, std::string tag)
        : _journal(&journal), _tag(std::move(tag)) {}
    void OnPointerClick(engine::PointerEventData&) override {
        // Has the same form as the entries of PointerProbe, so both kinds can write to one
        // journal.
        _journal->push_back(_tag + ".click");
    }

private:
    std::vector<std::string>* _journal;
    std::string _tag;
};

// One application per test on a 1080 x 1920 screen.
class UITest : public ::testing::Test {
protected:
    // `app` is already constructed when this body runs, and the constructor of a derived fixture
    // runs after it, so the size is in place before that fixture makes its canvases.
    UITest() { engine::Screen::SetSize(1080, 1920); }
    // The screen is process-wide: the next test finds the default again.
    ~UITest() override { engine::Screen::SetSize(1080, 1920); }

    engine::SceneObject& NewObject(const std::string& name) {
        // Objects go into the persistent scene, so a test can build its UI without loading a scene
        // first.
        return app.scenes().persistentScene().CreateObject(name);
    }

    // A root overlay canvas with a raycaster.
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject& object = NewObject(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        object.AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // A centre-anchored rectangle under `parent`.
    engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // The position runs from the parent's centre, and with the anchors on one point the size
        // delta is the size itself: {0, -480} with {1080, 960} under a full-screen canvas covers y
        // 0 to 960.
        rect.SetAnchoredPositionField(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A centre-anchored image under `parent`.
    engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                             engine::Vector2 position, engine::Vector2 size) {
        engine::RectTransform& rect = MakeRect(parent, name, position, size);
        return rect.sceneObject().AddComponent<engine::Image>();
    }

    engine::EventSystem& MakeEventSystem() {
        return NewObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // Names of the objects hit at a point, front first.
    std::vector<std::string> HitNames(engine::EventSystem& events, engine::Vector2 point) {
        std::vector<engine::RaycastResult> hits;
        events.RaycastAll(point, hits);
        std::vector<std::string> names;
        // The names are copied, so the result stays valid after the objects are gone.
        for (const auto& hit : hits) names.push_back(hit.sceneObject->name());
        return names;
    }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap hands over the entries and leaves the journal empty, so the next call returns
        // just what was noted after this one.
        out.swap(journal);
        return out;
    }

    engine::Application app;
    std::vector<std::string> journal;
};

// Bottom-left and top-right world corners of a rectangle, as (x0, y0, x1, y1).
inline std::vector<float> Box(engine::RectTransform& rect) {
    // Corners 0 and 2 lie on one diagonal. For a turned rectangle the result is still those two
    // corners and not the bounds around it.
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

}  // namespace ui_test
