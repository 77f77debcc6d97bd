#include "platform/keyboard_input.h"

#include "platform/pc_keys.h"

namespace hooves::platform {

namespace pc = pc_keys;

std::uint8_t read_key(services& io) {
  return io.keys.read_key();
}

std::uint8_t wait_for_key_stroke(services& io) {
  const std::uint8_t first = read_key(io);
  if (first == pc::extended_prefix) read_key(io);
  return first;
}

std::optional<std::string> read_line(services& io) {
  text_screen& s = io.screen;
  const position start = s.area_cursor();
  // Stop one short of the last column: a character there would wrap the line away.
  const auto room = static_cast<std::size_t>(std::max(s.area_width() - start.column - 1, 0));
  std::string line;
  for (;;) {
    const std::uint8_t c = read_key(io);
    if (c == pc::enter) return line;
    if (c == pc::escape) return std::nullopt;
    if (c == pc::extended_prefix) {
      read_key(io);  // the scan code of a key that does not edit
    } else if (c == pc::backspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = start.column + static_cast<int>(line.size());
      s.set_cursor(start.row, column);
      s.write_char(' ');
      s.set_cursor(start.row, column);
    } else if (c >= pc::first_printable && c != pc::ctrl_backspace && line.size() < room) {
      line.push_back(static_cast<char>(c));
      s.write_char(c);
    }
  }
}

}  // namespace hooves::platform
