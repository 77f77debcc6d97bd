/*
 * Stands between the game and the host's keyboard and pacer, and sends the screen to the sink as
 * they are used. Each wait for a key shows the screen, then opens and closes the wait at the
 * table. Keys meant for the table are handled here and the wait begins anew.
 */
#include "host/table_front.h"

#include "platform/pc_keys.h"

namespace hooves::host {

namespace {

// A race is shown to the pages this often at most: smooth enough, and light on the network.
constexpr auto race_frame_interval = std::chrono::milliseconds(50);

// The seat an Alt+digit frees at the host's keyboard, 1 to 5; 0 for any other key.
int seat_freed_by(std::uint8_t scan) {
  for (int n = 1; n <= seat_count; ++n) {
    if (scan == platform::pc_keys::alt_scan(static_cast<char32_t>(U'0' + n))) return n;
  }
  return 0;
}

}  // namespace

table_front::table_front(const platform::text_screen& screen, platform::queued_keyboard& keys,
                         platform::pacer& pace, frame_sink& sink, table& seats)
    : screen_(screen), keys_(keys), pace_(pace), sink_(sink), table_(seats) {}

void table_front::between_keys(std::function<void()> hook) {
  keys_.between_keys([this, hook = std::move(hook)] {
    // The hook goes first, so that the frame holds what it changed.
    hook();
    show(true);
  });
}

void table_front::show(bool cursor_wanted) {
  last_shown_ = std::chrono::steady_clock::now();
  sink_.show({screen_.cells(), platform::cursor_cell(screen_, cursor_wanted)});
}

std::uint8_t table_front::read_key() {
  if (scan_code_due_) {
    const std::uint8_t scan = *scan_code_due_;
    scan_code_due_.reset();
    return scan;
  }
  for (;;) {
    show(true);
    table_.game_waits(keys_);
    const std::uint8_t code = keys_.read_key();
    table_.game_took_key();
    if (code != platform::pc_keys::extended_prefix) return code;
    const std::uint8_t scan = keys_.read_key();
    if (scan == platform::pc_keys::alt_scan(U'l')) {
      table_.toggle_lock();
    } else if (const int seat = seat_freed_by(scan)) {
      table_.give_up(seat);
    } else {
      // An extended key takes two reads: the prefix goes out now and this code on the next call,
      // without a new wait.
      scan_code_due_ = scan;
      return code;
    }
  }
}

void table_front::discard_typed_ahead() {
  keys_.discard_typed_ahead();
}

void table_front::pace(std::int16_t step) {
  pace_.pace(step);
  // The first step is shown at once; later ones only when 50 ms have passed since any frame.
  if (step <= 1 || std::chrono::steady_clock::now() - last_shown_ >= race_frame_interval) {
    show(false);
  }
}

}  // namespace hooves::host
