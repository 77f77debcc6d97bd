/*
 * Picks the character to draw for a code page 437 byte: a lookup in the platform's table when the
 * caller asks for Unicode, otherwise a switch of chosen ASCII characters followed by range checks.
 */
#include "terminal/glyphs.h"

#include "platform/cp437.h"

namespace hooves::terminal {

namespace {

constexpr std::uint8_t first_box_drawing = 179;
constexpr std::uint8_t last_box_drawing = 218;

char32_t ascii_look_alike(std::uint8_t code) {
  switch (code) {
    case 0:
      return U' ';
    case 1:
    case 2:
      return U'o';
    case 16:
    case 26:
      return U'>';
    case 17:
    case 27:
      return U'<';
    case 24:
    case 30:
      return U'^';
    case 25:
    case 31:
      return U'v';
    case 179:
    case 186:
      return U'|';
    case 196:
    case 205:
      return U'-';
    case 176:
    case 177:
    case 178:
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254:
      return U'#';
    default:
      break;
  }
  // The switch has already taken the straight lines, so 179 gives | while a corner such as 218
  // gives +.
  if (code >= first_box_drawing && code <= last_box_drawing) return U'+';
  if (code >= 32 && code < 127) return code;
  return U'?';
}

}  // namespace

char32_t glyph_for(std::uint8_t code, bool unicode) {
  return unicode ? platform::cp437_to_unicode(code) : ascii_look_alike(code);
}

}  // namespace hooves::terminal
