/*
 * Checks what a renderer reports for material values, material instances, draw order and bounds.
 * The fixture tests attach renderers to objects from NewObject and read the result at once; no
 * frame is stepped, so nothing here depends on time. Values set on a renderer lie over those of
 * its shared material, and several tests read both sides to show that a write stays on its own
 * side. Materials and sprites are locals that renderers refer to by pointer, and they are gone
 * before the fixture's application is destroyed.
 */
#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialProperty.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace render_test {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::MaterialProperty;
using engine::PropertyBlock;
using engine::SpriteRenderer;
using engine::Vector3;

// ToId hands out an id on first use, while Find only looks a name up. That is why the name in the
// Find check for -1 must not be passed to ToId by another test in the same program.
TEST(MaterialPropertyTest, NamesMapToStableIdsAndEmptyNamesAreRefused) {
    engine::CapturingLogSink log;
    const int frozen = MaterialProperty::ToId("_FrozenFade");
    EXPECT_GE(frozen, 0);
    EXPECT_EQ(MaterialProperty::ToId("_FrozenFade"), frozen);
    EXPECT_EQ(MaterialProperty::Find("_FrozenFade"), frozen);
    EXPECT_EQ(MaterialProperty::NameOf(frozen), "_FrozenFade");
    EXPECT_NE(MaterialProperty::ToId("_GlitchFade"), frozen);
    EXPECT_EQ(MaterialProperty::Find("_NeverUsedAnywhere"), -1);
    EXPECT_EQ(MaterialProperty::NameOf(-1), "");

    // An empty name gets the invalid id -1 and an error in the log. Setting a float under it must
    // store nothing, or the block would stop being empty.
    EXPECT_EQ(MaterialProperty::ToId(""), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a name"));
    PropertyBlock block;
    block.SetFloat("", 1.0f);
    EXPECT_TRUE(block.isEmpty());
}

TEST_F(RenderTest, FloatsAreKeptPerRendererOverTheirSharedMaterial) {
    Material shared("unit sprite");
    shared.SetFloat("_FrozenFade", 0.25f);
    auto& a = NewObject("a").AddComponent<SpriteRenderer>();
    auto& b = NewObject("b").AddComponent<SpriteRenderer>();
    a.sharedMaterial = &shared;
    b.sharedMaterial = &shared;

    a.SetFloat("_FrozenFade", 1.0f);
    // Set by id here and read back by name below, so both routes must reach the same entry.
    a.SetFloat(MaterialProperty::ToId("_GlitchFade"), 0.5f);

    EXPECT_EQ(a.GetFloat("_FrozenFade"), 1.0f);
    EXPECT_EQ(b.GetFloat("_FrozenFade"), 0.25f);  // the material's value shows through
    EXPECT_EQ(a.GetFloat("_GlitchFade"), 0.5f);
    // An unset float reads 0, which is also a legal value, so HasFloat is what tells the two
    // apart.
    EXPECT_EQ(b.GetFloat("_GlitchFade"), 0.0f);
    EXPECT_FALSE(b.HasFloat("_GlitchFade"));
    EXPECT_TRUE(b.HasFloat("_FrozenFade"));
    EXPECT_EQ(a.GetFloat("_RainbowFade"), 0.0f);
    EXPECT_FALSE(a.HasFloat("_RainbowFade"));
    EXPECT_EQ(shared.GetFloat("_FrozenFade"), 0.25f);  // the asset is untouched

    // Unset colours read clear; set ones read back.
    EXPECT_EQ(a.GetColor("_Color"), Color::clear());
    a.SetColor("_Color", Color::red());
    EXPECT_EQ(a.GetColor("_Color"), Color::red());
    // The colour was set on renderer a, so neither b nor the material they share may show it.
    EXPECT_FALSE(b.HasColor("_Color"));
}

TEST_F(RenderTest, ReadSetPushKeepsTheOtherOverridesAndAnEmptyBlockRemovesThem) {
    auto& renderer = NewObject().AddComponent<SpriteRenderer>();
    renderer.SetFloat("_PoisonFade", 1.0f);

    // The way a fade setter works: read the renderer's block, set one value, push it back.
    PropertyBlock block;
    // Pushing a block replaces the renderer's whole set of overrides. Without this read first, the
    // push below would drop _PoisonFade.
    renderer.GetPropertyBlock(block);
    block.SetFloat("_StrongTintFade", 0.75f);
    renderer.SetPropertyBlock(block);
    EXPECT_EQ(renderer.GetFloat("_PoisonFade"), 1.0f);
    EXPECT_EQ(renderer.GetFloat("_StrongTintFade"), 0.75f);

    // A block made fresh and left unpushed changes nothing on the renderer.
    PropertyBlock fresh;
    fresh.SetFloat("_PoisonFade", 0.0f);
    EXPECT_EQ(renderer.GetFloat("_PoisonFade"), 1.0f);

    // An empty block replaces the set with nothing. This renderer has no material either, so the
    // floats fall back to 0 and read as unset.
    renderer.SetPropertyBlock(PropertyBlock{});
    EXPECT_FALSE(renderer.HasPropertyBlock());
    EXPECT_EQ(renderer.GetFloat("_StrongTintFade"), 0.0f);
    EXPECT_FALSE(renderer.HasFloat("_PoisonFade"));
}

TEST_F(RenderTest, MaterialMakesOneInstancePerSharedMaterial) {
    Material normal("normal");
    normal.SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    Material hurt("hurt");
    auto& renderer = NewObject("body").AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(normal.color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(hurt.color(), Color::white());  // unset main colour

    // With no shared material there is nothing to make an instance from, so the call returns null
    // and logs a warning.
    EXPECT_EQ(renderer.material(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no material"));

    renderer.sharedMaterial = &normal;
    // The first call copies the shared material and puts the copy in sharedMaterial. Later calls
    // must recognise that copy and return it, or each would make another one.
    Material* instance = renderer.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &normal);
    EXPECT_EQ(instance->name, "normal (Instance)");
    EXPECT_EQ(renderer.sharedMaterial, instance);
    EXPECT_EQ(renderer.material(), instance);

    // Alpha goes to 0 on the instance while the material it came from keeps 1.
    instance->SetColor(Color{0.5f, 0.5f, 0.5f, 0.0f});
    EXPECT_EQ(normal.color().a, 1.0f);

    // Assigning another material makes the earlier instance out of date, so the next call has to
    // build a new one from hurt.
    renderer.sharedMaterial = &hurt;
    Material* second = renderer.material();
    EXPECT_EQ(second->name, "hurt (Instance)");
    EXPECT_EQ(renderer.sharedMaterial, second);
}

TEST_F(RenderTest, RenderersSortByLayerThenOrder) {
    // Layer values rise in the order of registration, with Default at 0. Registering a known name
    // returns its existing value.
    const int buildings = engine::SortingLayers::Register("Buildings");
    const int overlay = engine::SortingLayers::Register("Overlay");
    EXPECT_EQ(engine::SortingLayers::ValueOf("Default"), 0);
    EXPECT_GT(overlay, buildings);
    EXPECT_EQ(engine::SortingLayers::Register("Buildings"), buildings);

    struct Case {
        const char* name;
        const char* layer;
        int order;
    };
    // The layer decides first and the order only within a layer: Default gives -125 then 10,
    // Buildings -1 then 3. The Overlay entry comes last although its order, -5, is lower than
    // item's 3.
    const std::vector<Case> cases = {{"dragged", "Overlay", -5},
                                     {"ground", "Default", 10},
                                     {"item", "Buildings", 3},
                                     {"shadow", "Default", -125},
                                     {"item2", "Buildings", -1}};
    std::vector<SpriteRenderer*> renderers;
    for (const Case& c : cases) {
        auto& r = NewObject(c.name).AddComponent<SpriteRenderer>();
        r.SetSortingLayerName(c.layer);
        r.sortingOrder = c.order;
        renderers.push_back(&r);
    }
    // DrawsBefore must be a strict ordering, as the sort requires. A stable sort would keep
    // creation order for ties, though these cases have none.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return engine::Renderer::DrawsBefore(*a, *b);
                     });
    std::vector<std::string> order;
    for (const SpriteRenderer* r : renderers) order.push_back(r->sceneObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"shadow", "ground", "item2", "item", "dragged"}));

    // After the sort, index 3 holds "item". An unknown layer name logs a warning and leaves the
    // renderer on its earlier layer.
    SpriteRenderer& item = *renderers[3];
    item.SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(item.sortingLayerName(), "Buildings");
    EXPECT_EQ(item.sortingLayerValue(), buildings);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sorting layer 'NoSuchLayer' does not exist"));
}

TEST_F(RenderTest, BoundsFollowTheSpriteAndTheTransform) {
    // 200 by 100 divided by 100 is 2 by 1 units, and the scale of 2 set below makes that 4 by 2.
    engine::Sprite wide{"wide", {0.0f, 0.0f, 200.0f, 100.0f}, 100.0f};
    auto& object = NewObject();
    auto& renderer = object.AddComponent<SpriteRenderer>();
    object.transform().SetPosition({1.0f, 2.0f, 0.0f});
    object.transform().SetLocalScale({2.0f, 2.0f, 1.0f});

    EXPECT_EQ(renderer.bounds().Size(), Vector3::zero());  // no sprite
    renderer.sprite = &wide;
    const engine::Bounds flat = renderer.bounds();
    EXPECT_EQ(flat.center, (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(flat.Size(), (Vector3{4.0f, 2.0f, 0.0f}));

    // A quarter turn about z swaps the extents, 4 by 2 becoming 2 by 4. The comparison has a
    // tolerance because the rotation brings rounding.
    object.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    const Vector3 turned = renderer.bounds().Size();
    EXPECT_NEAR(turned.x, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 4.0f, 1e-5f);

    // No mesh is assigned, and the bounds are a unit cube around the position: z runs from 5 - 0.5
    // to 5 + 0.5.
    auto& mesh = NewObject("mesh").AddComponent<engine::MeshRenderer>();
    mesh.transform().SetPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(mesh.bounds().Min(), (Vector3{-0.5f, -0.5f, 4.5f}));
    EXPECT_EQ(mesh.bounds().Max(), (Vector3{0.5f, 0.5f, 5.5f}));
}

}  // namespace
}  // namespace render_test
