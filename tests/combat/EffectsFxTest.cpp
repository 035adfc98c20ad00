/*
 * Checks how EffectsFx drives the shader floats of a unit's sprite and hands a freeze on to the
 * unit's animator, and how SpriteVFXController swaps the materials of its sprites. Most tests call
 * SpawnUnit, trigger an effect, step quarter-second frames and read the floats back through the
 * renderer. SpawnUnit fills the fixture's pointers, so it must run before Read, and those pointers
 * dangle once the unit is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/EffectsFx.hpp"
#include "combat/SpriteVFXController.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/combat/EffectsTestSupport.hpp"

namespace effects_test {
namespace {

class EffectsFxTest : public EffectsFixture {
protected:
    // A unit with its controller and body animator, and the sprite two levels down.
    EffectsFx& SpawnUnit() {
        // The parts are built in one callback so that they wake and are injected together; Spawn
        // then runs the start frame, so the effects are ready when SpawnUnit returns.
        engine::SceneObject& unit = Spawn([this](engine::SceneObject& root) {
            root.AddComponent<UnitController>();
            engine::SceneObject& body = root.CreateChild("Body");
            animator = &body.AddComponent<ProbeAnimator>();
            fx = &body.AddComponent<EffectsFx>();
            renderer = &body.CreateChild("Sprite").AddComponent<engine::SpriteRenderer>();
        });
        object = &unit;
        return *fx;
    }
    float Read(const char* property) const { return renderer->GetFloat(property); }

    engine::SceneObject* object = nullptr;
    ProbeAnimator* animator = nullptr;
    EffectsFx* fx = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(EffectsFxTest, SettersWriteTheNamedShaderFloats) {
    EffectsFx& effects = SpawnUnit();
    effects.SetStrongTintFade(0.75f);
    effects.SetFrozenFade(0.5f);
    effects.SetPoisonFade(0.25f);
    effects.SetRainbowFade(1.0f);
    EXPECT_EQ(Read("_StrongTintFade"), 0.75f);
    EXPECT_EQ(Read("_FrozenFade"), 0.5f);
    EXPECT_EQ(Read("_PoisonFade"), 0.25f);
    EXPECT_EQ(Read("_RainbowFade"), 1.0f);
    EXPECT_EQ(engine::MaterialProperty::NameOf(EffectsFx::FrozenFade), "_FrozenFade");
}

TEST_F(EffectsFxTest, TimedFadesLastTheirLengthInRealTime) {
    EffectsFx& effects = SpawnUnit();
    // At double speed the two clocks disagree: a poison of 1 s counted in game time would end on
    // the second frame instead of the fourth. The fixture's destructor sets the scale back to 1.
    engine::Time::SetTimeScale(2.0f);
    effects.PoisonFor(1.0f);
    effects.InvincibleFor(0.5f);
    effects.FreezeFor(0.75f);
    // The animator gets the length as it was given, not scaled by the time scale.
    EXPECT_EQ(animator->freezes, std::vector<float>{0.75f});
    std::vector<float> poison, rainbow, frozen;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);  // a quarter of a real second, half a second of game time
        poison.push_back(Read("_PoisonFade"));
        rainbow.push_back(Read("_RainbowFade"));
        frozen.push_back(Read("_FrozenFade"));
    }
    // A fade already reads 0 on the frame that reaches its length: 1 s at 0.25 s a frame gives
    // three frames of 1, then 0. In the same way 0.5 s leaves one frame of 1 and 0.75 s leaves
    // two.
    EXPECT_EQ(poison, (std::vector<float>{1, 1, 1, 0, 0}));
    EXPECT_EQ(rainbow, (std::vector<float>{1, 0, 0, 0, 0}));
    EXPECT_EQ(frozen, (std::vector<float>{1, 1, 0, 0, 0}));
}

TEST_F(EffectsFxTest, ResetAllLeavesTheFadesOnScreen) {
    EffectsFx& effects = SpawnUnit();
    effects.PoisonFor(2.0f);
    effects.ResetAll();
    EXPECT_EQ(Read("_PoisonFade"), 1.0f);
    effects.SetStrongTintFade(0.5f);
    // Setting one float must leave the others alone, even after a reset.
    EXPECT_EQ(Read("_PoisonFade"), 1.0f);
    EXPECT_EQ(Read("_StrongTintFade"), 0.5f);
}

TEST_F(EffectsFxTest, WithoutARendererOrControllerNothingIsShownOrFrozen) {
    engine::SceneObject& bare =
        Spawn([](engine::SceneObject& root) { root.AddComponent<EffectsFx>(); });
    auto* effects = bare.GetComponent<EffectsFx>();
    effects->FreezeFor(0.5f);
    effects->SetStrongTintFade(1.0f);
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(EffectsFxTest, PendingFadeEndsAreSkippedOnceTheUnitIsDestroyed) {
    EffectsFx& effects = SpawnUnit();
    effects.PoisonFor(0.5f);
    effects.FreezeFor(0.5f);
    // The raw renderer pointer can't tell whether its object still exists; the Ref turns false
    // when it is gone.
    engine::Ref<engine::SpriteRenderer> sprite(renderer);
    engine::Destroy(object);
    // Both fades would end on the second frame, so four frames run well past the moment their ends
    // were due.
    Frames(4);  // would write into the destroyed renderer through a destroyed component
    EXPECT_FALSE(sprite);
}

TEST_F(EffectsFxTest, SpriteControllerSwapsMaterialsAndStartsOnTheDefault) {
    engine::Material normal("Normal");
    engine::Material glowing("Glowing");
    std::vector<engine::SpriteRenderer*> sprites;
    engine::SceneObject& unit = Spawn([&](engine::SceneObject& root) {
        auto& controller = root.AddComponent<SpriteVFXController>();
        controller.defaultMaterial = &normal;
        controller.vfxMaterial = &glowing;
        for (const char* part : {"Head", "Tail"}) {
            sprites.push_back(&root.CreateChild(part).AddComponent<engine::SpriteRenderer>());
            // Starting on the glowing material makes the first check below prove that the
            // controller itself put the default on.
            sprites.back()->sharedMaterial = &glowing;
            controller.spriteRenderers.emplace_back(sprites.back());
        }
    });
    auto* controller = unit.GetComponent<SpriteVFXController>();
    for (auto* sprite : sprites) EXPECT_EQ(sprite->sharedMaterial, &normal);
    controller->SetVFXMaterial(true);
    for (auto* sprite : sprites) EXPECT_EQ(sprite->sharedMaterial, &glowing);
    controller->SetVFXMaterial(false);
    for (auto* sprite : sprites) EXPECT_EQ(sprite->sharedMaterial, &normal);
}

}  // namespace
}  // namespace effects_test
