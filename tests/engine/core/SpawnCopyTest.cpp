/*
 * Checks that copying a spawned object runs its template's builder again instead of cloning the
 * live object. The copy takes its parent and local scale from the original, its position and
 * rotation from the call, and its component fields from the builder. The fixture loads one scene
 * with an injector and a holder object, and the tests spawn a bullet under that holder, change it,
 * copy it and compare. Injector and Recorders share one journal, so the order of injection and
 * wake-up can be checked as a single list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace {

using coretest::Recorder;
using coretest::Take;
using engine::ObjectTemplate;
using engine::Quaternion;
using engine::Scene;
using engine::SceneObject;
using engine::Vector3;
using Journal = std::vector<std::string>;

constexpr float kStep = 0.1f;

// Editor-set fields, and a count of the frames its routine has run.
class Projectile : public engine::Component {
public:
    // These defaults differ from the values the template's builder sets (7.5 and 2), so a copy
    // that skipped the builder would show up in the checks.
    float speed = 1.0f;
    int pierce = 0;
    int ticks = 0;

    void Fly() { (void)engine::StartRoutine(*this, Count()); }

private:
    // Never finishes by itself: it adds one tick per frame for as long as it runs, so a tick count
    // of 0 shows that no routine was started on that component.
    engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

class Injector : public engine::Injector {
public:
    explicit Injector(Journal& journal) : _journal(journal) {}
    void BeforeInject(SceneObject& root) override { _journal.push_back("Before " + root.name()); }
    void InjectComponent(engine::Component& component) override {
        // Components of other types, such as Projectile, are passed over and leave no line in the
        // journal.
        if (auto* r = dynamic_cast<Recorder*>(&component)) r->Note("Inject");
    }

private:
    Journal& _journal;
};

class SpawnCopyTest : public ::testing::Test {
protected:
    // The load finishes inside Step, which runs the builder that sets holder, so holder is null
    // until then and may be used only after the Step.
    SpawnCopyTest() {
        app.scenes().Register("Arena", [this](Scene& scene) {
            scene.SetInjector(&injector);
            holder = &scene.CreateObject("Holder");
        });
        app.scenes().LoadSceneAsync("Arena");
        app.Step(kStep);
        holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    }

    // The position is in world space, so under the holder at x = 10 the bullet's local x is -10.
    // The journal is emptied before returning, so a test sees no lines from this first spawn.
    SceneObject& SpawnBullet() {
        SceneObject* bullet = engine::Spawn(bulletTemplate, {0.0f, 1.0f, 0.0f},
                                            Quaternion::Identity(), &holder->transform());
        EXPECT_NE(bullet, nullptr);
        Take(journal);
        return *bullet;
    }

    Journal journal;  // outlives the application, whose teardown still writes to it
    Injector injector{journal};
    // Spawned objects report this template's address through spawnedFrom, and copying goes back to
    // it. As a member declared before the application, it stays alive until the application is
    // gone.
    const ObjectTemplate bulletTemplate{"Bullet", [this](SceneObject& root) {
                                            root.AddComponent<Recorder>(journal, "bullet");
                                            auto& projectile = root.AddComponent<Projectile>();
                                            projectile.speed = 7.5f;
                                            projectile.pierce = 2;
                                            root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
                                            root.CreateChild("Trail").AddComponent<Recorder>(
                                                journal, "trail");
                                        }};
    engine::Application app;
    SceneObject* holder = nullptr;
};

TEST_F(SpawnCopyTest, CopyIsAFreshSpawnOfTheTemplateWithTheOriginalsScaleAndParent) {
    SceneObject& original = SpawnBullet();
    original.GetComponent<Projectile>()->speed = 99.0f;  // run-time state stays with the original
    // Unlike the builder's uniform scale of 2, so the copy's scale can be traced to the original
    // and not to the template.
    original.transform().SetLocalScale({3.0f, 1.0f, 0.5f});
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);

    SceneObject* copy = engine::SpawnCopy(original, {1.0f, 2.0f, 3.0f}, turned);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    // Injection covers the whole hierarchy before the first Create, root before child, so a
    // component can already use what was injected when it is created.
    EXPECT_EQ(Take(journal),
              (Journal{"Before Bullet", "bullet.Inject", "trail.Inject", "bullet.Create",
                       "trail.Create", "bullet.Enable", "trail.Enable"}));
    EXPECT_EQ(copy->name(), "Bullet");
    EXPECT_EQ(copy->spawnedFrom(), &bulletTemplate);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_EQ(copy->transform().position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(math_test::SameRotation(copy->transform().rotation(), turned));
    EXPECT_EQ(copy->transform().localScale(), (Vector3{3.0f, 1.0f, 0.5f}));
    const Projectile* projectile = copy->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    // 7.5 comes from the builder; 99 would mean the live field was copied, and 1 that the builder
    // had not set it.
    EXPECT_EQ(projectile->speed, 7.5f);
    EXPECT_EQ(projectile->pierce, 2);
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(SpawnCopyTest, CopyCarriesNoneOfTheOriginalsTweensRoutinesOrRunTimeChildren) {
    SceneObject& original = SpawnBullet();
    engine::Tween::Move(original.transform(), {20.0f, 1.0f, 0.0f}, 1.0f);
    original.GetComponent<Projectile>()->Fly();
    original.CreateChild("Spark").AddComponent<coretest::Quiet>();
    app.Step(kStep);

    SceneObject* copy = engine::SpawnCopy(original, {5.0f, 5.0f, 0.0f}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    // Read after the copy is made and before the two Steps, so the original must gain exactly 2
    // while the copy stays at 0.
    const int originalTicks = original.GetComponent<Projectile>()->ticks;
    app.Step(kStep);
    app.Step(kStep);

    EXPECT_EQ(copy->transform().position(), (Vector3{5.0f, 5.0f, 0.0f}));
    EXPECT_FALSE(engine::Tween::HasAnyOn(&copy->transform()));
    EXPECT_EQ(copy->GetComponent<Projectile>()->ticks, 0);
    EXPECT_EQ(original.GetComponent<Projectile>()->ticks, originalTicks + 2);
    // The one child is the builder's Trail. Spark was added to the original after it was spawned,
    // so the template knows nothing of it.
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().GetChild(0)->sceneObject().name(), "Trail");
    EXPECT_EQ(copy->transform().Find("Spark"), nullptr);
}

TEST_F(SpawnCopyTest, ACopyOfAnInactiveCopyRemembersTheTemplateAndWakesActive) {
    SceneObject& original = SpawnBullet();
    SceneObject* copy = engine::SpawnCopy(original, Vector3::zero(), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    copy->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
    copy->SetActive(false);
    // Drops the lines written by the first copy and by switching it off, leaving just those of the
    // second copy.
    Take(journal);

    SceneObject* second = engine::SpawnCopy(*copy, {0.0f, 4.0f, 0.0f}, Quaternion::Identity());

    ASSERT_NE(second, nullptr);
    // A copy records the template itself, not the object it was copied from, so copies of copies
    // lead back to the same builder. The scale of 0.25 still comes from the direct original.
    EXPECT_EQ(second->spawnedFrom(), &bulletTemplate);
    EXPECT_EQ(second->transform().localScale(), (Vector3{0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(Take(journal),
              (Journal{"Before Bullet", "bullet.Inject", "trail.Inject", "bullet.Create",
                       "trail.Create", "bullet.Enable", "trail.Enable"}));
}

TEST_F(SpawnCopyTest, ObjectsNotSpawnedFromATemplateOrDestroyedAreNotCopied) {
    struct Case {
        const char* name;
        // Called inside the loop, so each object is made just before its own check.
        std::function<SceneObject&()> make;
        const char* error;
    };
    const Case cases[] = {
        {"made in the scene",
         [&]() -> SceneObject& { return holder->scene().CreateObject("Plain"); },
         "'Plain' was not spawned from a template"},
        {"built by a template as a child",
         [&]() -> SceneObject& { return SpawnBullet().transform().GetChild(0)->sceneObject(); },
         "'Trail' was not spawned from a template"},
        {"destroyed",
         [&]() -> SceneObject& {
             // Destroy only marks the bullet; its memory stays until the frame's teardown. No Step
             // runs before the check, so the returned reference is still valid.
             SceneObject& bullet = SpawnBullet();
             engine::Destroy(&bullet);
             return bullet;
         },
         "'Bullet' is destroyed"},
        {"under a destroyed parent",
         [&]() -> SceneObject& {
             // The inner bullet is never destroyed directly: being under a destroyed parent is
             // enough for the copy to be refused.
             SceneObject& outer = SpawnBullet();
             SceneObject* inner = engine::Spawn(bulletTemplate, &outer.transform());
             engine::Destroy(&outer);
             return *inner;
         },
         "'Bullet' is destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = c.make();
        Take(journal);
        // Counted after the object is made, so a difference could come only from SpawnCopy leaving
        // something behind.
        const int before = holder->scene().objectCount();
        // A new sink for each case, because the last two expect the same message and a shared one
        // could match the earlier case's line.
        engine::CapturingLogSink log;
        EXPECT_EQ(engine::SpawnCopy(object, Vector3::zero(), Quaternion::Identity()), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(holder->scene().objectCount(), before);
        EXPECT_TRUE(journal.empty());
    }
}

}  // namespace
