#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/random.h"
#include "records/invariants.h"
#include "saving/player_names.h"
#include "saving/save_loader.h"
#include "saving/saved_game_json.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "hooves save fuzz: %s\n", what);
  std::abort();
}

// Any text given to --players is either refused with a reason or gives one to five names of
// one to eight characters the screen shows, which come back the same through UTF-8.
void check_names(std::string_view text) {
  const auto named = hooves::saving::parse_player_names(text);
  if (named.error().empty() != named.has_value()) broken("names without a verdict");
  if (!named) return;
  if (named->empty()) broken("names without a verdict");
  if (named->size() > 5) broken("more than five names");
  for (const std::string& name : *named) {
    if (name.empty() || name.size() > hooves::saving::longest_name) broken("a name's length");
    for (const char c : name) {
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 255)
        broken("a name the screen would take for controls");
    }
    const auto back = hooves::saving::screen_name(hooves::saving::utf8_name(name));
    if (!back || *back != name) broken("a name that does not come back");
  }
}

// Any bytes, picked up as every program picks up a save, either load into a game that keeps
// every rule and saves and loads the same, its random state taken up whole, or are refused with
// a reason, the random source left as it was.
void check_save(std::string_view bytes) {
  hooves::platform::seeded_random random(1);
  const std::string before = random.state();
  const auto loaded = hooves::saving::load_saved_game(bytes, random);
  if (!loaded) {
    if (loaded.error().empty()) broken("a refusal without a reason");
    if (random.state() != before) broken("a refused save changed the random source");
    return;
  }
  if (!hooves::records::broken_invariant(loaded->records).empty())
    broken("a loaded game breaks the store's rules");
  if (!loaded->decider.random_state.empty() && random.state().empty())
    broken("a random state taken up gives none");
  const std::string saved =
      hooves::saving::encode_saved_game(loaded->records, loaded->names, loaded->tally,
                                        loaded->decider, loaded->log_file, loaded->log_lines);
  hooves::platform::seeded_random random_again(1);
  const auto again = hooves::saving::load_saved_game(saved, random_again);
  if (!again || !(again->records == loaded->records) || again->names != loaded->names ||
      !(again->tally == loaded->tally) || !(again->decider == loaded->decider) ||
      again->log_file != loaded->log_file || !(again->log_lines == loaded->log_lines) ||
      random_again.state() != random.state())
    broken("a loaded game does not save and load the same");
}

// The same bytes with their checksum made right, so that changes reach the checks behind it.
void check_resigned_save(std::string_view bytes) {
  nlohmann::json file = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!file.is_object() || !file.contains("game")) return;
  file["checksum"] = hooves::saving::checksum_of_text(file["game"].dump());
  check_save(file.dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_names(bytes);
  check_save(bytes);
  check_resigned_save(bytes);
  return 0;
}
