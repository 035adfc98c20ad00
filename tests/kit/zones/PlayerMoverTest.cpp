/*
 * Checks how the player mover turns a direction, a speed stat and the tiles underfoot into
 * velocity, and how the tile sensor finds those tiles. BuildOn makes a scene with optional tiles
 * and one player carrying both components, the mover reading the sensor. The tests then move the
 * sensor's transform and either step frames until the next sample or call TrackCurrentAndLastTile
 * to sample at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/zones/PlayerMover.hpp"
#include "kit/zones/PlayerTileSensor.hpp"
#include "kit/zones/TileBase.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using engine::Vector3;

// The sensor's mask must hold exactly this layer: 1 shifted left by 9 is the 512 checked below.
constexpr int kTileLayer = 9;

class PlayerMoverTest : public kit_test::KitFixture {
protected:
    // The box is one unit high and centred at -0.5, so its top lies at height 0. It reaches one
    // unit either way from z, which matches the tile length of 2.
    engine::BoxCollider& Tile(engine::Scene& s, const std::string& name, float z) {
        engine::BoxCollider& box = kit_test::Ground(s, name, {0, -0.5f, z}, {2, 1, 2});
        box.sceneObject().SetLayer(kTileLayer);
        box.sceneObject().AddComponent<TileBase>().length = 2.0f;
        return box;
    }
    void BuildOn(std::function<void(engine::Scene&)> tiles) {
        LoadKit([this, tiles = std::move(tiles)](engine::Scene& s) {
            // An empty function is allowed and gives a scene with no tiles.
            if (tiles) tiles(s);
            // Ground off the tile layer, which the sensor never sees.
            kit_test::Ground(s, "Plain", {0, -3, 0}, {100, 1, 100});
            engine::SceneObject& player = s.CreateObject("Player");
            sensor = &player.AddComponent<PlayerTileSensor>();
            mover = &player.AddComponent<PlayerMover>();
            mover->tileSensor = *sensor;
            mover->speedStat = &speed;
        });
    }

    Stat speed;
    PlayerTileSensor* sensor = nullptr;
    PlayerMover* mover = nullptr;
};

TEST_F(PlayerMoverTest, MovingMeansADirectionAboveTheEnginesZeroTolerance) {
    BuildOn(nullptr);
    EXPECT_FALSE(mover->IsPlayerMoving());
    // The limit applies to the squared length and lies near 1e-10. These two directions have
    // squared lengths of 9.9e-11 and 1.01e-10, just either side of it.
    const float justBelow = std::sqrt(9.9e-11f);
    const float justAbove = std::sqrt(1.01e-10f);
    mover->SetMoveDirForTest({justBelow, 0, 0});
    EXPECT_FALSE(mover->IsPlayerMoving());
    mover->SetMoveDirForTest({justAbove, 0, 0});
    EXPECT_TRUE(mover->IsPlayerMoving());
    // Standing still, the rotation stays; moving, it turns toward the direction.
    engine::Quaternion rotation = engine::Quaternion::Identity();
    mover->SetMoveDirForTest({});
    mover->UpdateRotation(rotation, 1.0f);
    EXPECT_EQ(rotation, engine::Quaternion::Identity());
}

TEST_F(PlayerMoverTest, VelocityOnlyOverAnIncomingTileAndRequestedForcesAreDropped) {
    speed.currentValue = 6.0f;
    BuildOn([this](engine::Scene& s) { Tile(s, "Under", 0); });
    mover->gravity = {0, -10, 0};
    mover->SetFriction(1.0f);
    mover->SetMoveDirForTest({0, 0, 1});
    ASSERT_TRUE(sensor->IsOnTile());
    ASSERT_TRUE(sensor->HasIncomingTile());
    Vector3 velocity{9, 9, 9};
    mover->RequestForce({1, 0, 0}, 50.0f);
    mover->UpdateVelocity(velocity, 0.5f);
    // The old velocity of 9 is discarded. Gravity gives -10 * 0.5 = -5 and forward motion gives 3
    // - 0.5 = 2.5; x stays 0 because the requested force is dropped.
    EXPECT_EQ(velocity, (Vector3{0, -5, 0.5f * 6.0f - 0.5f * 1.0f}));
    EXPECT_FALSE(mover->ForceRequested());

    sensor->transform().SetPosition({0, 0, 50});  // off every tile
    // Samples at once; otherwise the sensor would still report the old tile until its next
    // interval.
    sensor->TrackCurrentAndLastTile();
    velocity = {9, 9, 9};
    mover->UpdateVelocity(velocity, 0.5f);
    EXPECT_EQ(velocity, (Vector3{0, -5, 0}));
}

TEST_F(PlayerMoverTest, TheTileSensorSamplesEveryThreeTenthsUntilTheBonus) {
    engine::SceneObject* under = nullptr;
    BuildOn([&](engine::Scene& s) {
        under = &Tile(s, "Under", 0).sceneObject();
        Tile(s, "Far", 10);
    });
    EXPECT_EQ(sensor->LayerMask(), 512);
    EXPECT_EQ(sensor->ActiveTile(), under);
    EXPECT_TRUE(sensor->HasIncomingTile());
    // Moved over the far tile: seen at the next sample, 0.3 s after the first.
    sensor->transform().SetPosition({0, 0, 10});
    Steps(18);  // 0.28 s
    EXPECT_EQ(sensor->ActiveTile(), under);
    Steps(2);  // 0.31 s
    EXPECT_EQ(sensor->ActiveTile()->name(), "Far");
    EXPECT_EQ(sensor->LastTile(), under);
    // After the bonus the sampling stops. The 64 steps below make one second, several intervals
    // long, yet the far tile stays active although nothing is under the player.
    sensor->OnBonusReach();
    sensor->transform().SetPosition({0, 0, 50});
    Steps(64);
    EXPECT_EQ(sensor->ActiveTile()->name(), "Far");
}

TEST_F(PlayerMoverTest, NoIncomingTileWhenTheForwardRayMissesOrNothingIsUnderfoot) {
    // The tile covers z from 2.5 to 4.5, so 2.2 is just short of it and 2.6 is just inside its
    // near edge.
    BuildOn([this](engine::Scene& s) { Tile(s, "Ahead", 3.5f); });
    // Nothing underfoot; the forward ray (down and half forward) reaches the tile ahead.
    sensor->transform().SetPosition({0, 0, 2.2f});
    sensor->TrackCurrentAndLastTile();
    EXPECT_FALSE(sensor->IsOnTile());
    EXPECT_FALSE(sensor->HasIncomingTile());
    // On the tile's near edge facing away: under it, but the forward ray misses.
    sensor->transform().SetPositionAndRotation({0, 0, 2.6f}, engine::Quaternion::Euler(0, 180, 0));
    sensor->TrackCurrentAndLastTile();
    EXPECT_TRUE(sensor->IsOnTile());
    EXPECT_FALSE(sensor->HasIncomingTile());
}

}  // namespace
