#include "platform/twister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace hooves::platform {
namespace {

std::string text_of(const std::mt19937_64& engine) {
  std::ostringstream out;
  out << engine;
  return out.str();
}

// Draw for draw the standard's engine, and its state in the words libstdc++ writes, across
// twists and from either end of the seeds.
TEST(Twister, DrawsAndWritesWhatTheStandardEngineDoes) {
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489},
                                   std::uint64_t{20260101}, ~std::uint64_t{0}}) {
    twister ours(seed);
    std::mt19937_64 theirs(seed);
    for (const int draws : {0, 1, 311, 312, 313, 1000}) {
      for (int i = 0; i < draws; ++i)
        ASSERT_EQ(ours(), theirs()) << "seed " << seed << ", draw " << i;
      // libstdc++ writes the words and the place of the next, as the twister does; libc++
      // writes only the words still to be twisted, which TakesUpAState reads.
      const std::string standard = text_of(theirs);
      if (std::count(standard.begin(), standard.end(), ' ') ==
          static_cast<std::ptrdiff_t>(twister::state_size)) {
        ASSERT_EQ(ours.state(), standard) << "seed " << seed << " after " << draws;
      }
    }
  }
}

TEST(Twister, SeededFromASeedSequenceAsTheStandardEngineIs) {
  std::seed_seq a{1U, 2U, 3U, 4U};
  std::seed_seq b{1U, 2U, 3U, 4U};
  twister ours(a);
  std::mt19937_64 theirs(b);
  for (int i = 0; i < 700; ++i)
    ASSERT_EQ(ours(), theirs()) << "draw " << i;
}

// Taken up again from its own text, from the standard library's, and from libc++'s words alone
// (those from the next to be used, a block due to be twisted), the engine draws on the same.
TEST(Twister, TakesUpAStateAndDrawsOnTheSame) {
  std::mt19937_64 theirs(99);
  twister ours(99);
  for (int i = 0; i < 500; ++i) {
    theirs();
    ours();
  }
  const std::string standard = text_of(theirs);
  std::string words_only;
  {
    twister block(99);
    for (int i = 0; i < 312; ++i)
      block();  // a block used up: its words are the next twist's
    const std::string text = block.state();
    words_only = text.substr(0, text.rfind(' '));
  }
  twister due(99);
  for (int i = 0; i < 312; ++i)
    due();
  struct taken_case {
    const char* what;
    std::string text;
    twister* original;
  };
  const taken_case cases[] = {
      {"its own text", ours.state(), &ours},
      {"the standard library's", standard, &ours},
      {"libc++'s words", words_only, &due},
  };
  for (const taken_case& c : cases) {
    std::optional<twister> taken = twister::from_state(c.text);
    ASSERT_TRUE(taken.has_value()) << c.what;
    twister original = *c.original;
    for (int i = 0; i < 700; ++i)
      ASSERT_EQ((*taken)(), original()) << c.what << ", draw " << i;
  }
}

TEST(Twister, RefusesATextThatIsNoState) {
  const std::string good = twister(3).state();
  std::string zeros;
  for (int i = 0; i < 312; ++i)
    zeros += "0 ";
  const std::pair<const char*, std::string> refused[] = {
      {"empty", ""},
      {"a word short", good.substr(0, good.rfind(' ', good.rfind(' ') - 1))},
      {"a word too many", good + " 7"},
      {"letters", "12 ab 34"},
      {"a sign", "-" + good},
      {"a word too large", "99999999999999999999999 " + good.substr(good.find(' ') + 1)},
      {"a place past the words", good.substr(0, good.rfind(' ')) + " 313"},
      {"all zeros", zeros},
  };
  for (const auto& [what, text] : refused)
    EXPECT_FALSE(twister::from_state(text).has_value()) << what;
}

}  // namespace
}  // namespace hooves::platform
