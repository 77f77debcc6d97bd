/*
 * Checks the scan codes given for Alt with a typed character. Letters and digits are compared with
 * codes counted along their keyboard rows, and other characters must give the no-code value.
 */
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hooves::platform {
namespace {

using namespace pc_keys;

TEST(AltKeys, LettersAndDigitsHaveThePcsAltCodes) {
  struct row_case {
    std::string keys;
    std::uint8_t first;
  };
  // Row by row as the keys lie on the keyboard, each row numbered on from its first key.
  const row_case rows[] = {{"qwertyuiop", scan::alt_q},
                           {"asdfghjkl", scan::alt_a},
                           {"zxcvbnm", scan::alt_z},
                           {"1234567890", scan::alt_1}};
  std::set<std::uint8_t> codes;
  for (const row_case& row : rows) {
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      const char key = row.keys[i];
      // Codes rise by one along a row, so 'e', at index 2 of the first row, must give alt_q + 2.
      const auto expected = static_cast<std::uint8_t>(row.first + i);
      EXPECT_EQ(alt_scan(static_cast<char32_t>(key)), expected) << key;
      codes.insert(alt_scan(static_cast<char32_t>(key)));
    }
  }
  // The rows hold 10, 9, 7 and 10 keys; a code shared by two of them would make the set smaller
  // than 36.
  EXPECT_EQ(codes.size(), 36u);
  EXPECT_EQ(alt_scan(U'Y'), alt_scan(U'y'));
  EXPECT_EQ(alt_scan(U'W'), scan::alt_q + 1);
}

TEST(AltKeys, EverythingElseHasNoPcCode) {
  for (char32_t typed :
       {U'\x1b', U'\r', U' ', U'[', U'-', U'@', U'`', U'{', U'\x7f', U'\0', U'\u00e9', U'\u263a'}) {
    EXPECT_EQ(alt_scan(typed), scan::no_pc_code) << static_cast<int>(typed);
  }
}

}  // namespace
}  // namespace hooves::platform
