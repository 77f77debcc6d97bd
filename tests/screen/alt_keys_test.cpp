/*
 * Checks the scan codes that characters get as keys pressed with Alt: against known values, for
 * codes used twice, and for characters that must have none.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen/alt_keys.h"

namespace hooves::screen::pc_keys {
namespace {

TEST(AltKeys, LettersAndDigitsHaveThePcsScanCodes) {
  // Letters are numbered along the keyboard's rows, with q at 16 and p at 25, and not by the
  // alphabet.
  const std::pair<char, std::uint8_t> known[] = {{'q', 16},  {'p', 25},  {'a', 30},  {'l', 38},
                                                 {'z', 44},  {'m', 50},  {'X', 45},  {'1', 120},
                                                 {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}};
  for (const auto& [key, code] : known)
    EXPECT_EQ(alt_scan_code(key), code) << key;
}

TEST(AltKeys, EveryKeyHasItsOwnCodeAndCaseDoesNotMatter) {
  std::set<std::uint8_t> codes;
  const std::string keys = "abcdefghijklmnopqrstuvwxyz0123456789-=";
  for (const char key : keys) {
    ASSERT_TRUE(alt_scan_code(key).has_value()) << key;
    codes.insert(*alt_scan_code(key));
    if (key >= 'a' && key <= 'z') {
      EXPECT_EQ(alt_scan_code(static_cast<char>(key - 'a' + 'A')), alt_scan_code(key));
    }
  }
  // A code shared by two keys would leave the set smaller than the string.
  EXPECT_EQ(codes.size(), keys.size());
  for (const char key : std::string(" ,./;'[]\\`\t\r\x1b"))
    EXPECT_EQ(alt_scan_code(key), std::nullopt) << int{key};
}

}  // namespace
}  // namespace hooves::screen::pc_keys
