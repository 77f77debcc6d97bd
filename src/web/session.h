#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "screen/services.h"
#include "screen/text_screen.h"
#include "web/browser_keys.h"

namespace hooves::web {

// The game's 40x16 screen on the page: the page is handed the cells that changed since it last
// drew, and forwards the browser's key events, which wait here as PC key codes until the game
// reads them. Waiting for a key or for the next step of a race hands control back to the
// browser (Asyncify), so the page keeps drawing and taking events meanwhile.
class session final : public screen::keyboard, public screen::pacer {
 public:
  explicit session(const screen::text_screen& screen);

  // Shows the screen and its cursor, then waits for a key.
  std::uint8_t read_key() override;
  // Forgets the key strokes that wait; the scan code of one read half-way stays.
  void discard_typed_ahead() override;
  // Shows the race step by step at a pace people can follow; while the page is hidden the
  // race waits, its clock stopped.
  void pace(std::int16_t step) override;

  // A key event from the page; false when the game has no code for it and it stays the
  // browser's.
  bool take_key(const browser_key& key);
  // Shows the screen as the game left it.
  void finish();

 private:
  void present(bool cursor_wanted);

  const screen::text_screen& screen_;
  std::deque<pc_stroke> strokes_;
  std::optional<std::uint8_t> pending_scan_code_;
  std::vector<screen::cell> shown_cells_;
  std::uint64_t shown_revision_ = 0;
  int shown_cursor_ = -2;
  std::uint64_t bells_rung_ = 0;
  std::chrono::steady_clock::time_point race_start_;
  std::chrono::steady_clock::time_point last_yield_;
};

}  // namespace hooves::web
