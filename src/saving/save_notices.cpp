#include "saving/save_notices.h"

#include <system_error>

#include "saving/save_files.h"

namespace hooves::saving {

namespace {

namespace fs = std::filesystem;

bool is_there(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

std::string save_waits(const fs::path& folder) {
  return "hooves: a saved game is waiting in " + (folder / save_file_name).string() +
         "\nhooves: hooves --continue picks it up\n";
}

std::string previous_waits(const fs::path& folder) {
  return "hooves: an earlier game is set aside in " + (folder / previous_save_name).string() +
         "\nhooves: hooves --continue-previous picks it up\n";
}

}  // namespace

std::string waiting_save_notice(const fs::path& folder) {
  if (!is_there(folder / save_file_name)) return "";
  return save_waits(folder) + "hooves: this new game sets it aside when it first saves\n";
}

std::string after_new_game_notice(const fs::path& folder, bool set_aside) {
  if (!set_aside) return save_waits(folder);
  return is_there(folder / previous_save_name) ? previous_waits(folder) : "";
}

std::string no_save_notice(const fs::path& folder) {
  std::string said = "hooves: there is no saved game to continue in " + folder.string() + "\n";
  if (is_there(folder / previous_save_name)) said += previous_waits(folder);
  return said;
}

std::string no_previous_notice(const fs::path& folder) {
  std::string said = "hooves: there is no earlier game set aside in " + folder.string() + "\n";
  if (is_there(folder / save_file_name)) said += save_waits(folder);
  return said;
}

}  // namespace hooves::saving
