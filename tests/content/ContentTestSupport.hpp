#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "content/GameContent.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/save/SaveStore.hpp"

namespace content_test {

inline constexpr std::uint32_t kSeed = 40213u;

// A fresh game content and an application to run it in, with every log line captured. The
// application goes first at the end, so no scene object outlives the assets it refers to.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(kSeed);
        content = GameContent::Make();
        app = std::make_unique<engine::Application>();
    }
    ~ContentFixture() override {
        app.reset();
        content.reset();
        engine::SaveStore::ResetDefault();
    }

    engine::CapturingLogSink log;  // first, so it sees the end too
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::Application> app;
};

}  // namespace content_test
