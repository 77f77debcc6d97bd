// A stand-in for the game in the terminal tests: it shows the PC codes of every key stroke, a
// framed window, some of the code page's glyphs and a row of attribute samples, and runs a
// short paced race on "r" and one of a typical length on "l", saying how long it took. "b"
// rings the bell, "x" misuses the screen (a platform error), "q" quits.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "echo_races.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "platform/text_screen.h"
#include "terminal/session.h"

namespace {

// The samples shown on row 5 of the window, two cells each.
constexpr std::uint8_t samples[] = {0x07, 0x0F, 0x70, 0x1E, 0x4F, 0x8A, 0x08, 0x77};
constexpr std::uint8_t glyphs[] = {1, 16, 30, 31, 219, 176, 205, 130};

void draw(hooves::platform::text_screen& screen) {
  screen.open_window(1, 0x07, 0x0F, " Key Echo ", 0, 0, 16, 40);
  screen.write_field(0, 0, 20, "keys: none yet");
  for (std::size_t i = 0; i < std::size(glyphs); ++i) {
    screen.set_cursor(3, static_cast<int>(i));
    screen.write_char(glyphs[i]);
  }
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    const int column = static_cast<int>(2 * i);
    screen.write_field(5, column, 2, "Ab");
    screen.set_field_attribute(5, column, 2, samples[i]);
  }
  screen.write_field(7, 0, 20, "race: idle");
  screen.set_cursor(0, 0);
}

void race(hooves::platform::text_screen& screen, hooves::terminal::session& session,
          std::int16_t steps) {
  const auto start = std::chrono::steady_clock::now();
  for (std::int16_t step = 1; step <= steps; ++step) {
    screen.write_field(7, 0, 20, "race: step " + std::to_string(step));
    session.pace(step);
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  char done[32];
  std::snprintf(done, sizeof done, "race: done, %.2f s", taken.count());
  screen.write_field(7, 0, 20, done);
}

int echo(hooves::platform::text_screen& screen, hooves::terminal::session& session) {
  draw(screen);
  for (int count = 1;; ++count) {
    const std::uint8_t code = session.read_key();
    std::string codes = std::to_string(code);
    if (code == hooves::platform::pc_keys::extended_prefix)
      codes += " " + std::to_string(session.read_key());
    screen.write_field(0, 0, 38, "keys: #" + std::to_string(count) + " = " + codes + ".");
    if (code == 'q') break;
    if (code == 'b') screen.sound_beep();
    if (code == 'r') race(screen, session, hooves::terminal_testing::short_echo_race);
    if (code == 'l') race(screen, session, hooves::terminal_testing::typical_echo_race);
    if (code == 'x') screen.open_window(0, 0x07, 0x0F, "", 0, 0, 3, 3);
  }
  return 0;
}

}  // namespace

int main() {
  hooves::platform::text_screen screen;
  hooves::terminal::opening terminal = hooves::terminal::session::open(screen);
  if (!terminal) {
    std::cerr << "key echo: " << terminal.error() << '\n';
    return 1;
  }
  try {
    echo(screen, **terminal);
  } catch (const hooves::platform::input_closed&) {
    (*terminal)->close();
    return 0;
  } catch (const hooves::platform::platform_error& e) {
    (*terminal)->close();
    std::cerr << "key echo: " << e.what() << '\n';
    return 70;
  }
  (*terminal)->finish();
  return 0;
}
