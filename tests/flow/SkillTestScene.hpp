/*
 * Builds a small battle scene with a skill pool, its resting cards, the choice screen and the time
 * manager, for tests that play through picks. A test prepares the skill assets and extra bindings,
 * calls Load with a builder that adds cards, fires skill points on the scene's bus and steps the
 * application. Load fills the raw pointers to the scene's parts, so they are null until then and
 * last only as long as the scene. The save store and the random seed are set anew for each test,
 * which keeps deals repeatable. Members are declared and torn down in a deliberate order, because
 * the scene listens to assets that it does not own.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/ElementData.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillPreconditionBase.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionLayout.hpp"
#include "flow/SkillSelectionVisual.hpp"
#include "flow/StarVisual.hpp"
#include "framework/composition/SkillSelectionInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/SkillSignals.hpp"
#include "framework/views/UIView.hpp"
#include "tests/support/LambdaInstaller.hpp"

namespace skill_test {

using Cards = std::vector<const SkillCard*>;

// Exact in binary; the cards' drops start 0.05 s apart, so checks fall between steps.
inline constexpr float kStep = 0.025f;
// Some tests expect an exact order of dealt cards, so changing the seed, or the number of draws
// before a deal, changes their results.
inline constexpr std::uint32_t kSeed = 90210u;

using SceneInstaller = test_support::LambdaInstaller;

// Faces keep this object's address as their star template, so it has to outlast every scene.
inline const engine::ObjectTemplate kStar{"Star", [](engine::SceneObject& root) {
                                              auto& image = root.AddComponent<engine::Image>();
                                              root.AddComponent<StarVisual>().activeRenderer =
                                                  engine::Ref<engine::Image>(image);
                                          }};

// Shut once its flag is set.
class FlagPrecondition : public SkillPreconditionBase {
public:
    // Borrowed from the test. It must point at a flag before IsSatisfied is asked, which reads it
    // without a check.
    const bool* shut = nullptr;
    bool IsSatisfied() const override { return !*shut; }
};

// A skill with its title and texts.
inline void Describe(SkillData& skill, std::string title, bool stackable = false,
                     int maxStack = 5) {
    skill.name = title;
    skill.title = title;
    skill.isStackable = stackable;
    skill.maxStackLevel = maxStack;
    // Each text ends differently, "Fire unlock" and "Fire stack" for instance, so a test can tell
    // which one a face shows.
    skill.unlockDescription = title + " unlock";
    skill.stackDescription = title + " stack";
}

// The battle scene's skill pool, resting cards and choice screen, wired by the real
// SkillSelectionInstaller; a test adds its cards and extras in `build` before loading.
class SkillSceneFixture : public ::testing::Test {
protected:
    SkillSceneFixture() {
        fireElement.name = fireElement.title = "Fire";
        iceElement.name = iceElement.title = "Ice";
        Describe(fire, "Fire");
        fire.parentElement = &fireElement;
        Describe(ice, "Ice");
        ice.parentElement = &iceElement;
        Describe(common, "Common");
        Describe(stacking, "Stacking", true, 5);
        sword.name = "Sword";
        bow.name = "Bow";
        Describe(swordSkill, "SwordSkill");
        swordSkill.bagItemTypeData = &sword;
        Describe(bowSkill, "BowSkill");
        bowSkill.bagItemTypeData = &bow;
        swordItem.itemType = &sword;
        bowItem.itemType = &bow;
        // An empty slot first: the deck may have holes.
        deck.activeItems = {nullptr, &swordItem};
        // Clears whatever an earlier test may have saved before the scene gets to read it.
        engine::SaveStore::ResetDefault();
        // Seeded before anything loads, so draws made during loading repeat from run to run as
        // well.
        engine::Random::Seed(kSeed);
        app->SetFrameStep(kStep);
    }
    ~SkillSceneFixture() override {
        // The installer and the extra bindings are declared after the application, so member order
        // alone would destroy them first. Ending the application here closes the scene while they
        // and the assets still exist. The save store is reset afterwards, to clear anything
        // written during that shutdown.
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    // A card of that skill resting inactive under the pool's root, with a face, a button and a
    // star row.
    SkillCard& AddCard(SkillData& skill, bool locked = false) {
        // Needs the pool and its card root, which Load creates before it runs the builder, so
        // cards are added from inside the builder.
        engine::SceneObject& object = cardsRoot->sceneObject().CreateChild(skill.title + "Card");
        // Switched off before its components arrive, so none of them wakes while its fields are
        // still empty.
        object.SetActive(false);
        auto& face = object.AddComponent<SkillCardVisual>();
        face.icon = object.CreateChild("Icon").AddComponent<engine::Image>();
        face.iconBackground = object.CreateChild("IconFrame").AddComponent<engine::Image>();
        face.backgroundPanel = object.AddComponent<engine::Image>();
        face.titleText = object.CreateChild("Title").AddComponent<engine::TextLabel>();
        face.descriptionText = object.CreateChild("Description").AddComponent<engine::TextLabel>();
        face.selectButton = object.AddComponent<engine::Button>();
        // The star gets a row object of its own as parent, so the whole row can be hidden without
        // touching the card.
        engine::SceneObject& star = object.CreateChild("Stars").CreateChild("Star");
        // Calls the template's own build function, so the sample star is made exactly like those
        // cloned from the template.
        kStar.build(star);
        face.starVisual = *star.GetComponent<StarVisual>();
        face.starVisualTemplate = &kStar;
        auto& card = object.AddComponent<SkillCard>();
        card.skillData = &skill;
        card.lockedByDefault = locked;
        card.skillCardVisual = face;
        pool->skillCards.emplace_back(card);
        return card;
    }

    // Loads the battle scene with what `build` adds, and runs its first frame.
    engine::Scene& Load(std::function<void(engine::Scene&)> build = {}) {
        // The builder is stored with the scene's registration and runs when the scene loads, which
        // is before Load returns. It may therefore refer to the caller's local variables.
        app->scenes().Register("Battle", [this, build = std::move(build)](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&skills};
                context.sceneObject().AddComponent<SceneInstaller>().install =
                    [this](engine::Context& c) {
                        c.Bind<TimeManager>().FromHierarchy();
                        c.DeclareSignal<CombatSignals::SkillPointReached>().OptionalSubscriber();
                        // Read while the scene is being installed, so a test has to set its extra
                        // bindings before it calls Load.
                        if (extraBindings) extraBindings(c);
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            timeManager = &services.AddComponent<TimeManager>();

            engine::SceneObject& poolObject = scene.CreateObject("Pool");
            pool = &poolObject.AddComponent<SkillSelection>();
            pool->itemDatabase = &deck;
            cardsRoot = &poolObject.CreateChild("AllCards").transform();
            // Away from both the slots at y = 0 and the height where drops begin, so a card's
            // position tells whether it is resting or dealt.
            cardsRoot->SetPosition({0.0f, -500.0f, 0.0f});
            pool->allCardsRoot = *cardsRoot;

            engine::SceneObject& screenObject = scene.CreateObject("SkillScreen");
            screenObject.AddComponent<engine::RectTransform>();
            screenObject.AddComponent<engine::CanvasGroup>();
            view = &screenObject.AddComponent<UIView>();
            layout = &screenObject.AddComponent<SkillSelectionLayout>();
            layout->view = *view;
            // Dealt cards hang under this root. The slots are only markers for where to land.
            layout->cardTransformRoot = screenObject.CreateChild("Dealt").transform();
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& slot = screenObject.CreateChild("Slot" + std::to_string(i));
                // Three slots at x = 0, 100 and 200, one for each card of a full deal.
                slot.transform().SetPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
                layout->cardTransforms.emplace_back(slot.transform());
            }
            title = &screenObject.CreateChild("Title").transform();
            auto& particles =
                screenObject.CreateChild("Confetti").AddComponent<engine::ParticleSystem>();
            // Kept from starting by itself, so confetti that plays in a test was started by the
            // screen.
            particles.main.playOnEnable = false;
            visual = &screenObject.AddComponent<SkillSelectionVisual>();
            visual->skillSelectionLayout = *layout;
            visual->cardsTitle = *title;
            visual->confetti = particles;

            // Runs last, when the pool, the card root and the screen's parts exist and their
            // pointers are set.
            if (build) build(scene);
        });
        app->scenes().LoadSceneAsync("Battle");
        // Finishes the load and runs the first frame, so the tests measure their times from the
        // skill point and not from the load.
        app->Step(kStep);
        return *app->scenes().activeScene();
    }

    // Usable only after Load: it needs an active scene whose injector is the context created
    // there.
    engine::SignalBus& bus() {
        auto* context =
            dynamic_cast<engine::SceneContext*>(app->scenes().activeScene()->injector());
        return context->context().signalBus();
    }
    void ReachSkillPoint(int current = 1, int total = 5) {
        bus().Fire(CombatSignals::SkillPointReached{current, total});
    }
    // Warnings and errors.
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }
    // Returns a copy that keeps its cards when the screen deals again, so a test can compare one
    // deal with the next.
    std::vector<const SkillCard*> Dealt() const {
        std::vector<const SkillCard*> cards;
        for (const auto& card : visual->ActiveSkillCards()) cards.push_back(card.Get());
        return cards;
    }
    static std::vector<const SkillCard*> List(const SkillSelection::CardList& list) {
        std::vector<const SkillCard*> cards;
        for (const auto& card : list) cards.push_back(card.Get());
        return cards;
    }

    // Assets first: the scene, which listens to them, ends before they do.
    SkillData fire, ice, common, stacking, swordSkill, bowSkill;
    ElementData fireElement, iceElement;
    BagItemTypeData sword, bow;
    BagItemData swordItem, bowItem;
    ItemDatabase deck;

    engine::CapturingLogSink log;  // before the application, so it sees its end too
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    SkillSelectionInstaller skills;
    // Left empty, it adds nothing to the scene's bindings.
    std::function<void(engine::Context&)> extraBindings;

    // The scene owns the objects behind these pointers, so none may be used after another scene
    // has replaced it.
    TimeManager* timeManager = nullptr;
    SkillSelection* pool = nullptr;
    engine::Transform* cardsRoot = nullptr;
    UIView* view = nullptr;
    SkillSelectionLayout* layout = nullptr;
    engine::Transform* title = nullptr;
    SkillSelectionVisual* visual = nullptr;
};

}  // namespace skill_test
