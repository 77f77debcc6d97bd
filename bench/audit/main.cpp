// hooves-audit: seeded headless games of the real game, and what every kind of bet returns.

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "audit/options.h"
#include "audit/play_audit.h"
#include "audit/report.h"

using namespace hooves::audit;

int main(int argc, char** argv) {
  const auto parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  // The exit status tells the outcomes apart: 2 for a refused command line, 1 for a failed run or
  // for figures that differ between thread counts, 0 otherwise.
  if (!parsed.chosen) {
    std::cerr << "hooves-audit: " << parsed.error << "\n" << usage;
    return 2;
  }
  const options& chosen = *parsed.chosen;
  // Help is looked at once the whole line has parsed, so an unknown option beside --help is still
  // an error.
  if (chosen.help) {
    std::cout << usage;
    return 0;
  }
  // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = chosen.threads > 0 ? chosen.threads : cores;

  try {
    if (chosen.scaling) {
      const timed_tally alone = play_audit(chosen, 1);
      const timed_tally shared = play_audit(chosen, threads);
      // The reports carry neither timings nor the thread count, so a difference between them is a
      // difference in the figures.
      const bool same = report_json(alone.total, chosen) == report_json(shared.total, chosen);
      // 8 s alone and 2.5 s on 4 threads give a speed-up of 3.2 and an efficiency of 0.8.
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
    // The timing goes to stderr, so that stdout holds the report alone and can be compared between
    // runs.
    std::fprintf(stderr, "hooves-audit: %llu races on %u threads in %.2f s\n",
                 static_cast<unsigned long long>(result.total.races), threads, result.seconds);
  } catch (const std::exception& e) {
    std::cerr << "hooves-audit: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
