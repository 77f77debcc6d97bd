#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "betting/place_bet.h"
#include "game/game.h"
#include "game/windows.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "records/constant_tables.h"
#include "records/updates.h"
#include "saving/save_files.h"
#include "saving/saved_game_json.h"

namespace {

using namespace hooves;

long peak_resident_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Every player places a few random bets at a random unit.
void place_random_bets(game& g) {
  constexpr records::dollars units[] = {2, 10, 20, 100};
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
}

// A headless game on its own services.
struct soak_game {
  platform::text_screen screen;
  platform::enter_forever keys;
  platform::seeded_random random{20261222};
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  game g{{.screen = screen, .keys = keys, .random = random, .files = files, .pace = pace}};

  soak_game() {
    lay_out_screen(g);
    race::new_field(g);
  }
  void play(std::int64_t races) {
    for (std::int64_t race_number = 0; race_number < races; ++race_number) {
      place_random_bets(g);
      race::run_race(g);
      race::new_field(g);
    }
  }
};

// Plays the given number of races, each after every player placed a few random bets at a
// random unit: the store must not grow with the games played.
void BM_SoakRaces(benchmark::State& state) {
  const auto races = state.range(0);
  for (auto _ : state) {
    soak_game soak;
    soak.play(races);
    game& g = soak.g;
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

// One save of the largest store the soak reaches: after 10 000 races, with the next race's
// bets placed, as the game saves it after a bet. Written to a file replaced atomically, synced
// to the disk; the JSON alone as well.
void BM_SaveTheSoaksStore(benchmark::State& state) {
  const bool to_file = state.range(0) != 0;
  soak_game soak;
  soak.play(10000);
  place_random_bets(soak.g);
  tally kept;
  kept.races = 10000;
  std::string folder = (std::filesystem::temp_directory_path() / "hooves-bench-XXXXXX").string();
  folder = ::mkdtemp(folder.data());
  const std::filesystem::path file = std::filesystem::path(folder) / "saved-game.json";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string saved = saving::encode_saved_game(soak.g.records, {}, kept);
    bytes = saved.size();
    if (to_file && !saving::replace_file(file, saved)) state.SkipWithError("not saved");
  }
  std::filesystem::remove_all(folder);
  state.counters["save_bytes"] = static_cast<double>(bytes);
  state.SetLabel(to_file ? "JSON and atomic file" : "JSON only");
}
BENCHMARK(BM_SaveTheSoaksStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
