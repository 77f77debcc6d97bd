#include "saving/save_notices.h"

#include <string_view>
#include <system_error>

#include "platform/random.h"
#include "saving/save_files.h"
#include "saving/save_loader.h"

namespace hooves::saving {

namespace {

namespace fs = std::filesystem;

// One of the saves a command picks up: what it is called, and the command.
struct kept_save {
  std::string_view name;
  std::string_view waits;    // "a saved game is waiting in"
  std::string_view refused;  // "the saved game in"
  std::string_view command;
};

constexpr kept_save the_save{save_file_name, "a saved game is waiting in", "the saved game in",
                             "hooves --continue"};
constexpr kept_save the_previous{previous_save_name, "an earlier game is set aside in",
                                 "the earlier game set aside in", "hooves --continue-previous"};

// Anything at all under the name, a link or a FIFO too, or a name that cannot be looked at:
// the command would try it, and say why it cannot.
bool is_there(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

// What the command would do with the save: pick it up, or refuse it and why. Its random state
// is tried on a source of its own, so nothing of the game to come is touched.
std::string told(const fs::path& folder, const kept_save& save) {
  const fs::path file = folder / save.name;
  platform::seeded_random tried(0);
  const auto loaded = load_saved_file(file, tried);
  if (!loaded) {
    return "hooves: " + std::string(save.refused) + " " + file.string() +
           " cannot be continued: " + loaded.error() + "\n";
  }
  return "hooves: " + std::string(save.waits) + " " + file.string() +
         "\nhooves: " + std::string(save.command) + " picks it up\n";
}

std::string told_if_there(const fs::path& folder, const kept_save& save) {
  return is_there(folder / save.name) ? told(folder, save) : "";
}

}  // namespace

std::string waiting_save_notice(const fs::path& folder) {
  if (!is_there(folder / save_file_name)) return "";
  return told(folder, the_save) + "hooves: this new game sets it aside when it first saves\n";
}

std::string after_new_game_notice(const fs::path& folder, bool set_aside) {
  return set_aside ? told_if_there(folder, the_previous) : told(folder, the_save);
}

std::string no_save_notice(const fs::path& folder) {
  return "hooves: there is no saved game to continue in " + folder.string() + "\n" +
         told_if_there(folder, the_previous);
}

std::string no_previous_notice(const fs::path& folder) {
  return "hooves: there is no earlier game set aside in " + folder.string() + "\n" +
         told_if_there(folder, the_save);
}

}  // namespace hooves::saving
