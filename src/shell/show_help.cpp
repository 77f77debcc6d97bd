#include "game/windows.h"
#include "screen/keyboard_input.h"
#include "screen/text_viewer.h"
#include "shell/main_menu.h"

namespace hooves::shell {

void show_help(game& g) {
  write_status(g, " Up/Down scrolls;  Esc returns to game ");
  open_popup(g, " Race Track Help File ");
  const auto text = g.io.files.read_text_file(help_file_name);
  if (text) {
    screen::view_text(g.io, *text);
    g.io.screen.close_window();
    return;
  }
  write_status(g, " QUIRTEL.HLP not found, press Enter ");
  g.io.screen.sound_beep();
  // Whatever was typed, and Enter or Esc alike, only dismiss the message.
  static_cast<void>(screen::read_line(g.io));
  g.io.screen.select_window(windows::popup);
  g.io.screen.close_window();
}

}  // namespace hooves::shell
