/*
 * Picks up a saved game by decoding its bytes, from memory or a file, and then restoring its
 * random state, and builds the keeper that plays on.
 */
#include "saving/save_loader.h"

#include <utility>

#include "saving/save_files.h"

namespace hooves::saving {

result<saved_game> load_saved_game(std::string_view bytes, platform::random_source& random) {
  auto loaded = decode_saved_game(bytes);
  if (!loaded) return loaded;
  // A save of a source that cannot be taken up again leaves the game's own source drawing.
  const std::string& state = loaded->decider.random_state;
  // Comes after decoding, so a save that fails to decode never touches the source.
  if (!state.empty() && !random.restore(state)) {
    return failure{"holds a random state the game cannot take up"};
  }
  return loaded;
}

result<saved_game> load_saved_file(const std::filesystem::path& file,
                                   platform::random_source& random) {
  const auto bytes = read_file(file, largest_save);
  if (!bytes) return failure{bytes.error()};
  auto loaded = load_saved_game(*bytes, random);
  // Decoding faults are bare predicates and need a subject; read_file's are whole clauses already.
  if (!loaded) return failure{"the file " + loaded.error()};
  return loaded;
}

game_keeper keeper_for(save_slot& slot, const std::optional<saved_game>& continued,
                       std::optional<results_log> log, std::optional<slot_fault> at_start) {
  game_keeper keeper(slot, continued.has_value(), std::move(log), std::move(at_start));
  // The keeper must hold the log before it can write the lines the save still owes it.
  if (continued) keeper.write_owed_log_lines(continued->log_lines);
  return keeper;
}

}  // namespace hooves::saving
