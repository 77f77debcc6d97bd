#pragma once

#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace hooves::testing {

// A screen line as screen_lines gives it: the text padded with blanks to 40 columns.
inline std::string line(const std::string& text) {
  int columns = 0;
  for (unsigned char c : text)
    columns += (c & 0xC0) != 0x80;
  return text + std::string(static_cast<std::size_t>(40 - columns), ' ');
}

// The text of screen cells as bytes of the code page.
inline std::string cells_text(const platform::text_screen& s, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c)
    out += static_cast<char>(s.at(row, c).character);
  return out;
}

// A rectangle of the screen as lines of UTF-8, trailing blanks dropped, each ending in "\n".
inline std::string area_text(const platform::text_screen& s, int row, int column, int height,
                             int width) {
  std::string text;
  for (int r = row; r < row + height; ++r) {
    std::string one_line;
    for (int c = column; c < column + width; ++c) {
      platform::append_utf8(one_line, platform::cp437_to_unicode(s.at(r, c).character));
    }
    one_line.erase(one_line.find_last_not_of(' ') + 1);
    text += one_line + "\n";
  }
  return text;
}

// A row of the writable area of the title panel (first screen row 1) or of the track panel
// (first screen row 9), as bytes of the code page.
inline std::string panel_row(const platform::text_screen& s, int first_screen_row, int row) {
  return cells_text(s, first_screen_row + row, 11, 28);
}

}  // namespace hooves::testing
