#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

using wallet_test::kStep;

struct Counter {
    int value = 0;
};

void to_json(nlohmann::json& json, const Counter& counter) {
    json = nlohmann::json{{"value", counter.value}};
}
void from_json(const nlohmann::json& json, Counter& counter) {
    json.at("value").get_to(counter.value);
}

// An owner whose state is one number; its teardown wipes the state, as a real owner's might.
class CounterOwner : public engine::Component, public ISaveableEntity<Counter> {
public:
    int value = 3;
    int defaultValue = 7;
    std::vector<int> restored;

    void Change(int newValue) {
        value = newValue;
        OnSave.Raise();
    }
    void SetEntity(const Counter& entity) override {
        restored.push_back(entity.value);
        value = entity.value;
    }
    Counter GetEntity() const override { return {value}; }
    Counter GetEntityDefault() const override { return {defaultValue}; }
    void OnDestroy() override { value = -1; }
};

// Changes its state before any saver has loaded.
class EagerCounterOwner : public CounterOwner {
public:
    static constexpr int kExecutionOrder = -10;
    void OnStart() override { Change(99); }
};

struct Written {
    float time;
    bool defaults;
    int value;
    bool operator==(const Written&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Written& w) {
    return out << "{" << w.time << ", " << (w.defaults ? "defaults" : "current") << ", " << w.value
               << "}";
}

class CounterSaver : public EntitySaver<Counter> {
public:
    std::vector<Written>* writes = nullptr;

    void OnCreate() override {
        EntitySaver::OnCreate();
        _owner = GetComponent<CounterOwner>();
    }
    void OnEnable() override {
        EntitySaver::OnEnable();
        if (_owner) _owner->OnSave.Add(this, &CounterSaver::Save);
    }
    void OnDisable() override {
        EntitySaver::OnDisable();
        if (_owner) _owner->OnSave.Remove(this, &CounterSaver::Save);
    }
    void SetEntity(const Counter& entity) override { _owner->SetEntity(entity); }
    Counter GetEntity(bool defaultValues) override {
        const Counter record = defaultValues ? _owner->GetEntityDefault() : _owner->GetEntity();
        writes->push_back({engine::Time::time(), defaultValues, record.value});
        return record;
    }

protected:
    bool HasOwner() const override { return static_cast<bool>(_owner); }

private:
    engine::Ref<CounterOwner> _owner;
};

class EntitySaverTest : public wallet_test::WalletSceneFixture {
protected:
    // A write made while the scene goes lands in `writes`, which must still be there.
    ~EntitySaverTest() override { CloseApplication(); }

    template <class Owner = CounterOwner>
    void LoadCounterScene(const std::string& scene, const std::string& key = "counter") {
        RegisterAndLoad(scene, {}, [this, key](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("Vault");
            owner = &object.AddComponent<Owner>();
            saver = &object.AddComponent<CounterSaver>();
            saver->key = key;
            saver->writes = &writes;
        });
    }
    std::optional<int> Stored(const std::string& key = "counter") {
        auto record = store().LoadRecord<Counter>(key);
        return record ? std::optional<int>(record->value) : std::nullopt;
    }

    std::vector<Written> writes;
    engine::Ref<CounterOwner> owner;
    engine::Ref<CounterSaver> saver;
};

TEST_F(EntitySaverTest, FirstStartWritesTheDefaultsOnceAndLeavesTheOwnerAlone) {
    LoadCounterScene("Menu");
    EXPECT_EQ(writes, (std::vector<Written>{{kStep, true, 7}}));
    EXPECT_EQ(Stored(), 7);
    EXPECT_EQ(owner->value, 3);
    EXPECT_TRUE(owner->restored.empty());
    EXPECT_EQ(store().Keys(), (std::vector<std::string>{"counter"}));

    app->Advance(3.0f);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(EntitySaverTest, ALaterStartRestoresTheRecordWithoutWriting) {
    store().SaveRecord("counter", Counter{42});
    LoadCounterScene("Menu");
    EXPECT_EQ(owner->restored, (std::vector<int>{42}));
    EXPECT_EQ(owner->value, 42);
    app->Advance(2.0f);
    EXPECT_TRUE(writes.empty());
}

TEST_F(EntitySaverTest, RequestsWithinASecondOfAWriteMergeIntoOneWriteAtItsEnd) {
    LoadCounterScene("Menu");  // defaults at 0.25, the window runs out at 1.0
    app->Advance(2.0f);        // quiet: now 2.25
    owner->Change(1);          // after a quiet second: at once
    app->Step(kStep);
    owner->Change(2);  // one frame later: queued to the end of the window
    app->Step(kStep);
    for (int i = 3; i <= 10; ++i) owner->Change(i);  // eight more in the same window
    app->Advance(3.0f);
    EXPECT_EQ(writes,
              (std::vector<Written>{{0.25f, true, 7}, {2.25f, false, 1}, {3.25f, false, 10}}));
    EXPECT_EQ(Stored(), 10);
}

// An action made of several saves lands whole: inside a group the saver writes at once, within
// the group's single write, whatever its one-second window; outside it the window holds again.
TEST_F(EntitySaverTest, ARequestInsideAGroupWritesWithinItDespiteTheWindow) {
    LoadCounterScene("Menu");
    owner->Change(8);  // just after the default write: inside the window
    ASSERT_EQ(Stored(), 7);
    {
        engine::SaveGroup group(store());
        owner->Change(9);
        EXPECT_EQ(Stored(), 9);
    }
    EXPECT_EQ(writes, (std::vector<Written>{{kStep, true, 7}, {kStep, false, 9}}));
    owner->Change(10);  // the window restarted with the group's write
    EXPECT_EQ(Stored(), 9);
    app->Advance(1.0f);
    EXPECT_EQ(Stored(), 10);
}

TEST_F(EntitySaverTest, AQueuedWriteWaitsWhileTheTimeScaleIsZero) {
    LoadCounterScene("Menu");
    owner->Change(5);  // inside the first window: queued
    engine::Time::SetTimeScale(0.0f);
    app->Advance(5.0f);
    EXPECT_EQ(writes.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    app->Advance(1.0f);
    // Scaled time stood still through the pause.
    EXPECT_EQ(writes, (std::vector<Written>{{0.25f, true, 7}, {1.0f, false, 5}}));
}

TEST_F(EntitySaverTest, AQueuedWriteIsMadeWhenTheSaverGoesAwayWhileTheOwnerIsWhole) {
    struct Path {
        const char* name;
        std::function<void()> end;
    };
    const Path paths[] = {
        {"object destroyed",
         [this] {
             engine::Destroy(&saver->sceneObject());
             app->Step(kStep);
         }},
        {"scene unloaded", [this] { RegisterAndLoad("Battle", {}, {}); }},
        {"application closed", [this] { CloseApplication(); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        app.reset();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kStep);
        engine::SaveStore::ResetDefault();
        writes.clear();
        LoadCounterScene("Menu");
        owner->Change(11);  // inside the first window: queued
        ASSERT_EQ(Stored(), 7);
        path.end();
        EXPECT_EQ(Stored(), 11);
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_FALSE(writes[1].defaults);
    }
}

// At a level's end the game shows what it kept: every queued request is written then, and the
// throttle goes on from those writes.
TEST_F(EntitySaverTest, WriteAllQueuedWritesEveryQueuedRequestAtOnce) {
    std::vector<Written> otherWrites;
    engine::Ref<CounterOwner> other;
    RegisterAndLoad("Menu", {}, [&](engine::Scene& s) {
        for (const char* name : {"Vault", "Safe"}) {
            engine::SceneObject& object = s.CreateObject(name);
            auto& made = object.AddComponent<CounterOwner>();
            auto& madeSaver = object.AddComponent<CounterSaver>();
            const bool first = std::string(name) == "Vault";
            madeSaver.key = first ? "counter" : "other";
            madeSaver.writes = first ? &writes : &otherWrites;
            (first ? owner : other) = made;
        }
    });
    owner->Change(5);  // inside the first window: queued
    other->Change(6);
    EntitySaverBase::WriteAllQueued();
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Stored("other"), 6);
    EntitySaverBase::WriteAllQueued();  // nothing left to write
    owner->Change(8);                   // inside the window of that write: queued
    app->Advance(1.0f);
    EXPECT_EQ(writes,
              (std::vector<Written>{{0.25f, true, 7}, {0.25f, false, 5}, {1.25f, false, 8}}));
    EXPECT_EQ(otherWrites, (std::vector<Written>{{0.25f, true, 7}, {0.25f, false, 6}}));
}

TEST_F(EntitySaverTest, AChangeBeforeTheLoadNeverOverwritesTheSavedRecord) {
    store().SaveRecord("counter", Counter{4});
    LoadCounterScene<EagerCounterOwner>("Menu");
    EXPECT_EQ(owner->restored, (std::vector<int>{4}));
    // The request waited for the load and then wrote what was loaded.
    EXPECT_EQ(writes, (std::vector<Written>{{0.25f, false, 4}}));
    EXPECT_EQ(Stored(), 4);
}

TEST_F(EntitySaverTest, DeleteForgetsTheRecordSoTheNextWriteIsTheDefaults) {
    LoadCounterScene("Menu");
    saver->Delete();
    EXPECT_FALSE(store().HasKey("counter"));
    saver->Delete();  // nothing left to delete
    EXPECT_TRUE(store().Keys().empty());

    owner->Change(8);  // queued inside the first window
    app->Advance(1.0f);
    EXPECT_EQ(writes, (std::vector<Written>{{0.25f, true, 7}, {1.0f, true, 7}}));
    EXPECT_EQ(Stored(), 7);
}

TEST_F(EntitySaverTest, AnEmptyKeyIsRefusedAndEditingNamesIt) {
    LoadCounterScene("Menu", "");
    EXPECT_TRUE(store().Keys().empty());
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The saver on 'Vault' has no key"));

    saver->OnValidate();
    const std::string named = saver->key;
    ASSERT_EQ(named.rfind("Vault_", 0), 0u) << named;
    const int number = std::stoi(named.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 100);
    EXPECT_EQ(named, "Vault_" + std::to_string(number));
    saver->OnValidate();
    EXPECT_EQ(saver->key, named);
}

}  // namespace

namespace {

// Two savers whose records belong together: a write of either carries both, and a request to
// either within the shared window waits for it, so the store never holds one without the other.
TEST_F(EntitySaverTest, PairedSaversWriteTogetherUnderOneThrottle) {
    std::vector<Written> second;
    engine::Ref<CounterOwner> other;
    RegisterAndLoad("Menu", {}, [&](engine::Scene& s) {
        engine::SceneObject& a = s.CreateObject("A");
        owner = &a.AddComponent<CounterOwner>();
        saver = &a.AddComponent<CounterSaver>();
        saver->key = "a";
        saver->writes = &writes;
        engine::SceneObject& b = s.CreateObject("B");
        other = &b.AddComponent<CounterOwner>();
        other->value = 4;
        auto& otherSaver = b.AddComponent<CounterSaver>();
        otherSaver.key = "b";
        otherSaver.writes = &second;
        EntitySaverBase::Pair(*saver, otherSaver);
    });
    app->Advance(2.0f);
    writes.clear();
    second.clear();

    owner->Change(1);
    EXPECT_EQ(writes, (std::vector<Written>{{2.25f, false, 1}}));
    EXPECT_EQ(second, (std::vector<Written>{{2.25f, false, 4}}));
    app->Step(kStep);
    other->Change(2);  // inside the pair's window: queued
    app->Advance(0.5f);
    EXPECT_EQ(second.size(), 1u);
    app->Advance(1.0f);
    EXPECT_EQ(writes, (std::vector<Written>{{2.25f, false, 1}, {3.25f, false, 1}}));
    EXPECT_EQ(second, (std::vector<Written>{{2.25f, false, 4}, {3.25f, false, 2}}));
    EXPECT_EQ(Stored("a"), 1);
    EXPECT_EQ(Stored("b"), 2);

    // At once, whatever the window.
    owner->Change(5);
    saver->SaveNow();
    EXPECT_EQ(Stored("a"), 5);
    EXPECT_EQ(second.back(), (Written{engine::Time::time(), false, 2}));
}

}  // namespace
