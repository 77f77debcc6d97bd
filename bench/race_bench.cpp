#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "game/game.h"
#include "game/windows.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "records/record_store.h"

// Every allocation of the program is counted, so that a race can show that its memory does not
// grow with its steps. The counters belong to this benchmark program alone.
namespace {
std::uint64_t allocations = 0;
std::uint64_t releases = 0;
}  // namespace

// Kept out of line: seen inlined, the compiler takes the free() below for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (p) ++releases;
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace {

using namespace hooves;

std::int64_t live_blocks() {
  return static_cast<std::int64_t>(allocations - releases);
}

std::size_t records_held(const records::record_store& store) {
  using namespace records;
  return store.all<bet>().size() + store.all<won_bet>().size() + store.all<winnings>().size() +
         store.all<bookie>().size() + store.all<max_bet>().size() +
         store.all<current_player>().size() + store.all<player_bet_unit>().size() +
         store.all<horse_id>().size() + store.all<horse_position>().size() +
         store.all<horse_result>().size() + store.all<horse_history>().size() +
         store.all<horse_odds>().size() + store.all<horse_old_new_speed>().size() +
         store.all<menu_choice>().size() + store.all<menu_window>().size() +
         store.all<menu_attr>().size();
}

// Watches the heap and the store after every step, without allocating itself.
class sampling_pacer final : public platform::pacer {
 public:
  void pace(std::int16_t) override {
    const std::int64_t blocks = live_blocks();
    const auto held = static_cast<std::int64_t>(records_held(*store));
    // Each record is one heap block; what the heap holds besides must stay put.
    const std::int64_t besides = blocks - held;
    if (steps == 0) {
      min_blocks = max_blocks = blocks;
      min_records = max_records = held;
      min_besides = max_besides = besides;
    }
    min_blocks = std::min(min_blocks, blocks);
    max_blocks = std::max(max_blocks, blocks);
    min_records = std::min(min_records, held);
    max_records = std::max(max_records, held);
    min_besides = std::min(min_besides, besides);
    max_besides = std::max(max_besides, besides);
    ++steps;
  }
  const records::record_store* store = nullptr;
  std::uint64_t steps = 0;
  std::int64_t min_blocks = 0, max_blocks = 0, min_records = 0, max_records = 0;
  std::int64_t min_besides = 0, max_besides = 0;
};

// A headless game with the fixed windows open, on a seeded random source.
template <class Pacer>
struct bench_game {
  explicit bench_game(std::uint64_t seed) : random(seed) {
    g.records.add_record_first(records::bookie{0});
    open_fixed_windows(g);
  }
  // The five stable horses 1 to 5, all at one published and race speed.
  void place_even_field(records::speed_value published, records::speed_value race_speed) {
    for (records::post_number k = 1; k <= records::field_size; ++k) {
      g.records.add_record(records::horse_id{k, k});
      g.records.add_record(records::horse_old_new_speed{k, published, race_speed});
    }
  }
  platform::text_screen screen;
  platform::enter_forever keys;
  platform::seeded_random random;
  platform::memory_file_reader files;
  Pacer pace;
  game g{{.screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};
};

using counting_game = bench_game<platform::counting_pacer>;

struct sampling_game : bench_game<sampling_pacer> {
  explicit sampling_game(std::uint64_t seed) : bench_game(seed) { pace.store = &g.records; }
};

// A whole race from the set-up to the payouts, each on a field freshly drawn in a new game.
void BM_WholeRace(benchmark::State& state) {
  std::optional<counting_game> bench;
  std::uint64_t seed = 1;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (bench) steps += bench->pace.steps;
    bench.emplace(seed++);
    race::new_field(bench->g);
    state.ResumeTiming();
    race::run_race(bench->g);
  }
  steps += bench->pace.steps;
  state.counters["steps_per_race"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["time_per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMicrosecond);

// One advance attempt of one horse, as the race makes it, at the fastest race speed. A horse
// about to reach the line is sent back to the start so that the steps can go on for ever.
void BM_RaceStep(benchmark::State& state) {
  counting_game bench(11);
  race::new_field(bench.g);
  for (records::post_number k = 1; k <= records::field_size; ++k)
    bench.g.records.add_record_first(records::horse_position{k, race::start_column});
  bench.g.io.screen.select_window(windows::track_panel);
  const auto step = [&bench] {
    const auto post = race::random_integer(bench.g, records::field_size);
    race::race_step(bench.g, post, race::fastest_race_speed);
    const auto at = bench.g.records.all<records::horse_position>().back();
    if (at.column == race::finish_column - 1) {
      bench.g.records.remove_record(at);
      bench.g.records.add_record(records::horse_position{at.post, race::start_column});
    }
  };
  // The first looks at a list set up room that it keeps for good.
  for (int i = 0; i < 1000; ++i)
    step();

  const std::int64_t blocks_before = live_blocks();
  const std::uint64_t allocations_before = allocations;
  for (auto _ : state)
    step();
  // Read before the counters are filled in, which allocates.
  const auto taken = static_cast<double>(allocations - allocations_before);
  const auto growth = static_cast<double>(live_blocks() - blocks_before);
  state.counters["allocations_per_step"] =
      benchmark::Counter(taken, benchmark::Counter::kAvgIterations);
  state.counters["live_blocks_growth"] = growth;
  state.counters["records_held"] = static_cast<double>(records_held(bench.g.records));
}
BENCHMARK(BM_RaceStep);

// The widest spread of live heap blocks and of records held between the steps of one race.
// A finished race holds up to six records more at its end than at its start: three results and
// up to three new history counts.
struct spread {
  std::uint64_t longest_race = 0;
  std::int64_t blocks = 0;
  std::int64_t records = 0;
  std::int64_t besides = 0;

  void add(const sampling_pacer& pace) {
    longest_race = std::max(longest_race, pace.steps);
    blocks = std::max(blocks, pace.max_blocks - pace.min_blocks);
    records = std::max(records, pace.max_records - pace.min_records);
    besides = std::max(besides, pace.max_besides - pace.min_besides);
  }
  void report(benchmark::State& state) const {
    state.counters["longest_race_steps"] = static_cast<double>(longest_race);
    state.counters["live_blocks_spread"] = static_cast<double>(blocks);
    state.counters["records_spread"] = static_cast<double>(records);
    state.counters["blocks_besides_records_spread"] = static_cast<double>(besides);
  }
};

// The heap and the store watched over every step of whole races.
void BM_RaceMemory(benchmark::State& state) {
  std::uint64_t seed = 1;
  spread widest;
  for (auto _ : state) {
    sampling_game bench(seed++);
    race::new_field(bench.g);
    race::run_race(bench.g);
    widest.add(bench.pace);
  }
  widest.report(state);
}
BENCHMARK(BM_RaceMemory)->Iterations(20)->Unit(benchmark::kMicrosecond);

// The longest race there is: horses too slow to finish, run until the step counter wraps and
// the race is cancelled after 32 767 steps.
void BM_CancelledRaceMemory(benchmark::State& state) {
  spread widest;
  for (auto _ : state) {
    sampling_game bench(3);
    bench.place_even_field(50, 1);
    race::run_race(bench.g);
    widest.add(bench.pace);
  }
  widest.report(state);
}
BENCHMARK(BM_CancelledRaceMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// Race lengths in steps over many seeded races, which the terminal's pacer is tuned from: on a
// field freshly drawn at the start of a game, and on the slowest field there can be.
void report_lengths(benchmark::State& state, std::vector<double> lengths) {
  std::sort(lengths.begin(), lengths.end());
  const auto at = [&lengths](double share) {
    return lengths[static_cast<std::size_t>(share * static_cast<double>(lengths.size() - 1))];
  };
  double total = 0;
  for (double length : lengths)
    total += length;
  state.counters["races"] = static_cast<double>(lengths.size());
  state.counters["mean_steps"] = total / static_cast<double>(lengths.size());
  state.counters["median_steps"] = at(0.5);
  state.counters["p90_steps"] = at(0.9);
  state.counters["p99_steps"] = at(0.99);
  state.counters["longest_steps"] = lengths.back();
  state.counters["shortest_steps"] = lengths.front();
}

template <bool slowest_field>
void BM_RaceLengths(benchmark::State& state) {
  const auto races = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    std::vector<double> lengths;
    lengths.reserve(races);
    for (std::uint64_t seed = 1; seed <= races; ++seed) {
      counting_game bench(seed);
      if constexpr (slowest_field) {
        bench.place_even_field(50, race::slowest_race_speed);
      } else {
        race::new_field(bench.g);
      }
      race::run_race(bench.g);
      lengths.push_back(static_cast<double>(bench.pace.steps));
    }
    report_lengths(state, std::move(lengths));
  }
}
BENCHMARK(BM_RaceLengths<false>)
    ->Name("BM_RaceLengths/drawn_field")
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceLengths<true>)
    ->Name("BM_RaceLengths/slowest_field")
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
