/*
 * Checks how light rays are drawn, cast from sources and passed on by reflectors. The drawing
 * tests spawn a single ray, call SetRay on it and read the result back from its LineRenderer. The
 * other tests place items on a 5 × 5 board, let the app run 0.2 s so that the refresh casts, then
 * read each unit's incoming rays and its pool of output rays. LoadBoard has to come first, since
 * it sets the right and down directions that sources and ports are built from. Incoming rays are
 * named after the item that cast them, output rays after the cell they end at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PipeUnit.hpp"
#include "tests/board/RayTestSupport.hpp"

namespace ray_test {
namespace {

// ---- The drawn ray --------------------------------------------------------------------------

class RayDrawing : public RayFixture {
protected:
    void SetUp() override {
        LoadBoard();
        engine::SceneObject* object = engine::Spawn(kRay);
        ray = object->GetComponent<RayController>();
        line = object->GetComponent<engine::LineRenderer>();
        // Red, blue and alpha all change along the gradient, so each colour read back from the
        // line tells which t was used.
        ray->powerGradient = engine::Gradient({{engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
                                               {engine::Color{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f}},
                                              {{1.0f, 0.0f}, {0.5f, 1.0f}});
    }
    float Fade(const char* property) const { return line->GetFloat(property); }

    RayController* ray = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(RayDrawing, PowerIsClampedAndSetsWidthAndGradientColour) {
    struct Case {
        float power, clamped, width, t;
    };
    // Power is held between 0.1 and 5. The width follows 0.05 + 0.1 × power, and t is (power -
    // 0.1) / 4.9. Power 1 thus gives width 0.15 and t = 0.9 / 4.9, about 0.18, while 7 is cut to 5
    // and gives 0.55 and t = 1.
    const Case cases[] = {{0.0f, 0.1f, 0.06f, 0.0f},
                          {0.05f, 0.1f, 0.06f, 0.0f},
                          {1.0f, 1.0f, 0.15f, 0.9f / 4.9f},
                          {5.0f, 5.0f, 0.55f, 1.0f},
                          {7.0f, 5.0f, 0.55f, 1.0f}};
    for (const Case& c : cases) {
        ray->SetRay({0, 0, 0}, {4, 0, 0}, c.power, false);
        EXPECT_FLOAT_EQ(ray->RayPower(), c.clamped) << c.power;
        EXPECT_FLOAT_EQ(line->startWidth, c.width) << c.power;
        EXPECT_FLOAT_EQ(line->endWidth, c.width) << c.power;
        const engine::Color expected = ray->powerGradient.Evaluate(c.t);
        EXPECT_NEAR(line->startColor().r, expected.r, 1e-5f) << c.power;
        EXPECT_NEAR(line->endColor().b, expected.b, 1e-5f) << c.power;
        EXPECT_NEAR(line->endColor().a, expected.a, 1e-5f) << c.power;
        // A ray in use has both fades at 1 whatever its power; only the idle flag, SetRay's last
        // argument, lowers them.
        EXPECT_FLOAT_EQ(Fade("_StrongTintFade"), 1.0f);
        EXPECT_FLOAT_EQ(Fade("_HologramFade"), 1.0f);
    }
}

TEST_F(RayDrawing, IdleRayIsTintedOrOverriddenAndFaded) {
    ray->unusedColorMultiplyer = {0.5f, 0.25f, 1.0f, 0.5f};
    // 0.1 is the lowest power, so the gradient is read at t = 0, where green and blue are zero and
    // those two factors of the tint leave no trace.
    ray->SetRay({0, 0, 0}, {4, 0, 0}, 0.1f, true);
    // Red at t = 0 with alpha 1, times the tint.
    EXPECT_EQ(line->startColor(), (engine::Color{0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(line->endColor(), (engine::Color{0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(Fade("_StrongTintFade"), 0.0f);
    EXPECT_FLOAT_EQ(Fade("_HologramFade"), 0.5f);
    EXPECT_TRUE(ray->IsUnused());

    // With overrideColor the tint replaces the gradient colour instead of multiplying it, so its
    // green and blue now show.
    ray->overrideColor = true;
    ray->SetRay({0, 0, 0}, {4, 0, 0}, 0.1f, true);
    EXPECT_EQ(line->startColor(), ray->unusedColorMultiplyer);

    // overrideColor is still set here, yet the plain gradient colour returns: the override counts
    // for idle rays only.
    ray->SetRay({0, 0, 0}, {4, 0, 0}, 0.1f, false);
    EXPECT_EQ(line->startColor(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Fade("_StrongTintFade"), 1.0f);
    EXPECT_FLOAT_EQ(Fade("_HologramFade"), 1.0f);
}

TEST_F(RayDrawing, GrowsFromItsStartAndPulsesItsWidth) {
    ray->SetRay({1, 2, 0}, {5, 2, 0}, 1.0f, false);
    EXPECT_EQ(line->GetPosition(0), (engine::Vector3{1, 2, 0}));
    // Before the first frame both ends lie on the start point; the far end moves only as the app
    // steps.
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{1, 2, 0}));
    // Both start values lie outside the range of the pulse, so the first frame replaces them.
    float minWidth = 10.0f, maxWidth = 0.0f;
    // Negative means not grown yet, which makes the loop keep only the first frame at which the
    // end point is reached.
    float grownAt = -1.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        app->Step(kStep);
        // The comparison is exact, so the grow has to finish on the end point itself and not
        // merely close to it.
        if (grownAt < 0.0f && line->GetPosition(1) == engine::Vector3{5, 2, 0})
            grownAt = static_cast<float>(frame) * kStep;
        EXPECT_FLOAT_EQ(line->startWidth, line->endWidth);
        minWidth = std::min(minWidth, line->startWidth);
        maxWidth = std::max(maxWidth, line->startWidth);
    }
    // The grow takes growDuration (0.2 s).
    EXPECT_NEAR(grownAt, 0.2f, 1e-4f);
    // The pulse swings the width of power 1 by a fifth either way, from 0.12 to 0.18. The 40
    // frames have to be long enough to pass both extremes.
    EXPECT_NEAR(minWidth, 0.8f * 0.15f, 1e-4f);
    EXPECT_NEAR(maxWidth, 1.2f * 0.15f, 1e-4f);

    // Hidden, it stops pulsing.
    ray->sceneObject().SetActive(false);
    // Read after the ray is hidden, so a pulse that went on running would show as a different
    // width 0.3 s later.
    const float width = line->startWidth;
    app->Advance(0.3f);
    EXPECT_FLOAT_EQ(line->startWidth, width);
}

TEST_F(RayDrawing, PipeRayDrawsAtOnceWithoutFadesOrPulse) {
    // Set before SetRay, which chooses between growing and drawing at once when it is called.
    ray->isPipe = true;
    // The ray is passed as idle, and still no property block is written: a pipe ray skips the
    // fades altogether.
    ray->SetRay({1, 2, 0}, {5, 2, 0}, 1.0f, true);
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{5, 2, 0}));
    EXPECT_FALSE(line->HasPropertyBlock());
    app->Advance(0.3f);
    // Exactly the base width for power 1; a running pulse would have moved it.
    EXPECT_FLOAT_EQ(line->startWidth, 0.15f);
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{5, 2, 0}));
}

// ---- Casting from a source ------------------------------------------------------------------

class Casting : public RayFixture {
protected:
    void SetUp() override { LoadBoard(); }
    // Lets the refresh that a placement starts cast its rays.
    void Cast() { app->Advance(0.2f); }
};

TEST_F(Casting, SourceRayEndsOnTheFirstUnitAndHandsItTheRay) {
    DraggableItem* source = Put(Source("Src", {right}), 0, 2);
    DraggableItem* near = Put(Target("Near"), 2, 2);
    DraggableItem* behind = Put(Target("Behind"), 4, 2);
    Cast();
    const auto& rays = UnitOf<LightSourceUnit>(source).outputRays;
    ASSERT_EQ(rays.size(), 1u);
    // The ray stops at the unit's edge, 0.45 from the centre of cell 2,2 and 0.55 from that of
    // cell 1,2, so the nearest cell is still the one that was hit.
    EXPECT_EQ(Ends(rays), (std::vector<std::string>{"2,2"}));
    EXPECT_FALSE(rays[0]->IsUnused());
    EXPECT_EQ(rays[0]->rayStart, source->transform().position());
    // The hit point on the near side of the unit's square (0.9 wide).
    EXPECT_NEAR(rays[0]->rayEnd.x, near->transform().position().x - 0.45f, 1e-4f);
    EXPECT_EQ(Incoming(UnitOf<UnitBase>(near)), (std::vector<std::string>{"Src 1"}));
    EXPECT_TRUE(UnitOf<UnitBase>(behind).incomingRays.empty());
}

TEST_F(Casting, RayThatMeetsNothingOrANonUnitShowsIdle) {
    DraggableItem* free = Put(Source("Free", {right}), 0, 1);
    DraggableItem* blocked = Put(Source("Blocked", {right}), 0, 3);
    // A wall on the item layer that is no board unit.
    engine::SceneObject& wall = scene()->CreateObject("Wall");
    wall.SetLayer(kItemLayer);
    // The offset brings the box to the depth of the placed items, in the path of the ray that
    // leaves the source.
    wall.transform().SetPosition(Cell(2, 3)->transform().position() +
                                 grid->PlacementOffsetVector());
    wall.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Cast();
    const RayController& farRay = *UnitOf<LightSourceUnit>(free).outputRays[0];
    EXPECT_TRUE(farRay.IsUnused());
    const engine::Vector3 start = free->transform().position();
    // With nothing in its way the ray is drawn 100 units long.
    EXPECT_EQ(farRay.rayEnd, start + right * 100.0f);
    const RayController& wallRay = *UnitOf<LightSourceUnit>(blocked).outputRays[0];
    EXPECT_TRUE(wallRay.IsUnused());
    // The wall stops the ray although it takes no power: the near face is 0.25 from the centre of
    // cell 2,3.
    EXPECT_EQ(CellNear(wallRay.rayEnd), "2,3");
}

TEST_F(Casting, PipeSourceReachesOnlyAdjacentUnitsAndHidesOtherwise) {
    DraggableItem* pipe = Put(Source("Pipe", {right, down}, 1.0f, true), 1, 1);
    DraggableItem* next = Put(Target("Next"), 2, 1);
    Put(Target("Far"), 1, 3);
    Cast();
    const auto& rays = UnitOf<LightSourceUnit>(pipe).outputRays;
    // The pool holds a ray for both outputs. The one pointing down finds cell 1,2 empty, so it is
    // kept but switched off.
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_TRUE(rays[0]->sceneObject().active());
    EXPECT_FALSE(rays[0]->IsUnused());
    EXPECT_FALSE(rays[1]->sceneObject().active());
    EXPECT_EQ(Incoming(UnitOf<UnitBase>(next)), (std::vector<std::string>{"Pipe 1"}));
}

TEST_F(Casting, PowerOfEveryRayReachingAUnitIsSummedOnce) {
    Put(Source("Left", {right}, 1.0f), 0, 2);
    Put(Source("Top", {down}, 1.5f), 2, 0);
    DraggableItem* target = Put(Target("Unit"), 2, 2);
    Cast();
    UnitBase& unit = UnitOf<UnitBase>(target);
    // An assertion rather than an expectation, because the first incoming ray is used just below.
    ASSERT_EQ(Incoming(unit), (std::vector<std::string>{"Left 1", "Top 1"}));
    // The same ray again (a reflector re-casting) is not counted twice.
    unit.AddIncomingRay(unit.incomingRays[0].Get());
    // 1 + 1.5 gives 2.5; a second entry for the ray from the left would make it 3.5.
    float sum = 0.0f;
    for (const auto& ray : unit.incomingRays) sum += ray->RayPower();
    EXPECT_EQ(unit.incomingRays.size(), 2u);
    EXPECT_FLOAT_EQ(sum, 2.5f);
}

TEST_F(Casting, SecondPortSetOfAReflectorTakesItsOwnRayAndReemitsThroughItsOwnPorts) {
    Put(Source("Left", {right}), 0, 2);
    Put(Source("Top", {down}), 2, 0);
    DraggableItem* cross = Put(Reflector("X", {-right, right}, {-down, down}), 2, 2);
    Put(Target("East"), 4, 2);
    Put(Target("South"), 2, 4);
    Cast();
    auto& unit = UnitOf<ReflectorUnit>(cross);
    EXPECT_EQ(Incoming(unit), (std::vector<std::string>{"Left 1"}));
    // Incoming reads the first port set only, so the ray from above has to be looked up in the
    // additional list.
    ASSERT_EQ(unit.incomingRaysAdditional.size(), 1u);
    EXPECT_EQ(CasterOf(unit.incomingRaysAdditional[0]), "Top 1");
    EXPECT_EQ(Ends(unit.outputRays), (std::vector<std::string>{"4,2"}));
    EXPECT_EQ(Ends(unit.outputRaysAdditional), (std::vector<std::string>{"2,4"}));

    // Deactivated, both sets are emptied and all their rays hidden.
    unit.OnDeactivated();
    EXPECT_TRUE(unit.incomingRays.empty());
    EXPECT_TRUE(unit.incomingRaysAdditional.empty());
    // Ends skips inactive rays, so an empty result means that they are hidden, not that the pool
    // was cleared.
    EXPECT_TRUE(Ends(unit.outputRays).empty());
    EXPECT_TRUE(Ends(unit.outputRaysAdditional).empty());
}

// ---- Reflectors -----------------------------------------------------------------------------

class Reflecting : public RayFixture {
protected:
    // The source shines along row 2 through cell 2,2, where a reflector can send the light on to a
    // target above, below or to the right. Tests that need other rows have to keep off these four
    // cells.
    void SetUp() override {
        LoadBoard();
        Put(Source("Src", {right}), 0, 2);
        Put(Target("Up"), 2, 0);
        Put(Target("Down"), 2, 4);
        Put(Target("Right"), 4, 2);
    }
};

// A T of ports (back towards the source, up and down the board) turned about the board's normal.
TEST_F(Reflecting, PortsFacingTheIncomingRayReemitThroughTheOthersAtEachRotation) {
    struct Case {
        float degrees;
        std::vector<std::string> accepted;
        std::vector<std::string> ends;
    };
    // Ends are listed in port order. At 90 degrees the left port points down to 2,4, the upper one
    // turns left and takes the ray, and the lower one points right to 4,2. At 180 degrees the
    // ports point right, down and up, so none faces the source and nothing is re-emitted.
    const Case cases[] = {
        {0.0f, {"Src 1"}, {"2,0", "2,4"}},
        {90.0f, {"Src 1"}, {"2,4", "4,2"}},
        {180.0f, {}, {}},
        {270.0f, {"Src 1"}, {"2,0", "4,2"}},
    };
    const BagItemData* reflector = Reflector("T", {-right, -down, down});
    for (const Case& c : cases) {
        DraggableItem* item = Put(reflector, 2, 2, {0.0f, 0.0f, c.degrees});
        app->Advance(0.2f);
        auto& unit = UnitOf<ReflectorUnit>(item);
        EXPECT_EQ(Incoming(unit), c.accepted) << c.degrees;
        EXPECT_EQ(Ends(unit.outputRays), c.ends) << c.degrees;
        // The next turn places a new item on the same cell, so this one is taken off and the board
        // refreshed first.
        item->UnplaceItem();
        engine::Destroy(&item->sceneObject());
        app->Advance(0.2f);
    }
}

TEST_F(Reflecting, RingOfReflectorsEndsBecauseEachPortSetTakesOneRay) {
    // A at (1,1) fed from the left; B (3,1), C (3,3), D (1,3) pass the light round to A again.
    Put(Source("Feed", {right}), 0, 1);
    DraggableItem* a = Put(Reflector("A", {-right, right, down}), 1, 1);
    DraggableItem* b = Put(Reflector("B", {-right, down}), 3, 1);
    DraggableItem* c = Put(Reflector("C", {-down, -right}), 3, 3);
    DraggableItem* d = Put(Reflector("D", {right, -down}), 1, 3);
    app->Advance(0.2f);
    // D's ray comes back to A from below and meets a port, but A already holds the feed's ray and
    // refuses it. That refusal ends the recursion.
    EXPECT_EQ(Incoming(UnitOf<ReflectorUnit>(a)), (std::vector<std::string>{"Feed 1"}));
    EXPECT_EQ(Incoming(UnitOf<ReflectorUnit>(b)), (std::vector<std::string>{"A 1"}));
    EXPECT_EQ(Incoming(UnitOf<ReflectorUnit>(c)), (std::vector<std::string>{"B 1"}));
    EXPECT_EQ(Incoming(UnitOf<ReflectorUnit>(d)), (std::vector<std::string>{"C 1"}));
    // Depth first: A's ray to B went round to D before A's own ray down reached D.
    EXPECT_EQ(Ends(UnitOf<ReflectorUnit>(a).outputRays), (std::vector<std::string>{"3,1", "1,3"}));
    EXPECT_EQ(Ends(UnitOf<ReflectorUnit>(d).outputRays), (std::vector<std::string>{"1,1"}));

    // The next refresh empties the port sets and the same ring forms again.
    Bus().Fire(InventorySignals::ItemUnplaced{nullptr});
    // Emptying happens while the signal is fired; the new cast comes only as the app advances, so
    // the cleared state can be seen in between.
    EXPECT_TRUE(UnitOf<ReflectorUnit>(a).incomingRays.empty());
    EXPECT_TRUE(Ends(UnitOf<ReflectorUnit>(d).outputRays).empty());
    app->Advance(0.2f);
    EXPECT_EQ(Incoming(UnitOf<ReflectorUnit>(d)), (std::vector<std::string>{"C 1"}));
    // Still one ray for each of the two re-emitting ports: a new cast takes the pooled rays again
    // instead of adding more.
    EXPECT_EQ(UnitOf<ReflectorUnit>(a).outputRays.size(), 2u);
}

TEST_F(Reflecting, ReflectedPowerIsSourcePowerOrTheProductWithTheMultiplyFlag) {
    struct Case {
        bool multiply;
        float sourcePower, reflectorPower, expected;
    };
    // Without the flag the reflector's own power is sent on, whatever comes in. With it the two
    // are multiplied and then held to the ray's range: 2 × 3 = 6 is cut to 5, and 0.1 × 0.5 = 0.05
    // is raised to 0.1.
    const Case cases[] = {{false, 2.0f, 1.0f, 1.0f},
                          {false, 2.0f, 1.5f, 1.5f},
                          {true, 2.0f, 1.5f, 3.0f},
                          {true, 2.0f, 3.0f, 5.0f},
                          {true, 0.1f, 0.5f, 0.1f}};
    for (const Case& c : cases) {
        // Set before the items are placed, so that the cast they start already runs under it.
        inventory->reflectorUnitPowerMultiply = c.multiply;
        DraggableItem* source = Put(Source("Strong", {right}, c.sourcePower), 0, 3);
        DraggableItem* reflector = Put(Reflector("R", {-right, right}, {}, c.reflectorPower), 2, 3);
        DraggableItem* target = Put(Target("T"), 4, 3);
        app->Advance(0.2f);
        const auto& rays = UnitOf<UnitBase>(target).incomingRays;
        ASSERT_EQ(rays.size(), 1u);
        EXPECT_FLOAT_EQ(rays[0]->RayPower(), c.expected) << c.multiply << " " << c.reflectorPower;
        for (DraggableItem* item : {source, reflector, target}) {
            item->UnplaceItem();
            engine::Destroy(&item->sceneObject());
        }
        app->Advance(0.2f);
    }
}

TEST_F(Reflecting, PortTestsNeedTheRayExactlyInFrontOfThePort) {
    // A zero vector has no direction; the angle is then 0 rather than not a number.
    EXPECT_FLOAT_EQ(ReflectorUnit::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(ReflectorUnit::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(ReflectorUnit::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    DraggableItem* item = Put(Reflector("P", {-right, down}), 2, 2);
    app->Advance(0.2f);
    auto& unit = UnitOf<ReflectorUnit>(item);
    ASSERT_EQ(unit.incomingRays.size(), 1u);
    const RayController* ray = unit.incomingRays[0].Get();
    EXPECT_TRUE(unit.EvaluateInputSource(ray, false));
    // The port facing the ray does not re-emit; the other one does.
    EXPECT_FALSE(unit.EvaluateReflectionSource(unit.SourceOutputs[0].Get(), false));
    EXPECT_TRUE(unit.EvaluateReflectionSource(unit.SourceOutputs[1].Get(), false));
    // Turned by a fifth of a degree, no port faces it any more.
    unit.SourceOutputs[0]->SetLocalRotation(
        engine::Quaternion::AngleAxis(0.2f, engine::Vector3::forward()) *
        unit.SourceOutputs[0]->localRotation());
    // The same ray passed above, so the tolerance of the port test is below 0.2 degrees. The other
    // port is a right angle off and cannot take it either.
    EXPECT_FALSE(unit.EvaluateInputSource(ray, false));
}

// ---- Looks and pipes ------------------------------------------------------------------------

TEST_F(Reflecting, ReflectorImagesFollowThePhaseAndKeepTheFrozenLook) {
    const BagItemData* data = Kind("Look", [this](engine::SceneObject& root) {
        auto& main = root.CreateChild("Main").AddComponent<engine::Image>();
        main.material = &inactive;
        // Only the outer image is handed to the unit; the nested one is there to show that images
        // below it change along.
        auto& inner = main.sceneObject().CreateChild("Inner").AddComponent<engine::Image>();
        inner.material = &inactive;
        auto& label = root.CreateChild("Level").AddComponent<engine::TextLabel>();
        auto& unit = root.AddComponent<ReflectorUnit>();
        unit.unitType = UnitType::reflector;
        unit.materialImage = &main;
        unit.activeMaterial = &active;
        unit.frozenMaterial = &frozen;
        unit.levelText = &label;
    });
    DraggableItem* item = Put(data, 3, 4);
    // The level text is read after one frame has run.
    app->Step(kStep);
    auto& unit = UnitOf<ReflectorUnit>(item);
    std::vector<engine::Image*> images;
    item->sceneObject().GetComponentsInChildren<engine::Image>(images);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(item->sceneObject().GetComponentInChildren<engine::TextLabel>()->text, "1");
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_EQ(images[0]->material, &active);
    EXPECT_EQ(images[1]->material, &active);
    Bus().Fire(CombatSignals::OpenInventory{});
    // The unit is given no material for this phase, so it has to return to the one the image had
    // at the start.
    EXPECT_EQ(images[1]->material, &inactive);
    unit.SetFrozenMaterial();
    EXPECT_EQ(images[0]->material, &frozen);
    EXPECT_EQ(images[1]->material, &frozen);
    // Both phase signals are sent again, as either could put another material over the frozen one.
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    Bus().Fire(CombatSignals::OpenInventory{});
    EXPECT_EQ(images[1]->material, &frozen);
}

TEST_F(Reflecting, PipePiecesShowTheirLookButPassNoPower) {
    const BagItemData* data = Kind("Pipe", [this](engine::SceneObject& root) {
        auto& main = root.CreateChild("Main").AddComponent<engine::Image>();
        auto& unit = root.AddComponent<PipeUnit>();
        unit.materialImage = &main;
        unit.activeMaterial = &active;
        // The output faces the neighbouring target directly, so the target's lack of rays is not a
        // matter of aim or distance.
        unit.SourceOutputs.push_back(Port(root, "Out", right));
    });
    DraggableItem* pipe = Put(data, 3, 4);
    DraggableItem* next = Put(Target("After"), 4, 4);
    app->Advance(0.2f);
    auto& unit = UnitOf<PipeUnit>(pipe);
    // Supplying power and adding a neighbour are both accepted, but afterwards neither the input
    // nor the output test lets anything through.
    unit.SupplyPower();
    unit.AddNeighbour(&next->sceneObject());
    EXPECT_FALSE(unit.EvaluateInputNeighbour(&next->sceneObject()));
    EXPECT_FALSE(unit.EvaluateOutputSource(unit.SourceOutputs[0].Get()));
    EXPECT_TRUE(UnitOf<UnitBase>(next).incomingRays.empty());
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_EQ(unit.materialImage->material, &active);
    EXPECT_TRUE(unit.IsBattleReady());
}

}  // namespace
}  // namespace ray_test
