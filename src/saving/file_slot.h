#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saving/save_slot.h"

namespace hooves::saving {

// The terminal's slot: saved-game.json in the save folder, replaced atomically, with
// saved-game.previous.json beside it. The slot holds the folder's lock for its whole life, so
// that one game at a time plays on the save; the lock goes with the process, however it ends,
// and the slot removes its file while still holding it when it ends cleanly. A lock counts only
// while its file is the one at its path: every save checks so first, and takes the lock again
// when the folder was removed or replaced, or saves nothing while another game holds it.
class file_slot final : public save_slot {
 public:
  struct opening;
  // Takes the folder's lock and removes the temporary files of saves that were cut short. A
  // folder whose lock another game holds gives no slot; one the game cannot write to gives a
  // slot whose trouble says why, and whose writes fail until the folder can be locked.
  static opening open(const std::filesystem::path& folder);

  file_slot(file_slot&& other) noexcept;
  file_slot& operator=(file_slot&&) = delete;
  ~file_slot() override;

  // A fault's error is only the reason, for the caller to name the file.
  slot_result<std::optional<std::string>> read() override;
  slot_result<done> write(std::string_view bytes) override;
  // Moves the save aside whole, by renaming it.
  slot_result<done> put_aside() override;
  // Removes the save only while the slot holds the folder's lock.
  void remove() override;

  // What kept the folder from being made or locked; none for a usable folder.
  const std::optional<slot_fault>& trouble() const { return trouble_; }
  // True when the path is, or would be, one of the files the slot keeps in its folder.
  bool holds(const std::filesystem::path& path) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  file_slot(std::filesystem::path folder, int lock, std::optional<slot_fault> trouble);
  // The folder's lock held, its file still the one at its path, or taken again; a fault when it
  // cannot be.
  slot_result<done> keep_lock();
  slot_result<done> move_aside();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path previous_;
  std::filesystem::path lock_file_;
  int lock_ = -1;
  std::optional<slot_fault> trouble_;
  // The save as this slot last had it under its lock: found when the lock was taken, or put
  // there by a save; none when there was none.
  std::optional<struct stat> known_;
};

struct file_slot::opening {
  std::optional<file_slot> slot;
  std::string refusal;  // why there is no slot
};

}  // namespace hooves::saving
