/*
 * Turns screen cells into the numbers the page draws from. painted() gives each cell its Unicode
 * glyph and, through arms_of(), its line arms; page_words() then packs each painted cell into two
 * 32-bit words, in the same order.
 */
#include "web/painted_cells.h"

#include <array>

#include "platform/cp437.h"

namespace hooves::web {

namespace {

constexpr std::uint8_t first_box_code = 179;
constexpr std::uint8_t last_box_code = 218;

// Up, down, left, right of code page 437's box-drawing glyphs from 179 (│) to 218 (┌): 0 no
// line, 1 single, 2 double.
constexpr std::array<const char*, last_box_code - first_box_code + 1> box_arms = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // │┤╡╢╖╕╣║╗╝
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // ╜╛┐└┴┬├─┼╞
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // ╟╚╔╩╦╠═╬╧╨
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // ╤╥╙╘╒╓╫╪┘┌
};

// Relies on the order of the enumerators in line: '0' is none, '1' single, '2' twin.
line line_of(char digit) {
  return static_cast<line>(digit - '0');
}

}  // namespace

line_arms arms_of(std::uint8_t code) {
  if (code < first_box_code || code > last_box_code) return {};
  const char* arms = box_arms[code - first_box_code];
  // Code 180 takes entry 1, "1110": single arms up, down and left, none to the right.
  return {line_of(arms[0]), line_of(arms[1]), line_of(arms[2]), line_of(arms[3])};
}

std::vector<painted_cell> painted(const std::vector<platform::placed_cell>& cells) {
  std::vector<painted_cell> shown;
  shown.reserve(cells.size());
  for (const platform::placed_cell& c : cells) {
    shown.push_back({c.index, platform::cp437_to_unicode(c.value.character), c.value.attribute,
                     arms_of(c.value.character)});
  }
  return shown;
}

std::vector<std::uint32_t> page_words(const std::vector<painted_cell>& cells) {
  std::vector<std::uint32_t> words;
  words.reserve(cells.size() * 2);
  for (const painted_cell& c : cells) {
    const auto arms = static_cast<std::uint32_t>(c.arms.up) |
                      static_cast<std::uint32_t>(c.arms.down) << 2 |
                      static_cast<std::uint32_t>(c.arms.left) << 4 |
                      static_cast<std::uint32_t>(c.arms.right) << 6;
    // The index has only the ten bits below the attribute, enough for 0 to 639 on a 40x16 screen.
    // Index 41, attribute 7 and arms "1110" (1 + 4 + 16 = 21) give 41 + 7 * 1024 + 21 * 262144 =
    // 5512233.
    words.push_back(static_cast<std::uint32_t>(c.index) |
                    static_cast<std::uint32_t>(c.attribute) << 10 | arms << 18);
    words.push_back(static_cast<std::uint32_t>(c.glyph));
  }
  return words;
}

}  // namespace hooves::web
