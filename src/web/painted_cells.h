#pragma once

#include <cstdint>
#include <vector>

#include "platform/sent_frame.h"

namespace hooves::web {

// How heavy a line leaves the middle of a box-drawing cell towards one side.
enum class line : std::uint8_t { none, single, twin };

// The lines of a box-drawing glyph, so that the page can draw them edge to edge and
// neighbouring cells join whatever the font.
struct line_arms {
  line up = line::none;
  line down = line::none;
  line left = line::none;
  line right = line::none;
  friend bool operator==(const line_arms&, const line_arms&) = default;
};

// All none for a code that is no box-drawing glyph.
line_arms arms_of(std::uint8_t code);

// One cell as the page draws it: where it is, the Unicode glyph of its code, its PC attribute
// and its lines.
struct painted_cell {
  int index = 0;  // row * 40 + column
  char32_t glyph = U' ';
  std::uint8_t attribute = 7;
  line_arms arms;
  friend bool operator==(const painted_cell&, const painted_cell&) = default;
};

// The cells as the page draws them.
std::vector<painted_cell> painted(const std::vector<platform::placed_cell>& cells);

// Two words a cell for the page: the index, the attribute in bits 10-17 and the arms, two bits
// each (up, down, left, right), in bits 18-25; then the glyph.
std::vector<std::uint32_t> page_words(const std::vector<painted_cell>& cells);

}  // namespace hooves::web
