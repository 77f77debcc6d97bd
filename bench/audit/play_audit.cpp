/*
 * Plays the audit on a pool of threads that draw batch numbers from one atomic counter. Each batch
 * fills its own tally without a lock; the lock is taken to hand the tally in and to merge what is
 * ready. The first exception from any thread is kept and thrown again to the caller after all
 * threads are joined.
 */
#include "audit/play_audit.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audit/played_race.h"

namespace hooves::audit {

// Games are handed out to the threads a few at a time; each batch is tallied on its own and
// the batches are merged in their order, so the figures never depend on the threads.
constexpr std::uint64_t games_per_batch = 4;

timed_tally play_audit(const options& chosen, unsigned threads) {
  const auto started = std::chrono::steady_clock::now();
  // Rounded up, so 45 races at 7 a game are 7 games. races_per_game must not be 0.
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
        // If batch 1 is done before batch 0 it waits in its slot, and the thread that brings batch
        // 0 merges both. Merging on arrival would let timing decide the order of the sums.
        while (next_to_merge < batches && waiting[next_to_merge]) {
          out.total.merge(*waiting[next_to_merge]);
          waiting[next_to_merge++].reset();
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(merging);
      if (!failure) failure = std::current_exception();
      // No further batch is handed out; the other threads finish the one they hold.
      next_batch = batches;
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too.
  for (unsigned i = 1; i < threads; ++i)
    pool.emplace_back(work);
  work();
  for (auto& thread : pool)
    thread.join();
  if (failure) std::rethrow_exception(failure);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return out;
}

}  // namespace hooves::audit
