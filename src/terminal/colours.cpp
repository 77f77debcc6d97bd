#include "terminal/colours.h"

namespace hooves::terminal {

namespace {

// curses numbers colours black, red, green, yellow, blue, magenta, cyan, white.
constexpr short curses_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int bright = 8;
constexpr int light_grey = 7;
constexpr std::uint8_t blink_bit = 0x80;
constexpr int sixteen_colour_pairs = 16 * 8;
constexpr int eight_colour_pairs = 8 * 8;

int foreground_of(std::uint8_t attribute) {
  return attribute & 0x0F;
}

int background_of(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}

}  // namespace

colour_mode choose_colour_mode(int colours, int colour_pairs, bool no_color) {
  if (no_color) return colour_mode::none;
  // Pair 0 is the terminal's own colours, so the pairs we set up start at 1.
  if (colours >= 16 && colour_pairs > sixteen_colour_pairs) return colour_mode::sixteen;
  // Eight-colour terminals offer 64 pairs, one short of the 64 combinations: see style_for.
  if (colours >= 8 && colour_pairs >= eight_colour_pairs) return colour_mode::eight;
  return colour_mode::none;
}

short curses_colour(int pc_colour) {
  const int base = curses_order[pc_colour & 7];
  return static_cast<short>((pc_colour & bright) != 0 ? base + bright : base);
}

std::vector<colour_pair> colour_pairs(colour_mode mode) {
  std::vector<colour_pair> pairs;
  if (mode == colour_mode::sixteen) {
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        pairs.push_back({curses_colour(foreground), curses_colour(background)});
      }
    }
  } else if (mode == colour_mode::eight) {
    // Grey on grey, the last combination, is left out: nothing reads it.
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 8; ++foreground) {
        if (background == light_grey && foreground == light_grey) continue;
        pairs.push_back({curses_colour(foreground), curses_colour(background)});
      }
    }
  }
  return pairs;
}

cell_style style_for(std::uint8_t attribute, colour_mode mode) {
  const int foreground = foreground_of(attribute);
  const int background = background_of(attribute);
  cell_style style;
  style.blink = (attribute & blink_bit) != 0;
  switch (mode) {
    case colour_mode::sixteen:
      style.pair = static_cast<short>(1 + background * 16 + foreground);
      break;
    case colour_mode::eight: {
      int base = foreground & 7;
      // Grey (or white) text on grey has no pair of its own; black keeps it readable.
      if (background == light_grey && base == light_grey) base = 0;
      style.pair = static_cast<short>(1 + background * 8 + base);
      style.bold = (foreground & bright) != 0;
      break;
    }
    case colour_mode::none:
      // A highlight bar is a light background; reverse video keeps it in sight.
      style.reverse = background != 0;
      style.bold = (foreground & bright) != 0;
      break;
  }
  return style;
}

}  // namespace hooves::terminal
