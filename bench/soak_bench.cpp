#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "betting/place_bet.h"
#include "game/game.h"
#include "game/windows.h"
#include "race/field.h"
#include "race/race_run.h"
#include "records/constant_tables.h"
#include "records/updates.h"
#include "screen/headless.h"
#include "screen/pc_keys.h"
#include "screen/random.h"

namespace {

using namespace hooves;

// Every prompt of a headless race is answered with Enter.
class enter_forever final : public screen::keyboard {
 public:
  std::uint8_t read_key() override { return screen::pc_keys::enter; }
};

long peak_resident_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Plays the given number of races, each after every player placed a few random bets at a
// random unit: the store must not grow with the games played.
void BM_SoakRaces(benchmark::State& state) {
  const auto races = state.range(0);
  for (auto _ : state) {
    screen::text_screen screen;
    enter_forever keys;
    screen::seeded_random random(20261222);
    screen::memory_file_reader files;
    screen::counting_pacer pace;
    game g({screen, keys, random, files, pace});
    g.records.add_record_first(records::bookie{0});
    open_fixed_windows(g);
    race::new_field(g);
    constexpr records::dollars units[] = {2, 10, 20, 100};
    for (std::int64_t race_number = 0; race_number < races; ++race_number) {
      for (records::player_number player = 1; player <= records::player_count; ++player) {
        records::set_bet_unit(g.records, player, units[race::random_integer(g, 4) - 1]);
        for (int bet = 0; bet < 3; ++bet) {
          const auto post = race::random_integer(g, 5);
          switch (race::random_integer(g, 4)) {
            case 1:
              betting::place_bet(g, player, records::bet_kind::w(post));
              break;
            case 2:
              betting::place_bet(g, player, records::bet_kind::p(post));
              break;
            case 3:
              betting::place_bet(g, player, records::bet_kind::s(post));
              break;
            default:
              betting::place_bet(
                  g, player,
                  records::bet_kind::q(records::quinella_pair[race::random_integer(g, 10) - 1]));
          }
        }
      }
      race::run_race(g);
      race::new_field(g);
    }
    benchmark::DoNotOptimize(g.records.all<records::bookie>().front().amount);
    state.counters["records_held"] = static_cast<double>(
        g.records.all<records::horse_history>().size() + g.records.all<records::won_bet>().size() +
        g.records.all<records::winnings>().size() + g.records.all<records::bet>().size());
  }
  state.counters["races_per_second"] = benchmark::Counter(
      static_cast<double>(races * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_kb"] = static_cast<double>(peak_resident_kilobytes());
}
BENCHMARK(BM_SoakRaces)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
