// The game in a web page: the page starts a game with hooves_play and forwards its key events
// through hooves_key.
#include <emscripten.h>

#include <cstdint>
#include <exception>

#include "game/game.h"
#include "screen/random.h"
#include "screen/text_screen.h"
#include "screen/web/browser_keys.h"
#include "screen/web/built_in_files.h"
#include "screen/web/help_text.h"
#include "screen/web/session.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"

namespace {

// What a game can end with, for the page.
constexpr int game_over = 0;
constexpr int stopped_by_fault = 70;

// The game being played, for the page's key events to reach.
hooves::web::session* playing = nullptr;

EM_JS(void, page_report_fault, (const char* what), { hoovesPage.reportFault(UTF8ToString(what)); });

// Bits of the modifier keys in hooves_key.
constexpr int shift_bit = 1;
constexpr int ctrl_bit = 2;
constexpr int alt_bit = 4;
constexpr int meta_bit = 8;

}  // namespace

extern "C" {

// One whole game, from the welcome screen until quitting is confirmed. The random numbers
// come from the 64-bit seed the page gives in two halves.
EMSCRIPTEN_KEEPALIVE int hooves_play(std::uint32_t seed_high, std::uint32_t seed_low) {
  hooves::screen::text_screen screen;
  hooves::web::session page(screen);
  hooves::screen::seeded_random random(std::uint64_t{seed_high} << 32 | seed_low);
  hooves::web::built_in_files files(hooves::shell::help_file_name, hooves::web::help_file_bytes());
  hooves::game g{{screen, page, random, files, page}};
  playing = &page;
  int status = game_over;
  try {
    hooves::shell::start_up(g);
    page.finish();
  } catch (const std::exception& fault) {
    page_report_fault(fault.what());
    status = stopped_by_fault;
  }
  playing = nullptr;
  return status;
}

// A key event from the page; 1 when the game takes it, so that the browser does not act on it.
EMSCRIPTEN_KEEPALIVE int hooves_key(const char* key, const char* code, int modifiers) {
  if (playing == nullptr) return 0;
  return playing->take_key({key, code, (modifiers & shift_bit) != 0, (modifiers & ctrl_bit) != 0,
                            (modifiers & alt_bit) != 0, (modifiers & meta_bit) != 0})
             ? 1
             : 0;
}

}  // extern "C"
