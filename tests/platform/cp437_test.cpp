/*
 * Checks the code page 437 tables in both directions, then the UTF-8 decoding and encoding built
 * around them. Text that decodes but has no glyph becomes a question mark, while malformed UTF-8
 * fails as a whole.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace hooves::platform {
namespace {

TEST(Cp437, GlyphsTheGameUses) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {0, U' '},        {1, U'\u263A'},   {16, U'\u25BA'},  {30, U'\u25B2'},   {31, U'\u25BC'},
      {'A', U'A'},      {127, U'\u2302'}, {179, U'\u2502'}, {191, U'\u2510'},  {192, U'\u2514'},
      {196, U'\u2500'}, {217, U'\u2518'}, {218, U'\u250C'}, {0x9B, U'\u00A2'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [code, glyph] : cases) {
    EXPECT_EQ(cp437_to_unicode(code), glyph) << int(code);
  }
}

TEST(Cp437, EveryGlyphMapsBack) {
  // Code 0 is left out because it shows as a space, and a space maps back to 32, so it cannot make
  // the round trip.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(unicode_to_cp437(U'\u202E'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\u0085'), std::nullopt);
}

TEST(Cp437, Utf8ToCodePage) {
  EXPECT_EQ(utf8_to_cp437("plain"), "plain");
  EXPECT_EQ(utf8_to_cp437("caf\xC3\xA9 \xE2\x94\x80"), "caf\x82 \xC4");
  EXPECT_EQ(utf8_to_cp437("\xE2\x80\xAEx"), "?x");   // a bidi override has no glyph
  EXPECT_EQ(utf8_to_cp437("\xC2\x9B["), "?[");       // nor has a C1 control
  EXPECT_EQ(utf8_to_cp437("\xEF\xBB\xBFhi"), "hi");  // a leading byte order mark
}

TEST(Cp437, InvalidUtf8IsRefused) {
  // In turn: two sequences cut short, an overlong slash, a surrogate, a five-byte form, a stray
  // continuation byte, and a bad byte after good text.
  for (const char* bad :
       {"\xC3", "\xE2\x94", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80", "\x9B", "ok\xFF"}) {
    EXPECT_EQ(utf8_to_cp437(bad), std::nullopt) << bad;
  }
}

TEST(Cp437, AppendUtf8) {
  std::string out;
  for (char32_t c : {U'a', U'\u00E9', U'\u263A', U'\U0001F40E'})
    append_utf8(out, c);
  EXPECT_EQ(out, "a\xC3\xA9\xE2\x98\xBA\xF0\x9F\x90\x8E");
}

}  // namespace
}  // namespace hooves::platform
