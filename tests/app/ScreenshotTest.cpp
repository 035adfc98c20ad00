/*
 * Runs the game and the kit sample through their hosts with a screenshot asked for, then reads the
 * picture back and compares single pixels with the scene. The afterFrame hook notes where things
 * stand and which colour they should have, overwriting the notes of earlier frames, so the last
 * ones are what the picture is held against. Colours are compared with a tolerance, not for
 * equality. One test instead checks that a picture that cannot be written makes the run fail.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "app/KitHost.hpp"
#include "app/window/FrameDrawer.hpp"
#include "battle/units/CombatUnit.hpp"
#include "board/GridCell.hpp"
#include "board/RayController.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/save/SaveStore.hpp"

namespace {

namespace fs = std::filesystem;

// Game seconds into a fresh run of level 1 with seed 1 at which the first wave is under way:
// the board lit, units walking their lanes.
constexpr float kFightSeconds = 12.0f;

struct Pixel {
    int r = 0, g = 0, b = 0;
    // Sum of the channel differences, from 0 for equal colours to 765 for black against white;
    // (10, 20, 30) and (20, 10, 30) are 20 apart.
    int DistanceTo(const Pixel& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

// Adding 0.5 before the cast rounds to the nearest step, so 0.5 becomes 128. Values outside 0 to 1
// are clamped and alpha is dropped.
Pixel FromColor(engine::Color c) {
    auto channel = [](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Where a thing of the shot frame stood, in the picture's pixels, and how it should look.
struct Spot {
    float x = 0, y = 0;
    Pixel color;
};

// Screen y grows upwards while picture rows count from the top, so y is flipped before scaling: on
// a screen 1920 high, y 1500 lies 420 below the top edge. Without a main camera there is no spot.
std::optional<Spot> SpotAt(engine::Vector3 world, engine::Color color) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return Spot{screen.x * kScreenshotScale,
                (static_cast<float>(engine::Screen::height()) - screen.y) * kScreenshotScale,
                FromColor(color)};
}

// A spot stays empty when nothing suitable is found, so the test can tell a missing thing from one
// drawn wrongly.
struct ShotFrame {
    std::optional<Spot> cell;
    std::optional<Spot> ray;
    std::optional<Spot> unit;
    Pixel background;
};

// What the frame holds: a board cell, a lit ray's middle, and a unit walking its lane with the
// colour its plain shape is drawn in.
ShotFrame Look(engine::Application& app) {
    ShotFrame frame;
    engine::Scene* scene = app.scenes().activeScene();
    const engine::Camera* camera = engine::Camera::main();
    if (!scene || !camera) return frame;
    frame.background = FromColor(camera->backgroundColor);
    std::vector<GridCell*> cells;
    scene->FindComponents(cells, false);
    for (GridCell* cell : cells)
        if (cell->spriteRenderer && cell->spriteRenderer->enabledInHierarchy()) {
            // Only the position matters here: the test asks that the pixel differ from the
            // background, not that it be white.
            frame.cell = SpotAt(cell->spriteRenderer->bounds().center, engine::Color::white());
            break;
        }
    std::vector<RayController*> rays;
    scene->FindComponents(rays, false);
    for (RayController* ray : rays) {
        const engine::LineRenderer* line = ray->Renderer();
        if (ray->IsUnused() || !line || !line->enabledInHierarchy() || line->positionCount() < 2)
            continue;
        const engine::Vector3 a = line->WorldPosition(0);
        const engine::Vector3 b = line->WorldPosition(1);
        // A ray shorter than half a unit is passed over; its middle would lie almost at its ends.
        if (engine::Vector3::Distance(a, b) < 0.5f) continue;
        // The middle of the first segment is probed, but against the colour at the start of the
        // gradient.
        frame.ray = SpotAt((a + b) * 0.5f, line->colorGradient().Evaluate(0.0f));
        break;
    }
    std::vector<CombatUnit*> units;
    scene->FindComponents(units, false);
    for (CombatUnit* unit : units) {
        auto* art = unit->sceneObject().GetComponentInChildren<engine::SpriteRenderer>();
        // A sprite that is partly see-through would mix with what is behind it, and its pixel
        // could not be foretold from its own colour.
        if (!art || !art->sprite || !art->enabledInHierarchy() || art->color.a < 1.0f) continue;
        engine::Color shade = FrameDrawer::ShadeOf(art->sprite->name);
        // The tint multiplies the shape's shade channel by channel: a shade of 0.8 under a tint of
        // 0.5 gives 0.4, which is 102 in the picture.
        shade = {shade.r * art->color.r, shade.g * art->color.g, shade.b * art->color.b, 1.0f};
        frame.unit = SpotAt(art->bounds().center, shade);
        break;
    }
    return frame;
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        folder = fs::temp_directory_path() / ("sparkward-shot-" + std::to_string(::getpid()));
        // The path depends only on the process, so tests run in one process share it, and each has
        // to start by emptying it.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ScreenshotTest() override {
        fs::remove_all(folder);
        // The default store outlives a single test, so it is reset for whatever runs next in this
        // process.
        engine::SaveStore::ResetDefault();
    }
    fs::path folder;
};

TEST_F(ScreenshotTest, TheFightShowsTheCellsALitRayAndAUnitWhereTheSceneHasThem) {
    Options options;
    options.levels = 1;
    options.saveDir = folder / "save";
    options.verbosity = Options::Verbosity::Quiet;
    options.screenshot = folder / "fight.png";
    options.screenshotAt = kFightSeconds;
    ShotFrame frame;
    HostSettings settings;
    // The hook writes to a local by reference, so frame has to be declared outside the run and
    // outlive it.
    settings.afterFrame = [&](engine::Application& app) { frame = Look(app); };
    std::ostringstream out, err;
    ASSERT_EQ(RunHost(options, out, err, settings), 0) << err.str();
    // The spots are dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(frame.cell && frame.ray && frame.unit) << "the fight is not under way";

    int width = 0, height = 0, channels = 0;
    // The last argument asks for 3 bytes a pixel whatever the file holds; channels receives the
    // file's own count and is not used for indexing.
    unsigned char* data = stbi_load(options.screenshot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, static_cast<int>(engine::Screen::width() * kScreenshotScale));
    EXPECT_EQ(height, static_cast<int>(engine::Screen::height() * kScreenshotScale));
    auto at = [&](float x, float y) {
        // Clamping keeps a spot outside the picture from reading past the buffer; it gets the
        // nearest edge pixel instead.
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y), 0, height - 1);
        // Rows follow each other from the top without gaps: in a picture 1080 wide, pixel (10, 2)
        // starts at byte (2 * 1080 + 10) * 3 = 6510.
        const unsigned char* p = data + (static_cast<std::size_t>(py) * width + px) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    // Samples every fourth pixel of every fourth row and packs the channels into one int, so the
    // set's size is the number of different colours met.
    std::set<int> colours;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            const Pixel p = at(static_cast<float>(x), static_cast<float>(y));
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << "a blank picture";

    EXPECT_GT(at(frame.cell->x, frame.cell->y).DistanceTo(frame.background), 60)
        << "no cell at " << frame.cell->x << ", " << frame.cell->y;
    EXPECT_LT(at(frame.ray->x, frame.ray->y).DistanceTo(frame.ray->color), 60)
        << "no lit ray at " << frame.ray->x << ", " << frame.ray->y;
    EXPECT_LT(at(frame.unit->x, frame.unit->y).DistanceTo(frame.unit->color), 30)
        << "no unit at " << frame.unit->x << ", " << frame.unit->y;
    stbi_image_free(data);
}

TEST_F(ScreenshotTest, AShotThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    Options options;
    options.levels = 1;
    options.saveDir = folder / "save";
    options.verbosity = Options::Verbosity::Quiet;
    // The folder "missing" is not created by the test, so there is nowhere to put the file.
    options.screenshot = folder / "missing" / "shot.png";
    options.screenshotAt = 0.0f;
    std::ostringstream out, err;
    EXPECT_EQ(RunHost(options, out, err), 1);
    EXPECT_NE(err.str().find("cannot write " + options.screenshot.string()), std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(options.screenshot));
}

// The kit's course is drawn as its boxes: the character in its own colour where the camera sees
// it, standing on ground drawn in the ground's.
TEST_F(ScreenshotTest, TheKitCourseShowsTheCharacterOnItsGround) {
    Options options;
    options.kitSample = true;
    options.saveDir = folder / "save";
    options.verbosity = Options::Verbosity::Quiet;
    options.screenshot = folder / "kit.png";
    options.screenshotAt = 3.0f;
    std::optional<Spot> character, ground;
    Pixel background;
    KitHostSettings settings;
    settings.afterFrame = [&](engine::Application& app) {
        engine::Scene* scene = app.scenes().activeScene();
        const engine::Camera* camera = engine::Camera::main();
        engine::SceneObject* player = scene ? scene->FindObject(kit_sample::Player) : nullptr;
        // An early return keeps what an earlier frame noted; both spots stay empty only if no
        // frame ever got as far as setting them.
        if (!player || !camera) return;
        background = FromColor(camera->backgroundColor);
        const auto* look = player->GetComponent<engine::MeshRenderer>();
        if (!look || !look->sharedMaterial) return;
        character = SpotAt(look->bounds().center, look->sharedMaterial->color());
        // Just in front of the character's feet.
        ground = SpotAt(player->transform().position() + engine::Vector3{0.0f, 0.0f, -1.5f},
                        engine::Color::black());
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunKitSample(options, out, err, settings), 0) << err.str();
    ASSERT_TRUE(character && ground) << "no character on the course";
    EXPECT_TRUE(fs::exists(options.screenshot));

    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(options.screenshot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    auto at = [&](const Spot& spot) {
        const int px = std::clamp(static_cast<int>(spot.x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(spot.y), 0, height - 1);
        const unsigned char* p = data + (static_cast<std::size_t>(py) * width + px) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    EXPECT_LT(at(*character).DistanceTo(character->color), 30)
        << "no character at " << character->x << ", " << character->y;
    EXPECT_GT(at(*ground).DistanceTo(background), 60)
        << "no ground at " << ground->x << ", " << ground->y;
    stbi_image_free(data);
}

}  // namespace
