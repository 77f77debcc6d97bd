/*
 * Decodes UTF-8 across calls: a lead byte sets how many continuation bytes must follow and the
 * least value that length may carry.
 */
#include "terminal/utf8_assembler.h"

namespace hooves::terminal {

std::optional<char32_t> utf8_assembler::push(std::uint8_t byte) {
  if (needed_ != 0) {
    if ((byte & 0xC0) == 0x80) {
      value_ = (value_ << 6) | (byte & 0x3F);
      if (--needed_ != 0) return std::nullopt;
      const bool surrogate = value_ >= 0xD800 && value_ <= 0xDFFF;
      // Drops overlong forms too: C0 80 gives 0, below the 0x80 of a two-byte sequence.
      if (value_ < least_ || value_ > 0x10FFFF || surrogate) return std::nullopt;
      return value_;
    }
    needed_ = 0;
  }
  if (byte < 0x80) return byte;
  if ((byte & 0xE0) == 0xC0) {
    value_ = byte & 0x1F, least_ = 0x80, needed_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    value_ = byte & 0x0F, least_ = 0x800, needed_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    value_ = byte & 0x07, least_ = 0x10000, needed_ = 3;
  }
  return std::nullopt;
}

}  // namespace hooves::terminal
