/*
 * Checks what glyph_for gives for code page bytes: its second argument picks the Unicode glyph
 * when true and a plain ASCII substitute when false. A table pins chosen bytes in both modes, and
 * two sweeps over all 256 codes bound what can come out in each.
 */
#include "terminal/glyphs.h"

#include <gtest/gtest.h>

namespace hooves::terminal {
namespace {

struct glyph_case {
  const char* name;
  std::uint8_t code;
  char32_t unicode;
  char32_t ascii;
};

TEST(Glyphs, CodePageBytesShowAsTheirGlyphs) {
  const glyph_case cases[] = {
      {"blank for NUL", 0, U' ', U' '},
      {"smiling face", 1, U'\u263A', U'o'},
      {"right-pointing triangle", 16, U'\u25BA', U'>'},
      {"up-pointing triangle", 30, U'\u25B2', U'^'},
      {"down-pointing triangle", 31, U'\u25BC', U'v'},
      {"letter", 'A', U'A', U'A'},
      {"top left corner", 218, U'\u250C', U'+'},
      {"bottom right corner", 217, U'\u2518', U'+'},
      {"horizontal bar", 196, U'\u2500', U'-'},
      {"vertical bar", 179, U'\u2502', U'|'},
      {"double horizontal bar", 205, U'\u2550', U'-'},
      {"full block", 219, U'\u2588', U'#'},
      {"e acute", 130, U'\u00E9', U'?'},
      {"house", 127, U'\u2302', U'?'},
  };
  for (const glyph_case& c : cases) {
    EXPECT_EQ(glyph_for(c.code, true), c.unicode) << c.name;
    EXPECT_EQ(glyph_for(c.code, false), c.ascii) << c.name;
  }
}

TEST(Glyphs, WithoutUnicodeEveryGlyphIsPrintableAscii) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    const char32_t shown = glyph_for(static_cast<std::uint8_t>(code), false);
    EXPECT_GE(shown, U' ') << code;
    EXPECT_LT(shown, U'\x7F') << code;
  }
}

TEST(Glyphs, WithUnicodeNoGlyphIsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    const char32_t shown = glyph_for(static_cast<std::uint8_t>(code), true);
    EXPECT_GE(shown, U' ') << code;
    // 0x7F is DEL and 0x80 to 0x9F are the C1 controls, which a terminal may obey instead of
    // showing.
    EXPECT_FALSE(shown >= 0x7F && shown < 0xA0) << code;
  }
}

}  // namespace
}  // namespace hooves::terminal
