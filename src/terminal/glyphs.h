#pragma once

#include <cstdint>

namespace hooves::terminal {

// What a terminal shows for a code page 437 byte: its Unicode glyph, or, where the locale has
// no Unicode, an ASCII look-alike (frames as +, - and |).
char32_t glyph_for(std::uint8_t code, bool unicode);

}  // namespace hooves::terminal
