#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hooves::platform {

// The glyph a PC shows for a code page 437 byte, control codes included (1 is a smiling face,
// 16 a right-pointing triangle). Code 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t code);

// The code page 437 byte that shows this character, if there is one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// The characters of UTF-8 text; empty when the bytes are not valid UTF-8.
std::optional<std::u32string> utf8_characters(std::string_view bytes);

// UTF-8 text as code page 437, "?" standing for characters the code page lacks; empty when
// the bytes are not valid UTF-8.
std::optional<std::string> utf8_to_cp437(std::string_view bytes);

// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t character);

// Code page 437 text as UTF-8, each byte as the glyph a PC shows for it.
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace hooves::platform
