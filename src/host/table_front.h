#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/table.h"
#include "platform/queued_keyboard.h"
#include "platform/sent_frame.h"
#include "platform/services.h"
#include "platform/text_screen.h"

namespace hooves::host {

// The screen as the phones and the shared screens are shown it.
struct frame {
  std::vector<platform::cell> cells;
  int cursor = platform::no_cursor;  // row * 40 + column
};

// Where frames go: the server hands on to every page what changed since it last did.
class frame_sink {
 public:
  virtual ~frame_sink() = default;
  virtual void show(frame shown) = 0;
};

// The game's keyboard and pacer at the table: the host's own keyboard and pacer, with the
// screen handed to the pages whenever the game waits or a race moves, and the table told when
// the game waits for a key. Alt+L at the host's keyboard locks the table to new players or opens
// it again, Alt+1 to Alt+5 free that seat, as if its phone had given it up; neither reaches the
// game.
class table_front final : public platform::keyboard, public platform::pacer {
 public:
  table_front(const platform::text_screen& screen, platform::queued_keyboard& keys,
              platform::pacer& pace, frame_sink& sink, table& seats);

  std::uint8_t read_key() override;
  void discard_typed_ahead() override;
  void pace(std::int16_t step) override;
  // Hands the pages the screen as it is now, the cursor hidden.
  void show_now() { show(false); }
  // Runs the hook whenever the key wait is woken by a move waiting, then shows the pages what
  // it changed.
  void between_keys(std::function<void()> hook);

 private:
  void show(bool cursor_wanted);

  const platform::text_screen& screen_;
  platform::queued_keyboard& keys_;
  platform::pacer& pace_;
  frame_sink& sink_;
  table& table_;
  // The scan code of an extended key read ahead, which the game reads next.
  std::optional<std::uint8_t> scan_code_due_;
  std::chrono::steady_clock::time_point last_shown_;
};

}  // namespace hooves::host
