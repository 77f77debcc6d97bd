#pragma once

#include <cstdint>
#include <optional>

#include "platform/bell_counter.h"
#include "platform/queued_keyboard.h"
#include "platform/race_pacer.h"
#include "platform/sent_frame.h"
#include "platform/services.h"
#include "platform/text_screen.h"
#include "web/browser_keys.h"

namespace hooves::web {

// The game's 40x16 screen on the page: the page is handed the cells that changed since it last
// drew, and forwards the browser's key events, which wait as PC key codes until the game reads
// them. Waiting for a key or for the next step of a race hands control back to the browser
// (Asyncify), so the page keeps drawing and taking events meanwhile.
class session final : public platform::queued_keyboard, public platform::pacer {
 public:
  explicit session(const platform::text_screen& screen);

  // The page offers the keys that answer what the game waits for: Yes and No, or paging.
  void expect(platform::key_request what) override { expected_ = what; }
  // Shows the race step by step at a pace people can follow; while the page is hidden the
  // race waits, its clock stopped.
  void pace(std::int16_t step) override;

  // A key event from the page; false when the game has no code for it and it stays the
  // browser's.
  bool take_key(const browser_key& key);
  // Shows the screen as the game left it.
  void finish();

 private:
  // Shows the screen and its cursor, then waits for the page's next key event.
  void await_strokes() override;
  void present(bool cursor_wanted);
  void offer_keys(platform::key_request what);

  const platform::text_screen& screen_;
  platform::bell_counter bells_;
  platform::sent_frame sent_;
  platform::race_pacer race_;
  platform::key_request expected_ = platform::key_request::any;
  std::optional<platform::key_request> offered_;
};

}  // namespace hooves::web
