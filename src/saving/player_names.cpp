#include "saving/player_names.h"

#include "records/values.h"
#include "screen/cp437.h"

namespace hooves::saving {

namespace {

// Code page 437 draws the control codes as glyphs, but the screen's text output takes them as
// controls, and 255 is an invisible blank.
constexpr std::uint8_t first_shown = 32;
constexpr std::uint8_t last_shown = 254;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

result<std::string> screen_name(std::string_view utf8) {
  const auto characters = screen::utf8_characters(trimmed(utf8));
  if (!characters) return failure{"a name is not valid UTF-8"};
  if (characters->empty()) return failure{"a name is empty"};
  if (characters->size() > longest_name) return failure{"a name has more than 8 characters"};
  std::string name;
  for (const char32_t c : *characters) {
    const auto code = screen::unicode_to_cp437(c);
    if (!code || *code < first_shown || *code > last_shown) {
      return failure{"a name has a character the PC character set cannot show"};
    }
    name.push_back(static_cast<char>(*code));
  }
  return name;
}

result<std::vector<std::string>> parse_player_names(std::string_view list) {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view one = list.substr(0, comma);
    auto name = screen_name(one);
    if (!name) return failure{"name " + std::to_string(names.size() + 1) + ": " + name.error()};
    names.push_back(std::move(*name));
    if (names.size() > static_cast<std::size_t>(records::player_count)) {
      return failure{"more than five names"};
    }
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 1);
  }
}

std::string utf8_name(std::string_view cp437) {
  std::string out;
  for (const char c : cp437)
    screen::append_utf8(out, screen::cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace hooves::saving
