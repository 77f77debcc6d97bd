#include "shell/show_help.h"

#include "game/windows.h"
#include "platform/keyboard_input.h"
#include "platform/text_viewer.h"

namespace hooves::shell {

namespace {

// What the status line says when the help text cannot be shown.
const char* refusal_message(platform::file_refusal why) {
  switch (why) {
    case platform::file_refusal::too_large:
      return " QUIRTEL.HLP too large, press Enter ";
    case platform::file_refusal::not_regular:
      return " QUIRTEL.HLP not a file, press Enter ";
    case platform::file_refusal::unreadable:
      return " QUIRTEL.HLP unreadable, press Enter ";
    case platform::file_refusal::missing:
      break;
  }
  return " QUIRTEL.HLP not found, press Enter ";
}

}  // namespace

void show_help(game& g) {
  write_status(g, " Up/Down scrolls;  Esc returns to game ");
  open_popup(g, " Race Track Help File ");
  const platform::text_file file = g.io.files.read_text_file(help_file_name);
  if (file) {
    platform::view_text(g.io, *file);
    g.io.screen.close_window();
    return;
  }
  write_status(g, refusal_message(file.why().refusal));
  g.io.screen.sound_beep();
  // Whatever was typed, and Enter or Esc alike, only dismiss the message.
  static_cast<void>(platform::read_line(g.io));
  g.io.screen.select_window(windows::popup);
  g.io.screen.close_window();
}

}  // namespace hooves::shell
