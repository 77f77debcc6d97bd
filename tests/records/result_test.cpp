/*
 * Checks that a result holds either a value or a reason for its absence, with the plain failure
 * and with a reason type of the caller's own. The reason can be asked for on success too, and is
 * then empty.
 */
#include "records/result.h"

#include <gtest/gtest.h>

#include <string>

namespace hooves {
namespace {

// Either return converts to the result: halved(8) holds 4, halved(7) holds the words "7 is odd".
result<int> halved(int n) {
  if (n % 2 != 0) return failure{std::to_string(n) + " is odd"};
  return n / 2;
}

TEST(Result, AValueIsThereWithNoWordsOfFailure) {
  const result<int> half = halved(8);
  ASSERT_TRUE(half);
  EXPECT_TRUE(half.has_value());
  EXPECT_EQ(*half, 4);
  EXPECT_EQ(half.error(), "");
}

TEST(Result, AFailureHasNoValueAndTellsWhy) {
  const result<int> half = halved(7);
  EXPECT_FALSE(half);
  EXPECT_FALSE(half.has_value());
  EXPECT_EQ(half.error(), "7 is odd");
  EXPECT_EQ(half.why().error, "7 is odd");
}

// A why of its own, as a caller that must tell kinds of failure apart has.
enum class jam { none, paper, toner };
// The defaults matter: why() on a success gives jam::none and no words. The error member is what
// error() reports.
struct printer_fault {
  jam kind = jam::none;
  std::string error;
};

result<std::string, printer_fault> printed(int pages) {
  if (pages > 10) return printer_fault{jam::paper, "the tray holds ten sheets"};
  return std::string(static_cast<std::size_t>(pages), '#');
}

TEST(Result, ATypedWhyKeepsItsKindBesideItsWords) {
  const auto jammed = printed(11);
  ASSERT_FALSE(jammed);
  EXPECT_EQ(jammed.why().kind, jam::paper);
  EXPECT_EQ(jammed.error(), "the tray holds ten sheets");

  auto fine = printed(3);
  ASSERT_TRUE(fine);
  EXPECT_EQ(*fine, "###");
  EXPECT_EQ(fine->size(), 3u);
  EXPECT_EQ(fine.why().kind, jam::none);
  EXPECT_EQ(fine.error(), "");
}

}  // namespace
}  // namespace hooves
