// The light network of a full board: 7 × 7 cells all filled (reflectors with four ports and
// power units in a pattern), three sources beside the grid. One re-cast is what follows any
// change of the board: every unit deactivated and reactivated, then every source casting, the
// reflectors passing the light on depth first. A fight frame steps the board with every unit in
// its battle phase and every ray pulsing; a second fight frame runs the game's power units as
// they fill and act. Heap allocations are counted inside the timed parts.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include "bench/support/AllocationCount.hpp"
#include "board/BlockerUnit.hpp"
#include "board/BuffUnitBase.hpp"
#include "board/LightSourceUnit.hpp"
#include "board/RayController.hpp"
#include "board/ReflectorUnit.hpp"
#include "board/UnitBase.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Times the light network and the fight frame of a filled board on three fixtures. Build and
// BuildFill lay the grid out in a scene through Piece and hand back plain pointers to the
// components they made. Recast then resets those units and lets the sources cast, which has to
// happen before OnBattleStart in the fight cases. Each benchmark owns its Application, runs
// untimed frames first so that set-up work stays out of the figures, and then reads the allocation
// counter just before and after the work it measures.
constexpr int kSize = 7;
constexpr int kUnitLayer = 8;
constexpr float kFrame = 1.0f / 120.0f;

// Boards keep the address of this template in LightRayPrefab, so it lives at namespace scope and
// outlasts each benchmark's scene.
const engine::ObjectTemplate kRay{"Ray", [](engine::SceneObject& root) {
                                      root.AddComponent<engine::LineRenderer>();
                                      root.AddComponent<RayController>();
                                  }};

// The port's forward axis carries the direction of the light. The up hint is the world's forward
// axis because the ports lie in the XY plane: with the usual up vector, the ports facing up and
// down would be parallel to their hint and their rotation would be ill defined.
engine::Ref<engine::Transform> Port(engine::SceneObject& root, engine::Vector3 direction) {
    engine::SceneObject& port = root.CreateChild("Port");
    port.transform().SetLocalRotation(
        engine::Quaternion::LookRotation(direction, engine::Vector3::forward()));
    return engine::Ref<engine::Transform>(port.transform());
}

// Makes one board piece with the unit on the root and the collider on a child. Cells are 1 apart
// and the collider is 0.9 wide and high, so neighbours leave a gap of 0.1 and do not touch.
template <class U>
U& Piece(engine::Scene& scene, float x, float y, UnitType type) {
    engine::SceneObject& root = scene.CreateObject("Piece");
    root.transform().SetPosition({x, y, 0.0f});
    engine::SceneObject& body = root.CreateChild("Body");
    // The layer set here and the mask given to the unit below must name the same layer, or the
    // unit's mask would not include the bodies of the other pieces.
    body.SetLayer(kUnitLayer);
    body.AddComponent<engine::BoxCollider>().size = {0.9f, 0.9f, 0.5f};
    U& unit = root.AddComponent<U>();
    unit.unitType = type;
    unit.unitLayerMask = engine::LayerMask::Of({kUnitLayer});
    return unit;
}

// Borrowed pointers into the scene, valid only while the Application that owns the scene lives.
// Sources are listed twice, in units as well as in sources, so they also take part in the reset
// and in OnBattleStart.
struct Board {
    std::vector<UnitBase*> units;
    std::vector<LightSourceUnit*> sources;
    int reflectors = 0;
};

// Fills the grid column by column and then adds the sources, so units ends up with 49 cells plus 3
// sources, 52 in all.
Board Build(engine::Scene& scene) {
    Board board;
    const engine::Vector3 ports[] = {engine::Vector3::right(), engine::Vector3::left(),
                                     engine::Vector3::up(), engine::Vector3::down()};
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            // The remainder is 0 exactly where x and y leave the same remainder by 3, which puts
            // the power units on diagonals: (0,0) and (1,1) are power units, (0,1) gives 2 and is
            // a reflector. On 7 × 7 cells that makes 17 power units and 32 reflectors.
            if ((x + 2 * y) % 3 != 0) {
                auto& reflector = Piece<ReflectorUnit>(scene, px, py, UnitType::reflector);
                reflector.LightRayPrefab = &kRay;
                for (const engine::Vector3& d : ports)
                    reflector.SourceOutputs.push_back(Port(reflector.sceneObject(), d));
                board.units.push_back(&reflector);
                ++board.reflectors;
            } else {
                board.units.push_back(&Piece<UnitBase>(scene, px, py, UnitType::unit));
            }
        }
    // Sources stand at x = -1, one cell left of the first column, each with a single port facing
    // right along its row.
    for (int row : {1, 3, 5}) {
        auto& source =
            Piece<LightSourceUnit>(scene, -1.0f, static_cast<float>(row), UnitType::source);
        source.LightRayPrefab = &kRay;
        source.SourceOutputs.push_back(Port(source.sceneObject(), engine::Vector3::right()));
        board.units.push_back(&source);
        board.sources.push_back(&source);
    }
    return board;
}

// Casting waits for a loop of its own, so that no source sends light into a board where some units
// are still to be reset. The Board is const, but the units behind its pointers do change.
void Recast(const Board& board) {
    for (UnitBase* unit : board.units) {
        unit->OnDeactivated();
        unit->OnActivated();
    }
    for (LightSourceUnit* source : board.sources) source->CastRays();
}

// Builds a vector and so allocates; the benchmarks call it only after their timed loops, where it
// cannot affect the counts.
int ShownRays(engine::Scene& scene) {
    std::vector<RayController*> rays;
    scene.FindComponents<RayController>(rays, false);
    return static_cast<int>(rays.size());
}

// Times Recast alone, repeated on one board whose rays already exist.
void BM_RecastFullBoard(benchmark::State& state) {
    engine::Application app;
    engine::Scene& scene = app.scenes().persistentScene();
    const Board board = Build(scene);
    app.StepFrames(2);
    // The first cast makes the pooled rays.
    Recast(board);
    app.StepFrames(2);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        Recast(board);
        // The difference is taken before the clock is paused, so the frame stepped below enters
        // neither the time nor the allocation count.
        allocations += bench_support::Allocations() - before;
        state.PauseTiming();
        app.Step(kFrame);
        state.ResumeTiming();
    }
    // An average over the iterations: a single allocation in 1000 recasts shows as 0.001, not as
    // 0.
    state.counters["allocs_per_recast"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["units"] = static_cast<double>(board.units.size());
    state.counters["reflectors"] = board.reflectors;
    state.counters["shown_rays"] = ShownRays(scene);
}

// Times whole frames in the battle phase. The board is cast once before OnBattleStart, and the
// timed loop itself asks for no further cast, so the warm-up of 60 frames, half a second at 1/120,
// leaves a steady state to measure.
void BM_FightFrameFullBoard(benchmark::State& state) {
    engine::Application app;
    engine::Scene& scene = app.scenes().persistentScene();
    const Board board = Build(scene);
    app.StepFrames(2);
    Recast(board);
    for (UnitBase* unit : board.units) unit->OnBattleStart();
    // Past the grow animations: only the pulses run.
    for (int i = 0; i < 60; ++i) app.Step(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        app.Step(kFrame);
        allocations += bench_support::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["shown_rays"] = ShownRays(scene);
}

// The same board with the game's power units in place of the plain ones: spawners, blockers and
// buff units by turns. Spawners and buff units fill and act every few frames (a spawner without
// unit data and a buff unit without a sound act without side effects); blockers wear without
// breaking. Every unit rewrites its fill icon each frame.
struct FillBoard {
    Board board;
    std::vector<engine::Image*> icons;
};

// Adds to Piece what a power unit needs to fill: an icon to draw on and a stat for its capacity.
// Each call appends exactly one icon, which is why the number of icons later serves as the number
// of power units.
template <class U>
U& FillPiece(engine::Scene& scene, float x, float y, Stat& capacity,
             std::vector<engine::Image*>& icons) {
    U& unit = Piece<U>(scene, x, y, UnitType::unit);
    // The template keyword is required because the type of unit depends on U; without it the
    // compiler would read the angle bracket as a comparison.
    engine::Image& icon =
        unit.sceneObject().CreateChild("Icon").template AddComponent<engine::Image>();
    unit.UnitIconImageFill = &icon;
    icons.push_back(&icon);
    if constexpr (std::is_same_v<U, BlockerUnit>)
        unit.blockerFillValueStat = &capacity;
    else
        unit.unitSpawnCooldownStat = &capacity;
    return unit;
}

// Same grid and sources as Build, but the power cells take turns between three unit types. The
// spawners and buff units share the quick stat, and the blockers use the endless one.
FillBoard BuildFill(engine::Scene& scene, Stat& quick, Stat& endless) {
    FillBoard fill;
    Board& board = fill.board;
    const engine::Vector3 ports[] = {engine::Vector3::right(), engine::Vector3::left(),
                                     engine::Vector3::up(), engine::Vector3::down()};
    int powered = 0;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            if ((x + 2 * y) % 3 != 0) {
                auto& reflector = Piece<ReflectorUnit>(scene, px, py, UnitType::reflector);
                reflector.LightRayPrefab = &kRay;
                for (const engine::Vector3& d : ports)
                    reflector.SourceOutputs.push_back(Port(reflector.sceneObject(), d));
                board.units.push_back(&reflector);
                ++board.reflectors;
                continue;
            }
            // Only power cells reach this line, so the turn advances per power unit and not per
            // cell: (0,0) becomes a spawner, (0,3) a blocker, (0,6) a buff unit and (1,1) a
            // spawner again. The 17 power cells give 6 spawners, 6 blockers and 5 buff units.
            switch (powered++ % 3) {
                case 0:
                    board.units.push_back(
                        &FillPiece<UnitSpawnerUnitBase>(scene, px, py, quick, fill.icons));
                    break;
                case 1:
                    board.units.push_back(
                        &FillPiece<BlockerUnit>(scene, px, py, endless, fill.icons));
                    break;
                default:
                    board.units.push_back(
                        &FillPiece<BuffUnitBase>(scene, px, py, quick, fill.icons));
                    break;
            }
        }
    for (int row : {1, 3, 5}) {
        auto& source =
            Piece<LightSourceUnit>(scene, -1.0f, static_cast<float>(row), UnitType::source);
        source.LightRayPrefab = &kRay;
        source.SourceOutputs.push_back(Port(source.sceneObject(), engine::Vector3::right()));
        board.units.push_back(&source);
        board.sources.push_back(&source);
    }
    return fill;
}

// Times the battle frame with power units that really charge. The two stats set the pace: a
// capacity of 0.05 is reached again and again, while one of 1.0e9 is far too large to be used up
// during a run.
void BM_FightFrameFillUnits(benchmark::State& state) {
    engine::Application app;
    engine::Scene& scene = app.scenes().persistentScene();
    Stat quick;
    quick.currentValue = 0.05f;
    Stat endless;
    endless.currentValue = 1.0e9f;
    const FillBoard fill = BuildFill(scene, quick, endless);
    app.StepFrames(2);
    Recast(fill.board);
    for (UnitBase* unit : fill.board.units) unit->OnBattleStart();
    for (int i = 0; i < 60; ++i) app.Step(kFrame);
    // Counts the power units whose fill rate is above zero once warmed up, each comparison adding
    // 0 or 1. Compared with power_units, it tells how many of them were charging when timing
    // began. The type checks run before the timed loop and cost it nothing.
    int filling = 0;
    for (UnitBase* unit : fill.board.units) {
        if (auto* spawner = dynamic_cast<UnitSpawnerUnitBase*>(unit))
            filling += spawner->CurrentFillRate() > 0.0f;
        else if (auto* blocker = dynamic_cast<BlockerUnit*>(unit))
            filling += blocker->CurrentFillRate() > 0.0f;
        else if (auto* buff = dynamic_cast<BuffUnitBase*>(unit))
            filling += buff->CurrentFillRate() > 0.0f;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        app.Step(kFrame);
        allocations += bench_support::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["power_units"] = static_cast<double>(fill.icons.size());
    state.counters["filling"] = filling;
}

}  // namespace

BENCHMARK(BM_RecastFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrameFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrameFillUnits)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
