// hooves-audit: seeded headless games of the real game, and what every kind of bet returns.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audit/options.h"
#include "audit/played_race.h"
#include "audit/report.h"
#include "audit/tally.h"

namespace {

using namespace hooves::audit;

// Games are handed out to the threads a few at a time; each batch is tallied on its own and
// the batches are merged in their order, so the figures never depend on the threads.
constexpr std::uint64_t games_per_batch = 4;

struct timed_tally {
  tally total;
  double seconds = 0;
};

timed_tally play_audit(const options& chosen, unsigned threads) {
  const auto started = std::chrono::steady_clock::now();
  const std::uint64_t games = (chosen.races + chosen.races_per_game - 1) / chosen.races_per_game;
  const std::uint64_t batches = (games + games_per_batch - 1) / games_per_batch;

  timed_tally out;
  std::vector<std::unique_ptr<tally>> waiting(batches);
  std::uint64_t next_to_merge = 0;
  std::mutex merging;
  std::atomic<std::uint64_t> next_batch{0};
  std::exception_ptr failure;

  const auto work = [&] {
    try {
      for (std::uint64_t batch; (batch = next_batch++) < batches;) {
        auto part = std::make_unique<tally>();
        for (std::uint64_t game = batch * games_per_batch;
             game < games && game < (batch + 1) * games_per_batch; ++game) {
          const std::uint64_t first_race = game * chosen.races_per_game;
          const std::uint64_t races = std::min(chosen.races_per_game, chosen.races - first_race);
          part->start_game();
          play_game(chosen.seed, game, races,
                    [&](const played_race& race) { part->add_race(race); });
          part->end_game();
        }
        const std::lock_guard<std::mutex> hold(merging);
        waiting[batch] = std::move(part);
        while (next_to_merge < batches && waiting[next_to_merge]) {
          out.total.merge(*waiting[next_to_merge]);
          waiting[next_to_merge++].reset();
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(merging);
      if (!failure) failure = std::current_exception();
      next_batch = batches;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i)
    pool.emplace_back(work);
  work();
  for (auto& thread : pool)
    thread.join();
  if (failure) std::rethrow_exception(failure);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.chosen) {
    std::cerr << "hooves-audit: " << parsed.error << "\n" << usage;
    return 2;
  }
  const options& chosen = *parsed.chosen;
  if (chosen.help) {
    std::cout << usage;
    return 0;
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = chosen.threads > 0 ? chosen.threads : cores;

  try {
    if (chosen.scaling) {
      const timed_tally alone = play_audit(chosen, 1);
      const timed_tally shared = play_audit(chosen, threads);
      const bool same = report_json(alone.total, chosen) == report_json(shared.total, chosen);
      const double speed_up = alone.seconds / shared.seconds;
      if (chosen.json) {
        nlohmann::ordered_json out = report_json(shared.total, chosen);
        out["scaling"] = {{"threads", threads},
                          {"seconds_on_one_thread", alone.seconds},
                          {"seconds_on_all_threads", shared.seconds},
                          {"speed_up", speed_up},
                          {"efficiency", speed_up / threads},
                          {"same_figures", same}};
        std::cout << out.dump(2) << "\n";
      } else {
        std::printf(
            "%s: %.2f s on 1 thread, %.2f s on %u threads: %.2f times as fast (%.0f%% of "
            "linear); the figures %s\n",
            command_of(chosen).c_str(), alone.seconds, shared.seconds, threads, speed_up,
            100 * speed_up / threads, same ? "are the same" : "DIFFER");
      }
      return same ? 0 : 1;
    }
    const timed_tally result = play_audit(chosen, threads);
    if (chosen.json) {
      std::cout << report_json(result.total, chosen).dump(2) << "\n";
    } else {
      std::cout << report_text(result.total, chosen) << std::flush;
    }
    std::fprintf(stderr, "hooves-audit: %llu races on %u threads in %.2f s\n",
                 static_cast<unsigned long long>(result.total.races), threads, result.seconds);
  } catch (const std::exception& e) {
    std::cerr << "hooves-audit: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
