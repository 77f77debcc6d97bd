#include "saving/player_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/cp437.h"
#include "records/values.h"
#include "saving/composed_letters.h"

namespace hooves::saving {

namespace {

// Code page 437 draws the control codes as glyphs, but the screen's text output takes them as
// controls, and 255 is an invisible blank.
constexpr std::uint8_t first_shown = 32;
constexpr std::uint8_t last_shown = 254;

// Characters that print as nothing on their own or change the text around them: controls,
// combining marks, spaces and direction marks, private use, variation selectors, tags.
constexpr std::array<std::pair<char32_t, char32_t>, 11> unseen = {{{0x0, 0xA0},
                                                                   {0x300, 0x36F},
                                                                   {0x1AB0, 0x1AFF},
                                                                   {0x1DC0, 0x1DFF},
                                                                   {0x2000, 0x206F},
                                                                   {0x20D0, 0x20FF},
                                                                   {0xE000, 0xF8FF},
                                                                   {0xFE00, 0xFE2F},
                                                                   {0xFEFF, 0xFEFF},
                                                                   {0xFFF0, 0xFFFF},
                                                                   {0xE0000, 0x10FFFF}}};

// A character the name cannot have, as its code and, where printing it is harmless, itself.
std::string described(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  const bool unseen_alone = std::any_of(unseen.begin(), unseen.end(), [c](const auto& range) {
    return c >= range.first && c <= range.second;
  });
  if (unseen_alone) return code;
  std::string text = "'";
  platform::append_utf8(text, c);
  return text + "' (" + code + ")";
}

// Two names the players could not tell apart: the same letters, capitals aside.
bool same_name(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// Why the last name of the list cannot stand beside the others, empty when it can: it repeats
// one, or it reads as a player without a name.
std::string clash_of(const std::vector<std::string>& names) {
  const std::size_t last = names.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (same_name(names[i], names[last])) {
      return "names " + std::to_string(i + 1) + " and " + std::to_string(last + 1) +
             " are both \"" + utf8_name(names[last]) + "\"";
    }
  }
  for (std::size_t player = 1; player <= static_cast<std::size_t>(records::player_count);
       ++player) {
    if (player != last + 1 && same_name(names[last], "Player " + std::to_string(player))) {
      return "name " + std::to_string(last + 1) + ": \"" + utf8_name(names[last]) +
             "\" is how player " + std::to_string(player) + " is shown";
    }
  }
  return "";
}

}  // namespace

result<std::string, name_why> screen_name(std::string_view utf8) {
  auto characters = platform::utf8_characters(trimmed(utf8));
  if (characters) characters = composed_letters(*characters);
  if (!characters) return name_why{"a name is not valid UTF-8", name_fault::not_text};
  if (characters->empty()) return name_why{"a name is empty", name_fault::empty};
  if (characters->size() > longest_name) {
    return name_why{"a name has more than 8 characters", name_fault::too_long, longest_name};
  }
  std::string name;
  for (const char32_t c : *characters) {
    const auto code = platform::unicode_to_cp437(c);
    if (!code || *code < first_shown || *code > last_shown) {
      return name_why{"a name has a character the PC character set cannot show: " + described(c),
                      name_fault::unshown, 0, c};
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
    if (std::string clash = clash_of(names); !clash.empty()) return failure{std::move(clash)};
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 1);
  }
}

std::string utf8_name(std::string_view cp437) {
  return platform::cp437_to_utf8(cp437);
}

}  // namespace hooves::saving
