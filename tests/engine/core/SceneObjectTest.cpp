#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/MathUtil.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"

namespace {

using engine::Application;
using engine::Component;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class Health : public Component {};
class Armour : public Health {};
class Marker : public Component {};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.scenes().Register("S", [](engine::Scene&) {});
        app.scenes().LoadSceneAsync(0);
        app.Step(0.1f);
        scene = app.scenes().activeScene();
    }
    std::vector<std::string> journal;  // outlives the application's teardown
    Application app;
    engine::Scene* scene = nullptr;
};

TEST_F(SceneObjectTest, LookupsOnObjectChildrenParentsAndScene) {
    SceneObject& root = scene->CreateObject("Root");
    SceneObject& middle = root.CreateChild("Middle");
    SceneObject& leaf = middle.CreateChild("Leaf");
    auto& rootHealth = root.AddComponent<Health>();
    auto& leafArmour = leaf.AddComponent<Armour>();
    auto& marker = leaf.AddComponent<Marker>();

    EXPECT_EQ(root.GetComponent<Health>(), &rootHealth);
    EXPECT_EQ(leaf.GetComponent<Health>(), &leafArmour);  // derived kinds match their base
    EXPECT_EQ(marker.GetComponentInParent<Health>(), &leafArmour);
    EXPECT_EQ(middle.GetComponentInParent<Health>(), &rootHealth);
    EXPECT_EQ(middle.GetComponentInChildren<Marker>(), &marker);

    middle.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(marker.GetComponentInParent<Health>(), &rootHealth);  // skips inactive parents
    EXPECT_EQ(marker.GetComponentInParent<Health>(true), &leafArmour);
    std::vector<Health*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Health*>{&rootHealth, &leafArmour}));
    EXPECT_EQ(scene->FindComponent<Marker>(), &marker);
    EXPECT_EQ(scene->FindComponent<Marker>(false), nullptr);
    EXPECT_EQ(root.transform().Find("Middle/Leaf"), &leaf.transform());
    EXPECT_EQ(scene->RootObjects(), (std::vector<SceneObject*>{&root}));
}

TEST_F(SceneObjectTest, TransformHierarchyKeepsWorldPlacementWhenReparenting) {
    SceneObject& parent = scene->CreateObject("Parent");
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = scene->CreateObject("Child");
    child.transform().SetPosition({5, 0, 2});
    child.transform().SetParent(&parent.transform());
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 5, 1e-5f);
    EXPECT_NEAR(world.z, 2, 1e-5f);
    // Forward of a 90-degree yaw is +x; two units forward in world is one local unit at scale 2.
    EXPECT_NEAR(child.transform().localPosition().x, -1, 1e-5f);
    EXPECT_NEAR(child.transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(child.transform().forward().x, 0, 1e-5f);
    EXPECT_NEAR(child.transform().forward().z, 1, 1e-5f);

    parent.transform().Translate({0, 0, 1});  // local forward is world +x
    EXPECT_NEAR(parent.transform().position().x, 6, 1e-5f);
    EXPECT_NEAR(child.transform().position().x, 6, 1e-5f);

    child.transform().SetParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, -1, 1e-5f);

    engine::CapturingLogSink log;
    child.transform().SetParent(&parent.transform());
    parent.transform().SetParent(&child.transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "under its own descendant"));
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    SceneObject& shelf = scene->CreateObject("Shelf");
    shelf.SetActive(false);
    SceneObject& item = scene->CreateObject("Item");
    item.AddComponent<coretest::Recorder>(journal, "item");
    item.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"item.Create", "item.Enable", "item.Disable",
                                                 "item.Enable"}));
}

TEST_F(SceneObjectTest, NameTagLayerAndBadLayer) {
    SceneObject& o = scene->CreateObject("O");
    EXPECT_TRUE(o.HasTag("Untagged"));
    o.SetTag("Enemy");
    EXPECT_TRUE(o.HasTag("Enemy"));
    o.SetLayer(8);
    engine::CapturingLogSink log;
    o.SetLayer(32);
    EXPECT_EQ(o.layer(), 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace

namespace {

// A handler interface reached by a cross cast, at a non-zero offset inside its component.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual int Tap() = 0;
};
class Button : public Marker, public Tappable {
public:
    int Tap() override { return 7; }
};
// A component whose Component lies after another base, so reaching its bases and itself from
// the Component moves the pointer; reached through a type derived from it.
class Plated : public Tappable, public Armour {
public:
    int Tap() override { return 9; }
    int plates = 3;
};
class HeavyPlated : public Plated {};

TEST_F(SceneObjectTest, RepeatedLookupsAnswerLikeACastForEveryKindOfType) {
    SceneObject& object = scene->CreateObject("Object");
    auto& marker = object.AddComponent<Marker>();
    auto& armour = object.AddComponent<Armour>();
    auto& button = object.AddComponent<Button>();
    // Asked twice each: the second answer comes from the remembered first one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(object.GetComponent<Health>(), &armour);  // a base of the dynamic type
        EXPECT_EQ(object.GetComponent<Armour>(), &armour);  // the exact type
        EXPECT_EQ(object.GetComponent<Marker>(), &marker);  // the first of two that are Markers
        std::vector<Marker*> markers;
        object.GetComponents(markers);
        EXPECT_EQ(markers, (std::vector<Marker*>{&marker, &button}));
        Tappable* tappable = object.GetComponent<Tappable>();
        ASSERT_EQ(tappable, static_cast<Tappable*>(&button));
        EXPECT_EQ(tappable->Tap(), 7);
        EXPECT_EQ(engine::ComponentCast<Tappable>(&marker), nullptr);
        const Component* constArmour = &armour;
        EXPECT_EQ(engine::ComponentCast<Health>(constArmour), &armour);
        EXPECT_EQ(engine::ComponentCast<Button>(static_cast<Component*>(nullptr)), nullptr);
    }
    engine::Destroy(&armour);
    app.Step(0.1f);
    EXPECT_EQ(object.GetComponent<Health>(), nullptr);

    SceneObject& other = scene->CreateObject("Other");
    auto& plated = other.AddComponent<HeavyPlated>();
    Component* asComponent = &plated;
    ASSERT_NE(static_cast<void*>(asComponent), static_cast<void*>(&plated));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(engine::ComponentCast<Plated>(asComponent), &plated);
        EXPECT_EQ(engine::ComponentCast<Health>(asComponent), &plated);
        EXPECT_EQ(engine::ComponentCast<Armour>(asComponent), &plated);
        EXPECT_EQ(engine::ComponentCast<Plated>(asComponent)->plates, 3);
        EXPECT_EQ(engine::ComponentCast<Tappable>(asComponent)->Tap(), 9);
        EXPECT_EQ(engine::ComponentCast<Marker>(asComponent), nullptr);
    }
}

// Every searched type's list is made from one list of the scene's components: each list must
// follow a component added (to an older object too, in the order of the objects), destroyed,
// or gone with its object.
TEST_F(SceneObjectTest, SceneLookupsFollowEveryComponentThatComesOrGoes) {
    SceneObject& first = scene->CreateObject("First");
    SceneObject& second = scene->CreateObject("Second");
    auto& secondHealth = second.AddComponent<Health>();
    const auto healths = [this] {
        std::vector<Health*> out;
        scene->FindComponents(out);
        return out;
    };
    const auto everything = [this] {
        std::vector<Component*> out;
        scene->FindComponents(out);
        return out;
    };
    EXPECT_EQ(healths(), (std::vector<Health*>{&secondHealth}));
    EXPECT_EQ(scene->FindComponent<Marker>(), nullptr);

    auto& firstArmour = first.AddComponent<Armour>();
    auto& marker = second.AddComponent<Marker>();
    EXPECT_EQ(healths(), (std::vector<Health*>{&firstArmour, &secondHealth}));
    EXPECT_EQ(scene->FindComponent<Marker>(), &marker);
    EXPECT_EQ(everything(), (std::vector<Component*>{&firstArmour, &secondHealth, &marker}));

    engine::Destroy(&firstArmour);
    app.Step(0.1f);
    EXPECT_EQ(healths(), (std::vector<Health*>{&secondHealth}));
    EXPECT_EQ(scene->FindComponent<Armour>(), nullptr);
    EXPECT_EQ(everything(), (std::vector<Component*>{&secondHealth, &marker}));

    engine::Destroy(&second);
    app.Step(0.1f);
    EXPECT_TRUE(healths().empty());
    EXPECT_EQ(scene->FindComponent<Marker>(), nullptr);
    EXPECT_TRUE(everything().empty());
}

// A type's list is kept while only other types come and go: it must still see a T of a type it
// never met, a T added before a run of changes too long to be told one by one, and a T destroyed
// among others.
TEST_F(SceneObjectTest, AKeptLookupListStillSeesEveryChangeOfItsType) {
    SceneObject& object = scene->CreateObject("Object");
    auto& health = object.AddComponent<Health>();
    const auto healths = [this] {
        std::vector<Health*> out;
        scene->FindComponents(out);
        return out;
    };
    EXPECT_EQ(healths(), (std::vector<Health*>{&health}));
    auto& marker = object.AddComponent<Marker>();
    EXPECT_EQ(healths(), (std::vector<Health*>{&health}));

    auto& armour = object.AddComponent<Armour>();  // first met here
    EXPECT_EQ(healths(), (std::vector<Health*>{&health, &armour}));

    SceneObject& crowd = scene->CreateObject("Crowd");
    auto& late = crowd.AddComponent<Health>();
    std::vector<Marker*> markers;
    for (int i = 0; i < 1500; ++i) markers.push_back(&crowd.AddComponent<Marker>());
    EXPECT_EQ(healths(), (std::vector<Health*>{&health, &armour, &late}));

    engine::Destroy(&marker);
    engine::Destroy(&health);
    engine::Destroy(markers[0]);
    app.Step(0.1f);
    EXPECT_EQ(healths(), (std::vector<Health*>{&armour, &late}));
    EXPECT_EQ(scene->FindComponent<Marker>(), markers[1]);
}

}  // namespace
