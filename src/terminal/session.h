#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/queued_keyboard.h"
#include "platform/race_pacer.h"
#include "platform/services.h"
#include "platform/text_screen.h"
#include "records/result.h"
#include "terminal/stop_watch.h"

namespace hooves::terminal {

class session;

// What opening the terminal gave: a session, or why the game cannot run here.
using opening = result<std::unique_ptr<session>>;

// The game's 40x16 screen on a real terminal, through ncursesw: drawn centred, its code page
// mapped to Unicode and its attributes to the terminal's colours, the keys turned back into PC
// key codes. While the session is open the terminal is restored however the program ends.
class session final : public platform::queued_keyboard, public platform::pacer {
 public:
  // Refuses, without touching the terminal, when standard input or output is not a terminal
  // or the terminal cannot move its cursor. The race is paced by the given clock.
  static opening open(const platform::text_screen& screen,
                      platform::pace_clock& clock = steady_pace_clock());
  ~session() override;
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  // Throws away what was typed and not yet read, in curses and in the terminal.
  void discard_typed_ahead() override;
  // Shows the race step by step at a pace people can follow. While the terminal is too small
  // to show it, the race waits with its clock stopped.
  void pace(std::int16_t step) override;

  // Lets strokes be pushed from another thread too (push_from_afar): the wait for the
  // terminal's keys then also wakes for them.
  void let_others_push();
  // Lines shown to the right of the game's screen while the terminal is wide enough for them,
  // or else under it while it is tall enough; the game's screen itself stays as it is.
  void show_beside(std::vector<std::string> lines);

  // Shows the screen as the game left it, then restores the terminal.
  void finish();
  // Restores the terminal as it is. Nothing happens the second time.
  void close();

 private:
  // Shows the screen and its cursor, then waits for a key. Throws platform::input_closed when
  // the terminal has gone (end of input, a hang-up).
  void await_strokes() override;
  void wake() override;

  struct state;
  explicit session(std::unique_ptr<state> s);
  std::unique_ptr<state> state_;
};

}  // namespace hooves::terminal
