/*
 * Compares the results of strip_padding and restore_bytes with exact byte strings, so the order of
 * the pieces and the leading \x18 are fixed as well.
 */
#include "terminal/restore.h"

#include <gtest/gtest.h>

namespace hooves::terminal {
namespace {

TEST(Restore, PaddingIsLeftOut) {
  struct padding_case {
    const char* capability;
    const char* sent;
  };
  // A marker goes wherever it stands, also with a decimal point, "*" or "/". Text that only
  // resembles one, such as "$<5 dollars>" or an unclosed "$<", stays.
  const padding_case cases[] = {
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"$<5*/>\x1b[?25h", "\x1b[?25h"},
      {"\x1b[1.5$<1.5>m", "\x1b[1.5m"},
      {"cost $<5 dollars>", "cost $<5 dollars>"},
      {"$<", "$<"},
      {"", ""},
  };
  for (const padding_case& c : cases) {
    EXPECT_EQ(strip_padding(c.capability), c.sent) << c.capability;
  }
}

TEST(Restore, TheBytesLeaveFullScreenModeInOrder) {
  const leave_strings xterm{"\x1b[39;49m",   "\x1b(B\x1b[m", "\x1b[?12l\x1b[?25h",
                            "\x1b[?1l\x1b>", "\x1b[?1049l",  "\x1b[H\x1b[2J"};
  // The sixth string, which clears the screen, is absent here because the fifth is not empty.
  EXPECT_EQ(restore_bytes(xterm),
            "\x18\x1b[39;49m\x1b(B\x1b[m\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l");
}

TEST(Restore, WithoutASecondScreenTheScreenIsCleared) {
  const leave_strings linux_console{"\x1b[39;49m", "\x1b[m\x0f", "\x1b[?25h\x1b[?0c", "", "",
                                    "\x1b[H\x1b[J"};
  // Here the fourth and fifth strings are empty, so the sixth is sent at the end.
  EXPECT_EQ(restore_bytes(linux_console), "\x18\x1b[39;49m\x1b[m\x0f\x1b[?25h\x1b[?0c\x1b[H\x1b[J");
}

TEST(Restore, PaddedStringsAreSentWithoutTheirPadding) {
  const leave_strings vt100{"", "\x1b[m\x0f$<2>", "", "\x1b[?1l\x1b>", "", "\x1b[H\x1b[J$<50>"};
  EXPECT_EQ(restore_bytes(vt100), "\x18\x1b[m\x0f\x1b[?1l\x1b>\x1b[H\x1b[J");
}

}  // namespace
}  // namespace hooves::terminal
