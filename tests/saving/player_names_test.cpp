#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saving/player_names.h"

namespace hooves::saving {
namespace {

TEST(PlayerNames, AListBecomesNamesTheScreenShows) {
  struct names_case {
    std::string list;
    std::vector<std::string> names;  // code page 437
    std::string fault;
  };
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
      {"Bo,\xe2\x98\x83", {}, "name 2: a name has a character the PC character set cannot show"},
      {"Tab\there", {}, "name 1: a name has a character the PC character set cannot show"},
      {"\xc2\xa0nbsp", {}, "name 1: a name has a character the PC character set cannot show"},
      {"\xc3", {}, "name 1: a name is not valid UTF-8"},
  };
  for (const names_case& c : cases) {
    const auto named = parse_player_names(c.list);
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
