/*
 * Turns a text screen into plain values that can be compared or printed: its glyphs as UTF-8 lines
 * or as one string built from them, and the attributes of a row.
 */
#include "platform/headless.h"

#include "platform/cp437.h"

namespace hooves::platform {

std::vector<std::string> screen_lines(const text_screen& screen) {
  std::vector<std::string> lines;
  for (int row = 0; row < screen_rows; ++row) {
    std::string line;
    for (int column = 0; column < screen_columns; ++column) {
      // A line has screen_columns characters, blanks at the end included, but can have more bytes,
      // since a glyph outside ASCII takes several.
      append_utf8(line, cp437_to_unicode(screen.at(row, column).character));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string screen_text(const text_screen& screen) {
  std::string text;
  for (const std::string& line : screen_lines(screen)) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::uint8_t> row_attributes(const text_screen& screen, int row) {
  std::vector<std::uint8_t> attributes;
  for (int column = 0; column < screen_columns; ++column) {
    attributes.push_back(screen.at(row, column).attribute);
  }
  return attributes;
}

}  // namespace hooves::platform
