// One board decision of the autoplayer's planner: the level's two lanterns beside a 6 × 6 grid,
// the grid filled but for a few cells (spawners, towers, mints, wards, mirrors of every level,
// walls, a locked corner) and three offers in the dock. A decision weighs every offer on every
// free cell and every move of a movable piece, each with a full re-cast of the rays. It must stay
// well under a frame (1 ms). Heap allocations are counted inside the timed part.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/BoardPlanner.hpp"
#include "bench/support/AllocationCount.hpp"

namespace {

using namespace board_plan;

Piece Make(Kind kind, Cell at, std::uint8_t ports = 0) {
    Piece piece;
    piece.kind = kind;
    piece.at = at;
    piece.ports = ports;
    piece.movable = kind != Kind::Wall && at.x >= 0;
    return piece;
}

Board FullBoard() {
    Board board;
    board.Reset(6, 6);
    board.SetLanes({0, 0, 1, 1, 2, 2}, {1.0f, 2.5f, 2.5f});
    board.Block({5, 5});
    board.Add(Make(Kind::Source, {-1, 1}, Bit(Dir::PosX)));
    board.Add(Make(Kind::Source, {-1, 4}, Bit(Dir::PosX)));
    const std::uint8_t mirrorPorts[] = {
        Bit(Dir::NegX) | Bit(Dir::NegY), Bit(Dir::NegX) | Bit(Dir::NegY) | Bit(Dir::PosY),
        Bit(Dir::NegX) | Bit(Dir::NegY) | Bit(Dir::PosY) | Bit(Dir::PosX)};
    const Kind kinds[] = {Kind::Spawner, Kind::Tower, Kind::Mint, Kind::Ward, Kind::Spawner};
    int n = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // A few cells left free for the offers and the moves.
            if ((x + 3 * y) % 7 == 0) continue;
            const Cell at{x, y};
            if (y == 1 || y == 4) {
                if (x % 2 == 1)
                    board.Add(Make(Kind::Mirror, at, mirrorPorts[(x / 2) % 3]));
                else
                    board.Add(Make(kinds[n++ % 5], at));
                continue;
            }
            board.Add(Make((x + y) % 9 == 4 ? Kind::Wall : kinds[n++ % 5], at));
        }
    return board;
}

void BM_BoardDecision(benchmark::State& state) {
    Board board = FullBoard();
    Piece pair = Make(Kind::Ward, {});
    pair.squares = 2;
    pair.shape[1] = {1, 0};
    const std::vector<Offer> offers = {{Make(Kind::Spawner, {}), 10},
                                       {Make(Kind::Mirror, {}, Bit(Dir::NegX) | Bit(Dir::NegY)), 6},
                                       {pair, 12}};
    board.Best(offers, 100);  // warm the scratch
    std::uint64_t allocations = 0;
    int free = 0;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) free += board.At({x, y}) == -1 ? 1 : 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::Allocations();
        benchmark::DoNotOptimize(board.Best(offers, 100));
        allocations += bench_support::Allocations() - before;
    }
    state.counters["allocs_per_decision"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["pieces"] = static_cast<double>(board.pieces().size());
    state.counters["free_cells"] = free;
}
BENCHMARK(BM_BoardDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
