#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "saving/save_slot.h"

namespace hooves::web_program {

// The page's slot: the save in the browser's storage for the page's address, with the earlier
// game's save beside it. The page's script makes only the storage calls; the rules of when
// each is used are the keeper's.
class browser_slot final : public saving::save_slot {
 public:
  // The save; none when there is none or no storage.
  saving::slot_result<std::optional<std::string>> read() override;
  saving::slot_result<done> write(std::string_view bytes) override;
  saving::slot_result<done> put_aside() override;
  void remove() override;
  // The earlier game's save, as read() gives the save.
  saving::slot_result<std::optional<std::string>> read_before();
  // What keeps the page from keeping anything, found before the game starts: none when the
  // browser lets it use its storage.
  std::optional<saving::slot_fault> trouble();
  // The earlier game's save and the save change places, so that the game before can be picked
  // up while the other stays within reach.
  saving::slot_result<done> bring_back();
};

}  // namespace hooves::web_program
