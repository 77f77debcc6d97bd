#include "host/turn_rules.h"

#include <algorithm>
#include <array>

#include "platform/pc_keys.h"

namespace hooves::host {

namespace scan = platform::pc_keys::scan;
using platform::key_stroke;

namespace {

// The main menu's items run Run Race, Player 1 to Player 5: Home and one Down per player.
std::vector<key_stroke> pick_in_main_menu(int downs) {
  std::vector<key_stroke> strokes{key_stroke::extended(scan::home)};
  for (int i = 0; i < downs; ++i)
    strokes.push_back(key_stroke::extended(scan::down));
  strokes.push_back(key_stroke::ordinary(platform::pc_keys::enter));
  return strokes;
}

gated refused(std::string why) {
  return {{}, std::move(why)};
}

}  // namespace

gated gate_key(const moment& at, const seating& seats, int seat, const key_stroke& key) {
  switch (at.now) {
    case phase::main_menu:
      return {pick_in_main_menu(seat), ""};
    case phase::turn:
      if (at.player == seat) return {{key}, ""};
      return refused(turn_line(at, seats));
    case phase::race:
      return {{key}, ""};
    case phase::elsewhere:
      break;
  }
  return refused("wait for the main menu");
}

gated gate_run(const moment& at, const seating& seats) {
  if (at.now != phase::main_menu) return refused("wait for the main menu");
  if (!seats.all_ready()) return refused("not everyone is ready");
  return {pick_in_main_menu(0), ""};
}

bool is_phone_key(const key_stroke& key) {
  constexpr std::array<std::uint8_t, 9> scans = {scan::up,      scan::down,      scan::left,
                                                 scan::right,   scan::home,      scan::end,
                                                 scan::page_up, scan::page_down, scan::f1};
  namespace pc = platform::pc_keys;
  if (key.length == 2) {
    return key.codes[0] == pc::extended_prefix &&
           std::find(scans.begin(), scans.end(), key.codes[1]) != scans.end();
  }
  if (key.length != 1) return false;
  const std::uint8_t c = key.codes[0];
  return c == pc::enter || c == pc::escape || c == pc::backspace ||
         (c >= pc::first_printable && c < pc::ctrl_backspace);
}

std::string turn_line(const moment& at, const seating& seats) {
  switch (at.now) {
    case phase::main_menu:
      return "Any key opens your betting turn";
    case phase::turn:
      return seats.label(at.player) + " is betting";
    case phase::race:
      return "The horses are running";
    case phase::elsewhere:
      break;
  }
  return "";
}

}  // namespace hooves::host
