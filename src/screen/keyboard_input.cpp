#include "screen/keyboard_input.h"

namespace hooves::screen {

namespace {
constexpr std::uint8_t extended_prefix = 0;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t first_printable = 32;
constexpr std::uint8_t delete_character = 127;
}  // namespace

std::uint8_t read_key(platform& io) {
  return io.keys.read_key();
}

std::uint8_t wait_for_key_stroke(platform& io) {
  const std::uint8_t first = read_key(io);
  if (first == extended_prefix) read_key(io);
  return first;
}

std::optional<std::string> read_line(platform& io) {
  text_screen& s = io.screen;
  const position start = s.area_cursor();
  // Stop one short of the last column: a character there would wrap the line away.
  const auto room = static_cast<std::size_t>(std::max(s.area_width() - start.column - 1, 0));
  std::string line;
  for (;;) {
    const std::uint8_t c = read_key(io);
    if (c == enter) return line;
    if (c == escape) return std::nullopt;
    if (c == extended_prefix) {
      read_key(io);  // the scan code of a key that does not edit
    } else if (c == backspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = start.column + static_cast<int>(line.size());
      s.set_cursor(start.row, column);
      s.write_char(' ');
      s.set_cursor(start.row, column);
    } else if (c >= first_printable && c != delete_character && line.size() < room) {
      line.push_back(static_cast<char>(c));
      s.write_char(c);
    }
  }
}

}  // namespace hooves::screen
