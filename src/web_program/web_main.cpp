// The game in a web page: the page starts a game with hooves_play and forwards its key events
// through hooves_key; the game is kept in the browser's storage through the page's slot.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/random.h"
#include "platform/text_screen.h"
#include "saving/game_keeper.h"
#include "saving/save_loader.h"
#include "saving/saved_game_json.h"
#include "saving/standings.h"
#include "shell/play.h"
#include "shell/show_help.h"
#include "web/browser_keys.h"
#include "web/built_in_files.h"
#include "web/help_text.h"
#include "web/session.h"
#include "web_program/browser_slot.h"

namespace {

// What a game can end with, for the page.
constexpr int game_over = 0;
constexpr int save_unreadable = 1;
constexpr int stopped_by_fault = 70;

// The game the page asks for that is neither new nor the saved one.
constexpr int game_before = 2;

// The game being played, for the page's key events to reach.
hooves::web::session* playing = nullptr;

EM_JS(void, page_report_fault, (const char* what), { hoovesPage.reportFault(UTF8ToString(what)); });

EM_JS(void, page_show_standings, (const char* text),
      { hoovesPage.showStandings(UTF8ToString(text)); });

// A save of the page's as the game picks it up, or, as a whole clause, why it cannot be.
hooves::result<hooves::saving::saved_game> picked_up_from(
    const hooves::saving::slot_result<std::optional<std::string>>& saved,
    hooves::platform::random_source& random) {
  if (!saved) return hooves::failure{"it cannot be read: " + saved.error()};
  if (!*saved) return hooves::failure{"it is no longer there"};
  auto loaded = hooves::saving::load_saved_game(**saved, random);
  if (!loaded) return hooves::failure{"it " + loaded.error()};
  return loaded;
}

// Bits of the modifier keys in hooves_key.
constexpr int shift_bit = 1;
constexpr int ctrl_bit = 2;
constexpr int alt_bit = 4;
constexpr int meta_bit = 8;

}  // namespace

extern "C" {

// One whole game, from the welcome screen until quitting is confirmed: a new one, or, when
// `continued` is not 0, the one in the browser's storage picked up again (2: the game before,
// which changes places with the save). The random numbers of a new game come from the 64-bit
// seed the page gives in two halves; a continued game draws on from where its save left them.
EMSCRIPTEN_KEEPALIVE int hooves_play(std::uint32_t seed_high, std::uint32_t seed_low,
                                     int continued) {
  hooves::web_program::browser_slot slot;
  if (continued == game_before) {
    if (const auto back = slot.bring_back(); !back) {
      page_report_fault(("the game before cannot be picked up: " + back.error()).c_str());
      return save_unreadable;
    }
  }
  hooves::platform::seeded_random random(std::uint64_t{seed_high} << 32 | seed_low);
  std::optional<hooves::saving::saved_game> picked_up;
  if (continued != 0) {
    auto loaded = picked_up_from(slot.read(), random);
    if (!loaded) {
      page_report_fault(("the saved game cannot be continued: " + loaded.error()).c_str());
      return save_unreadable;
    }
    picked_up = std::move(*loaded);
  }

  hooves::platform::text_screen screen;
  hooves::web::session page(screen);
  hooves::web::built_in_files files(hooves::shell::help_file_name, hooves::web::help_file_bytes());
  hooves::game g{{.screen = screen, .keys = page, .random = random, .files = files, .pace = page}};
  hooves::saving::game_keeper keeper =
      hooves::saving::keeper_for(slot, picked_up, std::nullopt, slot.trouble());
  g.listener = &keeper;
  keeper.show_trouble(g);

  playing = &page;
  int status = game_over;
  try {
    hooves::shell::play(g, std::move(picked_up));
    keeper.forget();
    page.finish();
    // What the terminal prints when a game ends, the page shows.
    page_show_standings(hooves::saving::standings(g.records, g.player_names, g.tally,
                                                  hooves::saving::narrowest_standings)
                            .c_str());
  } catch (const std::exception& fault) {
    page_report_fault(fault.what());
    status = stopped_by_fault;
  }
  g.listener = nullptr;
  playing = nullptr;
  return status;
}

// What the page may say of its save (`which` 1) or of the game before (2): null when there is
// none, else in memory the page frees, empty when it would be picked up, or why it would not,
// as a whole clause.
EMSCRIPTEN_KEEPALIVE char* hooves_save_refusal(int which) {
  hooves::web_program::browser_slot slot;
  const auto saved = which == game_before ? slot.read_before() : slot.read();
  if (saved && !*saved) return nullptr;
  hooves::platform::seeded_random tried(0);
  const auto loaded = picked_up_from(saved, tried);
  const std::string& said = loaded ? std::string() : loaded.error();
  auto* text = static_cast<char*>(std::malloc(said.size() + 1));
  if (text != nullptr) std::memcpy(text, said.c_str(), said.size() + 1);
  return text;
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
