/*
 * Checks that focus reports update the current application's state and reach a component only
 * while it is enabled. Reports go in through a static call, the state is read back through
 * Current(), and the watcher keeps what it heard. Two applications live in turn, then one report
 * is made with none alive.
 */
#include "engine/core/ApplicationFocus.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace {

using engine::ApplicationFocus;

// A component that hears focus changes while it is enabled, as the game's components do.
struct FocusWatcher : engine::Component {
    std::vector<bool> heard;
    engine::ScopedConnection connection;
    void OnEnable() override {
        connection = ApplicationFocus::Current()->OnFocusChanged.Connect(
            [this](bool focus) { heard.push_back(focus); });
    }
    void OnDisable() override { connection.Reset(); }
};

TEST(ApplicationFocusTest, ReportsChangesOnlyToComponentsThatListen) {
    // Outside both scopes, so it still captures the error logged once the last application is
    // gone.
    engine::CapturingLogSink log;
    {
        engine::Application app;
        EXPECT_TRUE(ApplicationFocus::Current()->hasFocus());
        engine::SceneObject& object = app.scenes().persistentScene().CreateObject("Watcher");
        auto& watcher = object.AddComponent<FocusWatcher>();

        ApplicationFocus::Report(true);  // no change
        ApplicationFocus::Report(false);
        ApplicationFocus::Report(false);
        ApplicationFocus::Report(true);
        EXPECT_EQ(watcher.heard, (std::vector<bool>{false, true}));
        EXPECT_TRUE(ApplicationFocus::Current()->hasFocus());

        watcher.SetEnabled(false);
        // The state follows this report although nobody hears it, so heard stays at two entries.
        ApplicationFocus::Report(false);
        EXPECT_EQ(watcher.heard.size(), 2u);
        EXPECT_FALSE(ApplicationFocus::Current()->hasFocus());
    }
    {
        engine::Application next;
        // The previous application ended unfocused, and that does not carry over.
        EXPECT_TRUE(ApplicationFocus::Current()->hasFocus());
    }
    ApplicationFocus::Report(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ApplicationFocus: no application"));
}

}  // namespace
