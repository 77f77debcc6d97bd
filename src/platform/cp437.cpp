/*
 * Converts text between UTF-8 and code page 437 through two 128-entry glyph tables, one for each
 * half of the byte range. Reading a code indexes a table directly; finding the code for a
 * character searches the same tables, so both directions agree on every glyph. Incoming UTF-8 is
 * decoded and checked in full before any of it is mapped, and outgoing text is mapped byte by byte
 * and then encoded. The directions differ for control codes: a newline comes in as byte 10, but
 * byte 10 goes out as the glyph U+25D9.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace hooves::platform {

namespace {

// Built at compile time: 32 to 126 are their own code points, so only the controls and 127 need
// glyphs spelled out.
constexpr std::array<char32_t, 128> low_half_glyphs = [] {
  std::array<char32_t, 128> table{};
  constexpr char32_t controls[32] = {
      U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
      U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
      U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
  for (int i = 0; i < 32; ++i)
    table[i] = controls[i];
  for (int i = 32; i < 127; ++i)
    table[i] = static_cast<char32_t>(i);
  table[127] = U'\u2302';
  return table;
}();

// Indexed by code minus 128, so the order is the mapping: U+00E9 at index 2 is code 130.
constexpr std::array<char32_t, 128> high_half = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

constexpr char32_t highest_code_point = 0x10FFFF;
constexpr char32_t byte_order_mark = 0xFEFF;

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) {
  return code < 128 ? low_half_glyphs[code] : high_half[code - 128];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t character) {
  // Control characters keep their own number here, which lets line ends through unchanged.
  if (character < 128) return static_cast<std::uint8_t>(character);
  if (auto it = std::find(high_half.begin(), high_half.end(), character); it != high_half.end()) {
    return static_cast<std::uint8_t>(128 + (it - high_half.begin()));
  }
  // Reached only by characters from 128 up, so it finds the symbols drawn for control codes and
  // 127: U+2665 gives 3.
  if (auto it = std::find(low_half_glyphs.begin() + 1, low_half_glyphs.end(), character);
      it != low_half_glyphs.end()) {
    return static_cast<std::uint8_t>(it - low_half_glyphs.begin());
  }
  return std::nullopt;
}

std::optional<std::u32string> utf8_characters(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Unsigned, because plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this sequence length; a lower one is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, value = lead & 0x07, least = 0x10000;
    } else {
      // A continuation byte with no lead, or 0xF8 and above.
      return std::nullopt;
    }
    if (i + extra >= bytes.size()) return std::nullopt;  // cut off at the end
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the end of Unicode, and
    // surrogates.
    if (value < least || value > highest_code_point || (value >= 0xD800 && value <= 0xDFFF)) {
      return std::nullopt;
    }
    i += static_cast<std::size_t>(extra) + 1;
    out.push_back(value);
  }
  return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view bytes) {
  const auto characters = utf8_characters(bytes);
  if (!characters) return std::nullopt;
  std::string out;
  out.reserve(characters->size());
  for (const char32_t c : *characters) {
    // A mark is dropped only while nothing has been written; later in the text it becomes "?".
    if (c == byte_order_mark && out.empty()) continue;
    out.push_back(static_cast<char>(unicode_to_cp437(c).value_or('?')));
  }
  return out;
}

// The lead byte's high bits tell the length and each later byte carries six bits: U+2022 becomes
// E2 80 A2.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  for (const char c : cp437)
    append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace hooves::platform
