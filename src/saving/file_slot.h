#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saving/save_slot.h"

namespace hooves::saving {

// The terminal's slot: saved-game.json in the save folder, replaced atomically, with
// saved-game.previous.json beside it. The slot holds the folder's lock for its whole life, so
// that one game at a time plays on the save; the lock goes with the process, however it ends.
class file_slot final : public save_slot {
 public:
  struct opening;
  // Takes the folder's lock and removes the temporary files of saves that were cut short. A
  // folder whose lock another game holds gives no slot; one the game cannot write to gives a
  // slot whose trouble says why, and whose writes fail.
  static opening open(const std::filesystem::path& folder);

  file_slot(file_slot&& other) noexcept;
  file_slot& operator=(file_slot&&) = delete;
  ~file_slot() override;

  // A fault's detail is only the reason, for the caller to name the file.
  std::optional<std::string> read(slot_fault& fault) override;
  slot_fault write(std::string_view bytes) override;
  slot_fault put_aside() override;
  void remove() override;

  // What kept the folder from being made or locked; none for a usable folder.
  const slot_fault& trouble() const { return trouble_; }
  // True when the path is, or would be, one of the files the slot keeps in its folder.
  bool holds(const std::filesystem::path& path) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  file_slot(std::filesystem::path folder, int lock, slot_fault trouble);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path previous_;
  int lock_ = -1;
  slot_fault trouble_;
};

struct file_slot::opening {
  std::optional<file_slot> slot;
  std::string refusal;  // why there is no slot
};

}  // namespace hooves::saving
