#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/result.h"

namespace hooves::saving {

// Why a save could not be kept, in the few words the status line has room for: too_large for a
// limit on the size of a file, taken for a save another game has come to play on.
enum class save_trouble {
  disk_full,
  too_large,
  no_permission,
  read_only,
  no_folder,
  blocked,
  taken,
  failed
};

// What went wrong with a slot: the trouble, and the whole story for the way out.
struct slot_fault {
  save_trouble trouble = save_trouble::failed;
  std::string error;
};

// A slot's value, or its fault.
template <class T>
using slot_result = result<T, slot_fault>;

// The one place a game is kept: the save, and beside it the earlier game's save that a new
// game put aside. A file in the terminal, the browser's storage in a page, memory in the fuzz
// harness; the rules of when each is used are the keeper's.
class save_slot {
 public:
  virtual ~save_slot() = default;
  // The save's bytes; none when there is no save, a fault when it cannot be read.
  virtual slot_result<std::optional<std::string>> read() = 0;
  // Replaces the save with the bytes, whole or not at all.
  virtual slot_result<done> write(std::string_view bytes) = 0;
  // Keeps the save, whole, as the earlier game's: copied or moved aside, never in part;
  // nothing to do when there is no save.
  virtual slot_result<done> put_aside() = 0;
  virtual void remove() = 0;
};

// A slot for a game with nowhere to be kept: every read and write fails with the reason.
class unusable_slot final : public save_slot {
 public:
  explicit unusable_slot(slot_fault why) : why_(std::move(why)) {}
  slot_result<std::optional<std::string>> read() override { return why_; }
  slot_result<done> write(std::string_view) override { return why_; }
  slot_result<done> put_aside() override { return why_; }
  void remove() override {}

 private:
  slot_fault why_;
};

}  // namespace hooves::saving
