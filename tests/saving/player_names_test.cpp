/*
 * Checks how a comma-separated UTF-8 list becomes player names in code page 437, and how a name
 * goes back to UTF-8. Each list yields either all its names or a single fault, which says which
 * name is at fault unless there are too many.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saving/player_names.h"

namespace hooves::saving {
namespace {

// Builds the expected fault. Characters that would not show, such as controls, are given by code
// point alone, others with the character too.
std::string cannot_show(int name, const std::string& character) {
  return "name " + std::to_string(name) +
         ": a name has a character the PC character set cannot show: " + character;
}

TEST(PlayerNames, AListBecomesNamesTheScreenShows) {
  // On a fault, names stays empty; on success, fault does.
  struct names_case {
    std::string list;
    std::vector<std::string> names;  // code page 437
    std::string fault;
  };
  // The limit of 8 counts characters after composing, not bytes: eight ß take 16 bytes and pass,
  // and "Jos" with five composed é is exactly 8. Names that differ in the case of plain letters
  // clash, yet é and É do not. "Player 2" is refused for player 1, while "Player 3" may be the
  // third name. Some literals are split because a hex escape would swallow a following a or e as
  // another digit.
  const names_case cases[] = {
      {"Anna,Bo,Cy", {"Anna", "Bo", "Cy"}, ""},
      {"Anna", {"Anna"}, ""},
      {" Anna , Bo ", {"Anna", "Bo"}, ""},
      {"Mary Jo", {"Mary Jo"}, ""},
      {"A,B,C,D,E", {"A", "B", "C", "D", "E"}, ""},
      {"12345678", {"12345678"}, ""},
      {"J\xc3\xb6rg,\xc3\x89mile", {"J\x94rg", "\x90mile"}, ""},
      {"\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f",
       {std::string(8, '\xe1')},
       ""},
      {"", {}, "name 1: a name is empty"},
      {"Anna,", {}, "name 2: a name is empty"},
      {"   ", {}, "name 1: a name is empty"},
      {"A,B,C,D,E,F", {}, "more than five names"},
      {"123456789", {}, "name 1: a name has more than 8 characters"},
      {"Bo,\xe2\x98\x83", {}, cannot_show(2, "'\xe2\x98\x83' (U+2603)")},
      {"Tab\there", {}, cannot_show(1, "U+0009")},
      {"\xc2\xa0nbsp", {}, cannot_show(1, "U+00A0")},
      {"Esc\x1b[2J", {}, cannot_show(1, "U+001B")},
      {"\xc5\xbdofie", {}, cannot_show(1, "'\xc5\xbd' (U+017D)")},
      {"Ann\xe2\x80\xae"
       "a",
       {},
       cannot_show(1, "U+202E")},
      // Combining marks compose where the code page has the letter, and only there.
      {"Jose\xcc\x81,Zoe\xcc\x88", {"Jos\x82", "Zo\x89"}, ""},
      {"C\xcc\xa7"
       "a,An\xcc\x83,A\xcc\x8a",
       {"\x80"
        "a",
        "A\xa4", "\x8f"},
       ""},
      {"y\xcc\x88,u\xcc\x80", {"\x98", "\x97"}, ""},
      {"x\xcc\xa7", {}, cannot_show(1, "U+0327")},
      {"\xcc\x81"
       "e",
       {},
       cannot_show(1, "U+0301")},
      {"e\xcc\x81\xcc\x81", {}, cannot_show(1, "U+0301")},
      {"Jose\xcc\x81"
       "e\xcc\x81"
       "e\xcc\x81"
       "e\xcc\x81"
       "e\xcc\x81",
       {"Jos\x82\x82\x82\x82\x82"},
       ""},
      // Two players the table could not tell apart.
      {"Anna,Anna", {}, "names 1 and 2 are both \"Anna\""},
      {"Anna,Bo, anna", {}, "names 1 and 3 are both \"anna\""},
      {"Jos\xc3\xa9,Jose\xcc\x81", {}, "names 1 and 2 are both \"Jos\xc3\xa9\""},
      {"Player 2,Bo", {}, "name 1: \"Player 2\" is how player 2 is shown"},
      {"Ann,Bo,Player 3", {"Ann", "Bo", "Player 3"}, ""},
      {"Jos\xc3\xa9,JOS\xc3\x89", {"Jos\x82", "JOS\x90"}, ""},
      {"\xc3", {}, "name 1: a name is not valid UTF-8"},
  };
  for (const names_case& c : cases) {
    const auto named = parse_player_names(c.list);
    // A failed parse has no value to read, so an empty list stands in for the comparison.
    EXPECT_EQ(named ? *named : std::vector<std::string>{}, c.names) << c.list;
    EXPECT_EQ(named.error(), c.fault) << c.list;
  }
}

TEST(PlayerNames, NamesGoBackToUtf8) {
  EXPECT_EQ(utf8_name("J\x94rg"), "J\xc3\xb6rg");
  EXPECT_EQ(utf8_name("Anna"), "Anna");
}

}  // namespace
}  // namespace hooves::saving
