/*
 * Runs the character mover's layered state machine in physics scenes and checks its state links,
 * steering, friction, slope and step probes, falling, damping and freedom from allocations. Some
 * tests hold input and advance the application with Steps, while others call the grounded state's
 * probes directly to look at a single evaluation. Both read the outcome from the machine's fields,
 * the body and the physics material. A test that loops over several scenes closes the application
 * and makes a new one after each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ScopedConnection.hpp"
#include "kit/character/CharacterMoveState.hpp"
#include "tests/kit/character/CharacterTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class CharacterMoverStateMachineTest : public kit_test::CharacterFixture {};

TEST_F(CharacterMoverStateMachineTest, StartsGroundedFlatIdleWithEveryStateRegisteredInOrder) {
    BuildOnFloor();
    EXPECT_EQ(machine->StateLog(), "Grounded -> GroundedFlat -> GroundedFlatIdle");
    const CharacterStateGenerator& generator = *machine->StateGenerator();
    // The loop leans on the enum's numbering: values 1 to 8 are the registered states, with the
    // roots at 1 and 2. A new state has to keep the roots first, or these bounds must change with
    // it.
    for (int value = 1; value <= 8; ++value) {
        const auto state = static_cast<CharacterState>(value);
        CharacterBaseState* object = generator.GetCharacterBaseState(state);
        ASSERT_NE(object, nullptr) << value;
        EXPECT_EQ(generator.GetStateEnumFromStateClass(object), state);
        EXPECT_EQ(object->IsRootState, value <= 2) << value;
    }
    EXPECT_EQ(generator.GetCharacterBaseState(CharacterState::Undefined), nullptr);
    // A state object made outside the generator is unknown to it, so the reverse lookup gives
    // Undefined.
    CharacterMoveState stranger(*machine, *machine->StateGenerator());
    EXPECT_EQ(generator.GetStateEnumFromStateClass(&stranger), CharacterState::Undefined);
    // The chain runs from the root down to the leaf, so the idle leaf is at index 2.
    const auto chain = generator.GetCharacterStateChain(machine->CurrentState());
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[2], generator.GetCharacterBaseState(CharacterState::GroundedFlatIdle));
}

TEST_F(CharacterMoverStateMachineTest, SubStateAndRootChangesFollowTheirRules) {
    BuildOnFloor();
    const CharacterStateGenerator& generator = *machine->StateGenerator();
    CharacterBaseState* grounded = generator.GetCharacterBaseState(CharacterState::Grounded);
    CharacterBaseState* flat = generator.GetCharacterBaseState(CharacterState::GroundedFlat);
    CharacterBaseState* idle = generator.GetCharacterBaseState(CharacterState::GroundedFlatIdle);
    CharacterBaseState* move = generator.GetCharacterBaseState(CharacterState::GroundedFlatMove);
    // Nothing, or the same sub-state again, changes nothing: the leaf set by hand stays.
    flat->CurrentSubState = move;
    // Neither call may enter flat again, because entering it would pick a leaf afresh and
    // overwrite the move leaf set above.
    grounded->SetSubState(nullptr);
    grounded->SetSubState(flat);
    EXPECT_EQ(flat->CurrentSubState, move);
    // A new sub-state is entered (and so picks its own leaf) and learns its parent.
    CharacterBaseState* uneven = generator.GetCharacterBaseState(CharacterState::GroundedUneven);
    // The parent is cleared first, so the check below can only pass if SetSubState writes the link
    // itself.
    uneven->CurrentSuperState = nullptr;
    grounded->SetSubState(uneven);
    EXPECT_EQ(uneven->CurrentSuperState, grounded);
    EXPECT_EQ(uneven->CurrentSubState,
              generator.GetCharacterBaseState(CharacterState::GroundedUnevenIdle));
    // A leaf without a parent switches nowhere.
    idle->CurrentSuperState = nullptr;
    // A leaf's switch goes through its parent. With that link gone the call has nobody to act on,
    // and Grounded keeps the sub-state it had.
    idle->SwitchState(move);
    EXPECT_EQ(grounded->CurrentSubState, uneven);
    // The same root keeps its chain; another one clears the old root's link.
    machine->SetCurrentState(grounded);
    EXPECT_EQ(grounded->CurrentSubState, uneven);
    machine->SetCurrentState(generator.GetCharacterBaseState(CharacterState::Fall));
    EXPECT_EQ(grounded->CurrentSubState, nullptr);
    EXPECT_EQ(machine->CurrentState(), generator.GetCharacterBaseState(CharacterState::Fall));
}

TEST_F(CharacterMoverStateMachineTest, InputAimsTheBodyAndAReleaseCancelsBeforeZeroing) {
    BuildOnFloor();
    input->Hold({1, 0});
    Steps(1);
    // Yaw is measured from +z toward +x, so input (1, 0) aims at 90 degrees.
    EXPECT_FLOAT_EQ(machine->TargetAngle, 90.0f);
    EXPECT_TRUE(machine->IsPlayerMoving());
    EXPECT_EQ(machine->StateLog(), "Grounded -> GroundedFlat -> GroundedFlatMove");
    // The body turns at once, the model smoothly toward it.
    EXPECT_NEAR(machine->transform().eulerAngles().y, 90.0f, 1e-3f);
    // After one step the model must lie strictly between the old yaw of 0 and the target of 90: it
    // has started to turn but has not snapped round.
    const float modelYaw = model->transform().eulerAngles().y;
    EXPECT_GT(modelYaw, 0.0f);
    EXPECT_LT(modelYaw, 90.0f);

    std::vector<std::string> heard;
    // The callback samples the flag at the moment it is called, so the recorded text shows whether
    // the cancel came before or after the movement was shut off. Listeners may rely on still
    // seeing the movement as active.
    const engine::ScopedConnection cancel = machine->OnMoveCancel.Connect([&] {
        heard.push_back(machine->IsMovementActive() ? "cancel while active" : "cancel after");
    });
    input->Release();
    EXPECT_EQ(heard, std::vector<std::string>{"cancel while active"});
    EXPECT_EQ(machine->AxisInput(), Vector2::zero());
    EXPECT_FALSE(machine->IsMovementActive());
    Steps(1);
    EXPECT_FLOAT_EQ(machine->TargetAngle, 90.0f);  // keeps facing where it last went
    EXPECT_EQ(machine->StateLog(), "Grounded -> GroundedFlat -> GroundedFlatIdle");

    // A held zero vector still counts as input and moves the target from 90 to 0, whereas a
    // release leaves the target alone.
    input->Hold({0, 0});  // held at the centre: world forward
    Steps(1);
    EXPECT_FLOAT_EQ(machine->TargetAngle, 0.0f);
}

TEST_F(CharacterMoverStateMachineTest, TheMoveAmountReachesTheAnimatorEveryFrame) {
    BuildOnFloor();
    playerAnimator->moveAnimationSpeed = 1.5f;
    // This vector has length sqrt(0.36 + 0.64) = 1, so the overall intensity is 1 while X and Y
    // carry the separate parts.
    input->Hold({0.6f, 0.8f});
    Steps(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensity"), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensityX"), 0.6f);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensityY"), 0.8f);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveSpeed"), 1.5f);
    input->Release();
    Steps(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensity"), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensityX"), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("moveIntensityY"), 0.0f);
    // The speed parameter comes from moveAnimationSpeed and not from the input, so it stays at 1.5
    // when the intensities drop to zero.
    EXPECT_FLOAT_EQ(animator->GetFloat("moveSpeed"), 1.5f);
}

TEST_F(CharacterMoverStateMachineTest, WalksOnLevelGroundAndComesToRestAfterTheRelease) {
    BuildOnFloor();
    input->Hold({1, 0});
    Steps(64);
    // A yaw of 90 turns forward (+z) into +x, the direction of the held input.
    EXPECT_EQ(machine->Forward, Quaternion::Euler(0, 90, 0) * Vector3::forward());
    EXPECT_FLOAT_EQ(machine->MoveMultiplier, 1.0f);
    // The lock flag may be set on level ground, as the slope table's row for 0 degrees sets it.
    // Only the two flags together would mean that the character is held to a slope.
    EXPECT_FALSE(machine->CurrentLockOnSlope && machine->IsTouchingSlope);
    // The body's own gravity is switched off in the fixture, so the machine has to supply the
    // pull: 40, straight down on level ground.
    EXPECT_EQ(machine->GravityToApply, Vector3::down() * 40.0f);
    // The capsule's grip on the floor holds it a little below the walking speed.
    EXPECT_GT(body->linearVelocity().x, 3.0f);
    // The speed stat is 4, and the extra 0.01 leaves room for solver noise without letting a real
    // overshoot pass.
    EXPECT_LT(body->linearVelocity().x, 4.01f);
    const float walked = machine->transform().position().x;
    EXPECT_GT(walked, 2.5f);
    EXPECT_LT(walked, 4.0f);
    EXPECT_NEAR(machine->transform().position().y, 0.0f, 0.02f);
    input->Release();
    Steps(64);
    EXPECT_LT(body->linearVelocity().Magnitude(), 0.05f);
    EXPECT_EQ(Root(), "Grounded");
}

TEST_F(CharacterMoverStateMachineTest, SetFrictionWritesSixTenthsAndTheCombineMode) {
    BuildOnFloor();
    EXPECT_FLOAT_EQ(material.dynamicFriction, 0.18f);  // 0.3 set when made
    machine->SetFriction(0.5f, false);
    // The value passed in is scaled by 0.6, so 0.5 is stored as 0.3, for static and dynamic
    // friction alike.
    EXPECT_FLOAT_EQ(material.dynamicFriction, 0.3f);
    EXPECT_FLOAT_EQ(material.staticFriction, 0.3f);
    EXPECT_EQ(material.frictionCombine, engine::CombineMode::Maximum);
    machine->SetFriction(0.0f, true);
    EXPECT_FLOAT_EQ(material.staticFriction, 0.0f);
    // With the minimum rule a friction of 0 wins over whatever the ground has, so the contact
    // really slides. The maximum rule would let the ground's friction take over again.
    EXPECT_EQ(material.frictionCombine, engine::CombineMode::Minimum);
}

// The ground's slope is judged by the angle the step before measured.
TEST_F(CharacterMoverStateMachineTest, TheSlopeTableGoesByThePreviousStepsAngle) {
    // One ramp angle with the values expected from the second look, the first one to know that
    // angle.
    struct Case {
        float degrees;
        float secondMultiplier;  // after the second look
        float secondFriction;
        bool secondLock;
    };
    // The expected multiplier is 1 plus the curve at angle / 90, times the row's factor. 30
    // degrees samples the curve at one third and scales by 0.06. 60 degrees samples it at two
    // thirds, scales by only 0.01, and also loses friction and lock.
    const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (const Case& c : {Case{30.0f, curve.Evaluate(30.0f / 90.0f) * 0.06f + 1.0f, 0.18f, true},
                          Case{60.0f, curve.Evaluate(60.0f / 90.0f) * 0.01f + 1.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // A ramp through the origin rising toward +x; the character faces forward (+z).
        const Quaternion tilt = Quaternion::Euler(0, 0, c.degrees);
        // A little off the surface, so the slope cast starts clear of the ramp.
        BuildCharacter({-0.3f, 0, 0}, [tilt](engine::Scene& s) {
            kit_test::Ground(s, "Ramp", tilt * Vector3{0, -0.5f, 0}, {40, 1, 40}, tilt);
        });
        // This field is both input and output of the probe. The first look chooses its row by the
        // 0 set here and then stores the ramp's angle; the second look chooses by that stored
        // angle. A single call would therefore never show the ramp's own row.
        machine->CurrentSurfaceAngle = 0.0f;  // as after level ground
        grounded().CheckSlopeAndDirections();
        EXPECT_TRUE(machine->IsTouchingSlope);
        EXPECT_NEAR(machine->CurrentSurfaceAngle, c.degrees, 0.01f);
        EXPECT_FLOAT_EQ(machine->MoveMultiplier, 1.0f);  // level before: the walkable row at 0°
        EXPECT_FLOAT_EQ(material.dynamicFriction, 0.18f);
        EXPECT_TRUE(machine->CurrentLockOnSlope);
        grounded().CheckSlopeAndDirections();
        EXPECT_NEAR(machine->MoveMultiplier, c.secondMultiplier, 1e-4f);
        EXPECT_FLOAT_EQ(material.dynamicFriction, c.secondFriction);
        EXPECT_EQ(machine->CurrentLockOnSlope, c.secondLock);
        // Gravity follows the surface only while locked.
        EXPECT_NEAR(Vector3::Dot(machine->LocalDown, tilt * Vector3::right()), 0.0f, 1e-5f);
        // Every case loads a scene of its own, so the old application is closed first. The new one
        // needs the frame step set again, or later cases would run at a different step from the
        // first.
        CloseApplication();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kit_test::kStep);
    }
}

TEST_F(CharacterMoverStateMachineTest, LevelGroundResetsTheSlopeAndAMissKeepsTheMultiplier) {
    BuildOnFloor();
    // The three fields start with values that level ground would not give, so passing means they
    // were written and not just left alone.
    machine->MoveMultiplier = 1.3f;
    machine->CurrentSurfaceAngle = 20.0f;
    machine->TargetAngle = 45.0f;
    grounded().CheckSlopeAndDirections();
    EXPECT_EQ(machine->GroundNormal, Vector3::up());
    EXPECT_EQ(machine->Forward, Quaternion::Euler(0, 45, 0) * Vector3::forward());
    EXPECT_FLOAT_EQ(machine->MoveMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(machine->CurrentSurfaceAngle, 0.0f);
    EXPECT_FALSE(machine->IsTouchingSlope);

    machine->MoveMultiplier = 1.3f;
    machine->CurrentSurfaceAngle = 20.0f;
    // Ten units up, the cast finds no ground. The normal goes to zero and down falls back to the
    // world's, but multiplier and angle keep their last values, so the next look still chooses its
    // row by the old 20 degrees.
    machine->transform().SetPosition({0, 10, 0});
    grounded().CheckSlopeAndDirections();
    EXPECT_EQ(machine->GroundNormal, Vector3::zero());
    EXPECT_FLOAT_EQ(machine->MoveMultiplier, 1.3f);
    EXPECT_FLOAT_EQ(machine->CurrentSurfaceAngle, 20.0f);
    EXPECT_EQ(machine->LocalDown, Vector3::down());
}

TEST_F(CharacterMoverStateMachineTest, AStepIsAVerticalFaceUnderAClearUpperRay) {
    struct Case {
        const char* what;
        Vector3 center;
        Vector3 size;
        float tiltDegrees;  // about x: the face's normal gains a y part
        bool step;
    };
    // A face tilted by asin(0.01), about 0.57 degrees, has a normal whose y part is 0.01 in size.
    // Even that little lean must keep it from counting as a step.
    const float tilt = std::asin(0.01f) * engine::kRad2Deg;
    // The low block ends at y 0.5 and the wall at 3, so only the wall stops the upper ray. The
    // side block covers x 0.35 to 0.75, which a ray straight ahead from x 0 would miss, so finding
    // it takes a probe aimed off to the side.
    for (const Case& c :
         {Case{"low block ahead", {0, 0.25f, 0.8f}, {2, 0.5f, 0.6f}, 0, true},
          Case{"wall ahead", {0, 1.5f, 0.8f}, {2, 3, 0.6f}, 0, false},
          Case{"block off to the side", {0.55f, 0.25f, 0.55f}, {0.4f, 0.5f, 0.4f}, 0, true},
          Case{"leaning face", {0, 0.25f, 0.8f}, {2, 0.5f, 0.6f}, tilt, false}}) {
        SCOPED_TRACE(c.what);
        BuildCharacter({0, 0, 0}, [&c](engine::Scene& s) {
            kit_test::Ground(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
            kit_test::Ground(s, "Block", c.center, c.size, Quaternion::Euler(c.tiltDegrees, 0, 0));
        });
        // The probe is aimed by this field, so it is set by hand to point along +z at the blocks.
        machine->GlobalForward = Vector3::forward();
        grounded().CheckStep();
        EXPECT_EQ(machine->IsTouchingStep, c.step);
        CloseApplication();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kit_test::kStep);
    }
}

TEST_F(CharacterMoverStateMachineTest, WalkingOffALedgeFallsAndLandsOnTheGroundBelow) {
    // The ledge spans x -9 to 1 with its top at y 0, and the ground below spans x 0 to 20 with its
    // top at -3. Walking toward +x leaves the ledge at x 1 and always has ground to land on.
    BuildCharacter({0, 0, 0}, [](engine::Scene& s) {
        kit_test::Ground(s, "Ledge", {-4, -0.5f, 0}, {10, 1, 10});
        kit_test::Ground(s, "Below", {10, -3.5f, 0}, {20, 1, 10});
    });
    std::vector<std::string> roots{Root()};
    input->Hold({1, 0});
    for (int i = 0; i < 64 * 4; ++i) {
        Steps(1);
        // Only changes of root are recorded, so the exact list of three below also rules out
        // flickering between Fall and Grounded at the edge or on landing.
        if (Root() != roots.back()) roots.push_back(Root());
        if (Root() == "Fall") {
            EXPECT_EQ(machine->GravityToApply, Vector3::down() * 40.0f);
        }
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Grounded", "Fall", "Grounded"}));
    EXPECT_NEAR(machine->transform().position().y, -3.0f, 0.05f);
    // Held all along: landing picks the moving leaf.
    EXPECT_EQ(machine->StateLog(), "Grounded -> GroundedFlat -> GroundedFlatMove");
}

TEST_F(CharacterMoverStateMachineTest, AWarmStepOfTheWalkingCharacterAllocatesNothing) {
    // Without the hooks a count of zero would prove nothing, so the test is skipped instead of
    // passing.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "no allocation hooks";
    BuildCharacter({0, 0, 0}, [](engine::Scene& s) {
        kit_test::Ground(s, "Floor", {0, -0.5f, 0}, {60, 1, 60});
        // The tilt of -20 degrees about x makes the ramp rise toward +z, the direction of the held
        // input.
        kit_test::Ground(s, "Ramp", {0, 0, 8}, {4, 1, 6}, Quaternion::Euler(-20, 0, 0));
    });
    input->Hold({0, 1});
    // A few times over the way, so the buffers have grown to it; then the same walk again.
    for (int walk = 0; walk < 3; ++walk) {
        // Each warm-up walk covers as many steps as the measured one and then goes back to the
        // origin at rest, so the measured walk meets the same contacts and state changes again.
        Steps(160);
        machine->transform().SetPosition({0, 0, 0});
        body->SetLinearVelocity({});
    }
    Steps(8);
    int onSlope = 0;
    // Created only after the short settling run, so the jump back to the origin is not part of the
    // count.
    test_support::AllocationCounter counter;
    // Onto the ramp and up it: the chain and its log change on the way.
    for (int i = 0; i < 160; ++i) {
        Steps(1);
        onSlope += machine->IsTouchingSlope;
    }
    EXPECT_EQ(counter.Stop(), 0);
    // Guards the zero above: the measured walk must have spent more than ten steps on the ramp, or
    // it would only have covered level ground.
    EXPECT_GT(onSlope, 10);
}

TEST_F(CharacterMoverStateMachineTest, AReleaseDampsTheWholeVelocityWhileGravityGoesOn) {
    BuildOnFloor();
    // No input is held, so the velocity given here can only be slowed. Gravity lowers the y part
    // as well, which is why the checks are bounds and not exact values.
    body->SetLinearVelocity({3, 2, 0});
    Steps(1);
    const Vector3 v = body->linearVelocity();
    EXPECT_LT(v.x, 3.0f);
    EXPECT_GT(v.x, 0.0f);
    EXPECT_LT(v.y, 2.0f);
    EXPECT_EQ(machine->GravityToApply, Vector3::down() * 40.0f);
}

}  // namespace
