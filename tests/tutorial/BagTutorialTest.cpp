/*
 * Runs the bag tutorial and the dice tutorial in scenes built in code, with no content files
 * involved. A test stores a progression value, loads a scene, then alternates stretches of
 * simulated time with signals fired on the scene's own bus. What it checks is the current step of
 * the sequence, the state of the board buttons and which items can be picked up. At progression 1
 * the lessons run; at progression 2 neither bag sequence starts. Waits are chosen in pairs that
 * fall just before and just after a delay, so a changed delay fails one side or the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DraggableItem.hpp"
#include "board/InventorySignals.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/tutorial/TutorialTestSupport.hpp"
#include "tutorial/FTUEDice.hpp"
#include "tutorial/FtueInventory.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"
#include "tutorial/FtueStepFocusWorldObject.hpp"

namespace {

using tutorial_test::kStep;

// Adds nothing to FtueStep, so the step stays current until a test completes it or skips away from
// it.
class HeldStep : public FtueStep {};

// The bag tutorial on a scene of its own: a dock of three items, the three board buttons, the
// main sequence (seven drops and the three show steps) and the extension.
class BagTutorialTest : public tutorial_test::TutorialFixture {
protected:
    // The progression goes into the save store before Load, so that it is already there when the
    // scene's components start.
    void LoadAt(int progression) {
        engine::SaveStore::Default().SaveInt(std::string(GameLoader::ProgressionKey), progression);
        Load(
            [this](engine::Scene& scene) {
                scene.CreateObject("Loader").AddComponent<GameLoader>();
                dock = &scene.CreateObject("Dock");
                // Creation order matters: Offer0 is the dock's first child, the one expected to
                // stay pickable, and dockItems keeps the same order for Pickable().
                for (int i = 0; i < 3; ++i)
                    dockItems.push_back(&dock->CreateChild("Offer" + std::to_string(i))
                                             .AddComponent<DraggableItem>());
                // Sits outside the dock, which makes it the one item counted as being in the grid.
                placed = &scene.CreateObject("Placed").AddComponent<DraggableItem>();
                engine::SceneObject& lessons = scene.CreateObject("Lessons");
                bag = &lessons.AddComponent<FtueInventory>();
                refresh = &ScreenButton(scene, "Refresh", {-300.0f, -880.0f}, {100.0f, 100.0f});
                guarantee = &ScreenButton(scene, "Guarantee", {0.0f, -880.0f}, {100.0f, 100.0f});
                fight = &ScreenButton(scene, "Fight", {300.0f, -880.0f}, {100.0f, 100.0f});
                bag->refreshButton = refresh;
                bag->refreshGuaranteeButton = guarantee;
                bag->fightButton = fight;
                bag->itemHoldersParent = dock->transform();
                auto& main = lessons.CreateChild("Main").AddComponent<FtueSequence>();
                // Each call appends to the main sequence, so call order fixes the step index: the
                // drops take 0 to 6, then refresh 7, fight 8 and coins 9. The zero delayToComplete
                // lets CompleteStep() move the sequence on at once, without a call to Advance.
                auto step = [&main](const std::string& name) -> FtueStep* {
                    auto& made = main.sceneObject().CreateChild(name).AddComponent<HeldStep>();
                    made.delayToComplete = 0.0f;
                    main.ftueSteps.emplace_back(made);
                    return &made;
                };
                // Addresses of the seven separate fields, so that one loop can fill them: i = 0
                // creates "Drop1" and stores it in drop1Step.
                engine::Ref<FtueStep>* drops[] = {&bag->drop1Step, &bag->drop2Step, &bag->drop3Step,
                                                  &bag->drop4Step, &bag->drop5Step, &bag->drop6Step,
                                                  &bag->drop7Step};
                for (int i = 0; i < 7; ++i) *drops[i] = step("Drop" + std::to_string(i + 1));
                bag->refreshShowStep = step("RefreshShow");
                bag->fightShowStep = step("FightShow");
                bag->coinShowStep = step("CoinShow");
                bag->inventoryFtue = main;
                auto& extension = lessons.CreateChild("Extension").AddComponent<FtueSequence>();
                auto& focus = extension.sceneObject()
                                  .CreateChild("Focus")
                                  .AddComponent<FtueStepFocusWorldObject>();
                extension.ftueSteps.emplace_back(focus);
                bag->extensionFtue = extension;
                bag->ftueExtensionFocus = focus;
            },
            [](engine::Context& c) {
                c.Bind<GameLoader>().FromHierarchy();
                c.DeclareSignal<CombatSignals::WaveCompleted>();
            });
    }
    // Needs a loaded scene, since it goes through the active scene's SceneContext.
    engine::SignalBus& Bus() {
        return app->scenes()
            .activeScene()
            ->FindComponent<engine::SceneContext>()
            ->context()
            .signalBus();
    }
    // One mark per dock item in dock order, then one for the placed item: "o--o" means the first
    // offer and the placed item can be picked up. It reads every item through a raw pointer, so it
    // must not be called once an offer has been destroyed.
    std::string Pickable() {
        std::string marks;
        for (DraggableItem* item : dockItems) marks += item->Interactable() ? 'o' : '-';
        return marks + (placed->Interactable() ? "o" : "-");
    }
    FtueSequence& Main() { return *bag->inventoryFtue; }

    engine::SceneObject* dock = nullptr;
    std::vector<DraggableItem*> dockItems;
    DraggableItem* placed = nullptr;
    FtueInventory* bag = nullptr;
    engine::Button* refresh = nullptr;
    engine::Button* guarantee = nullptr;
    engine::Button* fight = nullptr;
};

TEST_F(BagTutorialTest, DuringDropsTwoToSevenOnlyTheFirstOfferCanBePickedUp) {
    LoadAt(1);
    Advance(1.0f + kStep);
    EXPECT_FALSE(refresh->sceneObject().active());
    EXPECT_FALSE(fight->sceneObject().active());
    EXPECT_FALSE(guarantee->sceneObject().active());
    EXPECT_EQ(Main().currentStepIndex, 0);
    EXPECT_EQ(Pickable(), "o--o");
    // The update alone does not finish the step: the single CompleteStep() that follows leads to
    // index 1, not 2.
    Bus().Fire(InventorySignals::InventoryUpdated{placed});
    for (int drop = 2; drop <= 7; ++drop) {
        SCOPED_TRACE(drop);
        // Completes the drop before this one: with drop = 2 it ends index 0 and the sequence
        // stands at index 1.
        Main().CurrentStep()->CompleteStep();
        EXPECT_EQ(Main().currentStepIndex, drop - 1);
        EXPECT_EQ(Pickable(), "o---");
    }
    Main().CurrentStep()->CompleteStep();  // the seventh drop
    EXPECT_EQ(Pickable(), "oooo");
    // The three offers are still in the dock and are not counted.
    EXPECT_EQ(bag->DraggableItemsInGrid().size(), 1u);
}

TEST_F(BagTutorialTest, AnUpdateWithAnEmptyDockJumpsToTheNextShowStep) {
    LoadAt(1);
    Advance(1.0f + kStep);
    // From here on dockItems holds pointers to destroyed items. The frame that follows lets the
    // dock empty before the update is fired.
    for (DraggableItem* item : dockItems) engine::Destroy(&item->sceneObject());
    Advance(kStep);
    Bus().Fire(InventorySignals::InventoryUpdated{nullptr});
    // The jump is not immediate: 0.1875 seconds after the update the first drop is still current,
    // and two frames later the refresh step has replaced it.
    Advance(0.1875f);
    EXPECT_EQ(Main().currentStepIndex, 0);
    Advance(2 * kStep);
    EXPECT_EQ(Main().CurrentStep(), bag->refreshShowStep.Get());
    EXPECT_TRUE(refresh->sceneObject().active());

    // The refresh shows and the fight does not: on to the coins, once no show step runs.
    Main().SkipTo(bag->drop3Step.Get());
    bag->refreshShowStep->CompleteStepImmediate();
    Bus().Fire(InventorySignals::InventoryUpdated{nullptr});
    Advance(0.25f + kStep);
    EXPECT_EQ(Main().CurrentStep(), bag->coinShowStep.Get());
}

TEST_F(BagTutorialTest, TheExtensionStartsTwoSecondsAfterTheFirstWaveOnly) {
    LoadAt(1);
    Advance(1.0f + kStep);
    // The wait of 2.5 seconds is longer than the extension's delay, so a sequence still idle
    // afterwards shows that wave 2 was ignored and not merely pending.
    Bus().Fire(CombatSignals::WaveCompleted{2});
    Advance(2.5f);
    EXPECT_FALSE(bag->extensionFtue->IsRunning());
    Bus().Fire(CombatSignals::WaveCompleted{1});
    // 1.8125 seconds falls short of the two-second delay; the further 0.25 makes 2.0625 and passes
    // it.
    Advance(1.8125f);
    EXPECT_FALSE(bag->extensionFtue->IsRunning());
    Advance(0.25f);
    EXPECT_TRUE(bag->extensionFtue->IsRunning());
    // The scene leaves the focus step without a target, so this one was filled in by the tutorial.
    EXPECT_EQ(bag->ftueExtensionFocus->targetObject.Get(), &dockItems[0]->transform());
}

TEST_F(BagTutorialTest, TheSecondLevelKeepsTheButtonsAndStartsNothing) {
    LoadAt(2);
    Advance(1.5f);
    // Fires the very signal that starts the extension at progression 1, then waits beyond its
    // delay.
    Bus().Fire(CombatSignals::WaveCompleted{1});
    Advance(2.5f);
    EXPECT_TRUE(refresh->sceneObject().active());
    EXPECT_TRUE(fight->sceneObject().active());
    EXPECT_FALSE(Main().IsRunning());
    EXPECT_FALSE(bag->extensionFtue->IsRunning());
}

TEST_F(BagTutorialTest, TheRollButtonIsOffWhileTheRollInstructionRuns) {
    FTUEDice* dice = nullptr;
    engine::Button* roll = nullptr;
    engine::SaveStore::Default().SaveInt(std::string(GameLoader::ProgressionKey), 1);
    Load(
        [&](engine::Scene& scene) {
            scene.CreateObject("Loader").AddComponent<GameLoader>();
            roll = &ScreenButton(scene, "Roll", {}, {100.0f, 100.0f});
            auto& sequence = scene.CreateObject("Dice").AddComponent<FtueSequence>();
            auto& instruction = sequence.sceneObject().CreateChild("Roll").AddComponent<HeldStep>();
            sequence.ftueSteps.emplace_back(instruction);
            dice = &scene.CreateObject("DiceTutorial").AddComponent<FTUEDice>();
            dice->ftueSequence = sequence;
            dice->rollInstructionStep = instruction;
            dice->rollButton = roll;
        },
        [](engine::Context& c) { c.Bind<GameLoader>().FromHierarchy(); });
    // The two waits end at 0.875 and 1.125 seconds, on either side of the moment the instruction
    // takes over the button.
    Advance(0.875f);
    EXPECT_TRUE(roll->enabled());
    Advance(0.25f);
    EXPECT_FALSE(roll->enabled());
    // The button component is switched off while its object stays active, unlike the board buttons
    // of the bag tutorial, whose objects are deactivated.
    EXPECT_TRUE(roll->sceneObject().active());
    dice->rollInstructionStep->CompleteStep();
    // This step keeps its default delayToComplete, which LoadAt sets to zero for its own steps, so
    // time must pass before the button comes back.
    Advance(1.0f + kStep);
    EXPECT_TRUE(roll->enabled());
}

}  // namespace
