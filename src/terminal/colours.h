#pragma once

#include <cstdint>
#include <vector>

namespace hooves::terminal {

// How much colour the terminal shows: the sixteen PC colours as they are, eight colours with
// bold standing in for the bright foregrounds, or none at all.
enum class colour_mode { none, eight, sixteen };

// Picks the mode from what the terminal reports; NO_COLOR set asks for none.
colour_mode choose_colour_mode(int colours, int colour_pairs, bool no_color);

// A curses colour pair: curses colour numbers, not PC ones.
struct colour_pair {
  short foreground = 0;
  short background = 0;
  friend bool operator==(const colour_pair&, const colour_pair&) = default;
};

// The pairs a mode uses; entry i is pair number i + 1.
std::vector<colour_pair> colour_pairs(colour_mode mode);

// The curses colour of a PC colour 0-15 (the PC puts blue first, curses red).
short curses_colour(int pc_colour);

// How one PC attribute byte is drawn.
struct cell_style {
  short pair = 0;  // 0: no colour
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const cell_style&, const cell_style&) = default;
};

cell_style style_for(std::uint8_t attribute, colour_mode mode);

}  // namespace hooves::terminal
