/*
 * Builds the battle tutorial as scene objects: an overlay canvas with a focus mask, dialogue box
 * and gesture hand, and a "Tutorial" object that carries the controller and one child per lesson.
 * AddBattleTutorial looks up the fight button, refresh button and dock, then fills five sequences
 * through the Lessons helper and hands each to its own controller field. Nothing is played here;
 * the code only creates and wires components. The lookups go by object name at call time, so the
 * board, HUD and lanes must already be in the scene. A missing object is logged and its wiring
 * skipped, while the rest is still built.
 */
#include "content/BattleTutorial.hpp"

#include <string>
#include <vector>

#include "board/GridDimension.hpp"
#include "content/GameContent.hpp"
#include "content/UiParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tutorial/DialogueView.hpp"
#include "tutorial/DynelFtueController.hpp"
#include "tutorial/FocusDimImage.hpp"
#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStepDialogue.hpp"
#include "tutorial/FtueStepFocusWorldObject.hpp"
#include "tutorial/FtueStepFocusedButton.hpp"
#include "tutorial/FtueStepGestureGrid.hpp"
#include "tutorial/FtueStepGestureMerge.hpp"
#include "tutorial/GestureView.hpp"

namespace battle_tutorial {
namespace {

using engine::Vector2;

const Vector2 kFullScreen{ui_parts::kScreenWidth, ui_parts::kScreenHeight};

// The first level's board: the two light sources shine along rows 2 and 4 from the left; the
// middle lane takes the units of column 2. Each lesson teaches the first offer of its deal.
const Vector2Int kFirstUnitCell{2, 4};
// The mirror goes into the ray of row 2 and turns it down column 2, so the light passes {2, 3} and
// reaches the barracks at {2, 4}.
const Vector2Int kMirrorCell{2, 2};
// Lies between the mirror and the first unit, on the stretch of column 2 that the mirror lights.
// Moving either of the other two cells means rechecking this one.
const Vector2Int kSecondUnitCell{2, 3};

// Returns null after the warning, so callers must test the result before they dereference it.
engine::SceneObject* Find(engine::Scene& scene, const std::string& name) {
    engine::SceneObject* object = scene.FindObject(name);
    if (!object) engine::Log::Warning("Battle tutorial: no object '" + name + "'.");
    return object;
}

// Searches direct children only and returns the first match. A null parent gives null, which lets
// a failed Find be passed straight in; a missing child gives null without a log line.
engine::SceneObject* ChildNamed(engine::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->transform().childCount(); ++i) {
        engine::SceneObject& child = parent->transform().GetChild(i)->sceneObject();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

// Short-lived helper for AddBattleTutorial: it shares the lesson root and the two looked-up
// objects among the builders below. Both pointers may be null, and each builder then leaves the
// matching field at its default.
struct Lessons {
    engine::SceneObject& root;
    engine::SceneObject* fight;
    engine::SceneObject* dock;

    FtueSequence& Sequence(const std::string& name) {
        engine::SceneObject& object = root.CreateChild(name);
        auto& sequence = object.AddComponent<FtueSequence>();
        // No fight starts in the middle of a lesson.
        if (fight) sequence.turnOffDuringSequence.emplace_back(*fight);
        return sequence;
    }
    template <class Step>
    Step& Add(FtueSequence& sequence, const std::string& name) {
        return battle_tutorial::AddStep<Step>(sequence, name);
    }
    void Say(FtueSequence& sequence, const std::string& name, const std::string& text) {
        battle_tutorial::AddDialogue(sequence, name, text);
    }
    // Adds a step that drags the dock's child 0, the first offer, to exactly one allowed cell. The
    // lesson texts name the piece, so they hold only while the deal puts that piece first.
    void Drop(FtueSequence& sequence, const std::string& name, Vector2Int cell) {
        auto& step = Add<FtueStepGestureGrid>(sequence, name);
        if (dock) step.dropFromParent = dock->transform();
        step.childIndexToDrop = 0;
        step.targetCells = {cell};
    }
};

}  // namespace

// Steps are appended in call order, so a dialogue added before a gesture comes ahead of it in the
// sequence.
void AddDialogue(FtueSequence& sequence, const std::string& name, const std::string& text) {
    AddStep<FtueStepDialogue>(sequence, name).instructions = text;
}

FocusedMaskView& AddOverlay(engine::Scene& scene) {
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "TutorialCanvas", kCanvasOrder);
    engine::SceneObject& maskObject = ui_parts::Group(canvas, "FocusMask", {}, kFullScreen);
    auto& mask = maskObject.AddComponent<FocusedMaskView>();

    engine::SceneObject& focus = ui_parts::Group(maskObject, "Focus", {}, kFullScreen);
    engine::SceneObject& dimObject = ui_parts::Group(focus, "Dim", {}, kFullScreen);
    auto& dim = dimObject.AddComponent<FocusDimImage>();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    engine::Image& hole = ui_parts::Picture(focus, "Hole");
    hole.color = {1.0f, 1.0f, 1.0f, 0.15f};
    // The dim and the mask share this one rect: when the mask's focusRect moves or resizes, the
    // hole in the dim follows without a second update.
    dim.hole = hole.GetComponent<engine::RectTransform>();
    mask.focusParent = focus;
    mask.focusRect = hole.GetComponent<engine::RectTransform>();

    engine::Image& hand = ui_parts::Picture(maskObject, "Hand", {}, {120.0f, 120.0f});
    hand.color = {1.0f, 0.9f, 0.7f, 1.0f};
    mask.handRect = hand.GetComponent<engine::RectTransform>();
    auto& glow = maskObject.CreateChild("Glow").AddComponent<engine::ParticleSystem>();
    // Without this the glow would start with the scene instead of waiting to be played.
    glow.main.playOnEnable = false;
    mask.glowParticle = glow;

    // The view stays enabled while its panel hides, so its button keeps its handler.
    engine::SceneObject& box = ui_parts::Group(maskObject, "DialogueBox", {0.0f, -300.0f});
    auto& dialogue = box.AddComponent<DialogueView>();
    engine::Image& panel = ui_parts::Picture(box, "Panel", {}, {900.0f, 380.0f});
    panel.color = {0.1f, 0.12f, 0.2f, 0.95f};
    dialogue.dialoguePanel = panel.sceneObject();
    dialogue.dialogueRect = panel.GetComponent<engine::RectTransform>();
    dialogue.dialogueText = ui_parts::Label(panel.sceneObject(), "Text", {0.0f, 60.0f});
    dialogue.button =
        ui_parts::Button(panel.sceneObject(), "DialogueButton", {0.0f, -120.0f}, {300.0f, 100.0f});
    ui_parts::Label(dialogue.button->sceneObject(), "Label", {}, "OK");
    mask.dialogueView = dialogue;

    // The gesture hand hangs on the canvas beside the mask, not under it, and is a separate image
    // from the mask's own hand.
    engine::SceneObject& gestureObject = ui_parts::Group(canvas, "Gesture", {}, kFullScreen);
    auto& gesture = gestureObject.AddComponent<GestureView>();
    engine::Image& gestureHand =
        ui_parts::Picture(gestureObject, "GestureHand", {}, {120.0f, 120.0f});
    gestureHand.color = {1.0f, 0.9f, 0.7f, 1.0f};
    gesture.handImage = gestureHand;
    gesture.handRect = gestureHand.GetComponent<engine::RectTransform>();
    return mask;
}

void AddBattleTutorial(engine::Scene& scene, GameContent&) {
    FocusedMaskView& mask = AddOverlay(scene);
    engine::SceneObject* fight = Find(scene, ui_names::FightButton);
    engine::SceneObject* refresh = Find(scene, ui_names::RefreshButton);
    engine::SceneObject* dock = Find(scene, "Dock");

    engine::SceneObject& root = scene.CreateObject("Tutorial");
    auto& controller = root.AddComponent<DynelFtueController>();
    if (refresh) controller.refreshButton = *refresh;
    Lessons lessons{root, fight, dock};

    FtueSequence& dropUnit = lessons.Sequence("drop a unit");
    lessons.Say(dropUnit, "Welcome",
                "Light charges your units. Drag the barracks into a ray and it trains swordsmen.");
    lessons.Drop(dropUnit, "Drop Barracks", kFirstUnitCell);
    auto& fightStep = lessons.Add<FtueStepFocusedButton>(dropUnit, "Tap Fight");
    // This is the same object that Sequence put in turnOffDuringSequence, so a change to that list
    // also affects the target of this step.
    if (fight) fightStep.button = fight->GetComponent<engine::Button>();
    fightStep.deactivateOriginalButton = true;
    fightStep.handDirection = {0.0f, 1.0f};
    controller.dropUnitSequence = dropUnit;

    FtueSequence& mirror = lessons.Sequence("mirrors");
    lessons.Say(mirror, "Mirrors",
                "Mirrors turn the rays. Put this one in the upper ray: it sends the light down "
                "onto your barracks.");
    lessons.Drop(mirror, "Drop Mirror", kMirrorCell);
    // The field names differ from the lesson contents: dropPipeSequence takes the mirror lesson,
    // and morePipesSequence below takes the one that drops a second unit.
    controller.dropPipeSequence = mirror;

    FtueSequence& more = lessons.Sequence("more units");
    lessons.Say(more, "More Units",
                "The mirror's light can feed one more unit. Drop the archery range into it.");
    lessons.Drop(more, "Drop Range", kSecondUnitCell);
    controller.morePipesSequence = more;

    FtueSequence& merge = lessons.Sequence("merging");
    lessons.Say(merge, "Merging",
                "Two equal pieces merge into a stronger one. Drop the barracks onto yours.");
    auto& mergeStep = lessons.Add<FtueStepGestureMerge>(merge, "Merge Barracks");
    if (dock) mergeStep.dropFromParent = dock->transform();
    mergeStep.childIndexToDrop = 0;
    // The cell where the first lesson placed its barracks, so the dragged piece lands on its
    // equal. Changing kFirstUnitCell moves both lessons together.
    mergeStep.targetCells = {kFirstUnitCell};
    controller.mergeSequence = merge;

    FtueSequence& lanes = lessons.Sequence("lanes");
    lessons.Say(lanes, "Lanes",
                "Enemies come down the lanes, and your units march up the lane above them.");
    auto& warning = lessons.Add<FtueStepFocusWorldObject>(lanes, "Lane Warning");
    warning.instructions =
        "The warning shows the lane the next wave comes down: keep your units under it.";
    // If "Lane2" is missing, Find logs it and ChildNamed passes the null on, so the step keeps its
    // text but gets no target.
    if (engine::SceneObject* mark = ChildNamed(Find(scene, "Lane2"), "EnemyWarning"))
        warning.targetObject = mark->transform();
    // Over the middle lane's far end, at the top of the screen.
    engine::SceneObject& spot =
        ui_parts::Group(mask.sceneObject(), "LaneSpot", {0.0f, 720.0f}, {420.0f, 360.0f});
    // The step gets both a world target and this fixed screen rect. The rect is parented to the
    // mask so that it shares the overlay's canvas, which is why AddOverlay returns the mask.
    warning.rectToUse = spot.GetComponent<engine::RectTransform>();
    controller.laneSequence = lanes;
}

}  // namespace battle_tutorial
