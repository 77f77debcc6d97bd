// The command line read as the table of options says, without starting the program.

#include "command_line/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hooves::command_line {
namespace {

// Takes a named vector so that tests can pass a braced list of words.
result<reading> read_words(const std::vector<std::string_view>& words) {
  return read(words);
}

// The reading of a line that must be taken; an empty reading, failing the test, otherwise.
reading taken(const std::vector<std::string_view>& words) {
  const result<reading> line = read_words(words);
  // EXPECT, because gtest's ASSERT cannot return from a function that has a result. The fallback
  // keeps a refused line from being dereferenced.
  EXPECT_TRUE(line) << line.error();
  return line ? *line : reading{};
}

std::string joined(const std::vector<std::string_view>& words) {
  std::string line;
  for (std::string_view w : words)
    line += (line.empty() ? "" : " ") + std::string(w);
  return line;
}

TEST(Options, WhatACommandLineThatPlaysSets) {
  // An empty optional means the option was not given; an empty string means it was given with no
  // text.
  struct play_case {
    std::vector<std::string_view> words;
    bool continued;
    std::optional<std::string> players;
    std::optional<std::string> log_file;
  };
  // A value is split off at the first =, so --log=a=b names the file a=b, and --log= is an empty
  // value, not a missing one.
  const play_case cases[] = {
      {{}, false, std::nullopt, std::nullopt},
      {{"--continue"}, true, std::nullopt, std::nullopt},
      {{"--players", "Anna,Bo"}, false, "Anna,Bo", std::nullopt},
      {{"--players=Anna"}, false, "Anna", std::nullopt},
      {{"--log", "races.jsonl"}, false, std::nullopt, "races.jsonl"},
      {{"--log="}, false, std::nullopt, ""},
      {{"--log=a=b"}, false, std::nullopt, "a=b"},
      // The next argument is the value, whatever it looks like.
      {{"--log", "--help"}, false, std::nullopt, "--help"},
      {{"--players", "--continue"}, false, "--continue", std::nullopt},
      {{"--continue", "--log", "f"}, true, std::nullopt, "f"},
      {{"--log", "f", "--players", "Cy"}, false, "Cy", "f"},
  };
  for (const play_case& c : cases) {
    const reading line = taken(c.words);
    const std::string name = joined(c.words);
    EXPECT_EQ(line.wanted, job::play) << name;
    EXPECT_EQ(line.continued, c.continued) << name;
    EXPECT_EQ(line.players, c.players) << name;
    EXPECT_EQ(line.log_file, c.log_file) << name;
  }
}

TEST(Options, TheOtherGameAndNoLog) {
  EXPECT_TRUE(taken({"--continue-previous"}).previous);
  // The two ways to continue are separate flags, and picking up the earlier game does not set
  // continued.
  EXPECT_FALSE(taken({"--continue-previous"}).continued);
  EXPECT_TRUE(taken({"--continue", "--no-log"}).no_log);
  EXPECT_TRUE(read_words({"--continue-previous", "--no-log"}));
}

TEST(Options, HostingAndWhereToListen) {
  struct host_case {
    std::vector<std::string_view> words;
    bool host;
    std::optional<std::string> listen;
    std::string_view refusal;
  };
  // Order does not matter: --listen may stand before the --host it needs, so that need can be
  // judged only when the whole line has been read.
  const host_case cases[] = {
      {{}, false, std::nullopt, ""},
      {{"--host"}, true, std::nullopt, ""},
      {{"--host", "--listen", "127.0.0.1:9000"}, true, "127.0.0.1:9000", ""},
      {{"--listen=[::]:8040", "--host", "--continue"}, true, "[::]:8040", ""},
      {{"--listen", "0.0.0.0:8040"}, false, "0.0.0.0:8040", "'--listen' needs '--host'"},
      {{"--host", "--host"}, true, std::nullopt, "'--host' is given twice"},
  };
  for (const host_case& c : cases) {
    const result<reading> line = read_words(c.words);
    const std::string name = joined(c.words);
    // An accepted line has an empty error, so one comparison serves both kinds of case. A refused
    // one is skipped before its reading is dereferenced, because it has none.
    EXPECT_EQ(line.error(), c.refusal) << name;
    if (!c.refusal.empty()) continue;
    EXPECT_EQ(line->host, c.host) << name;
    EXPECT_EQ(line->listen, c.listen) << name;
  }
}

TEST(Options, HelpAndVersionAlone) {
  EXPECT_EQ(taken({"--help"}).wanted, job::help);
  EXPECT_EQ(taken({"-h"}).wanted, job::help);
  EXPECT_EQ(taken({"--version"}).wanted, job::version);
}

TEST(Options, RefusalsSayTheFirstThingWrong) {
  // Position on the line does not decide between kinds of fault: with x, --nope and --help twice,
  // --nope is told although x comes first. Among misused options the earlier fault wins, so
  // --continue twice is told before a --players at the end without a value. A second --log with no
  // value counts as given twice. The short -h is reported as --help, and -hh is one unknown word,
  // not two short options.
  struct refusal_case {
    std::vector<std::string_view> words;
    std::string_view said;
  };
  // The program's own test holds the texts as a player sees them; these hold which fault of
  // several is told: an unknown option, then an unexpected argument, then an option that goes
  // alone, then the first misused option, then a rename of a continued game.
  const refusal_case cases[] = {
      {{"--verbose"}, "unknown option '--verbose'"},
      {{"--continue=yes"}, "unknown option '--continue=yes'"},
      {{"--logfile"}, "unknown option '--logfile'"},
      {{"--bogus", "--other"}, "unknown option '--bogus'"},
      {{"x", "--nope", "--help", "--help"}, "unknown option '--nope'"},
      {{"a", "b"}, "unexpected argument 'a'"},
      {{"--players", "Bo", "extra", "--help"}, "unexpected argument 'extra'"},
      {{"--log", "f", "--help"}, "'--help' goes alone"},
      {{"--help", "--help"}, "'--help' goes alone"},
      {{"--version", "--continue", "--continue"}, "'--version' goes alone"},
      {{"--players=a", "--players=b"}, "'--players' is given twice"},
      {{"--continue", "--log", "a", "--continue"}, "'--continue' is given twice"},
      {{"--log=a", "--log"}, "'--log' is given twice"},
      {{"--continue", "--players"}, "'--players' needs a value"},
      {{"--log", "f", "--continue", "--continue", "--players"}, "'--continue' is given twice"},
      {{"--players", "Bo", "--continue", "--continue"}, "'--continue' is given twice"},
      {{"--players", "Bo", "--log", "f", "--continue"},
       "'--players' cannot rename a continued game: its names are in the save"},
      {{"--players", "Bo", "--continue-previous"},
       "'--players' cannot rename a continued game: its names are in the save"},
      {{"-h", "--continue"}, "'--help' goes alone"},
      {{"-hh"}, "unknown option '-hh'"},
      {{"--continue-previous", "--continue"},
       "'--continue' and '--continue-previous' pick up different games"},
      {{"--no-log", "--log=f"}, "'--log' and '--no-log' say different things"},
      {{"--no-log", "--no-log"}, "'--no-log' is given twice"},
  };
  for (const refusal_case& c : cases) {
    const result<reading> line = read_words(c.words);
    EXPECT_FALSE(line) << joined(c.words);
    // The text is checked as well as the refusal, since a line refused for a different fault would
    // pass the first check.
    EXPECT_EQ(line.error(), c.said) << joined(c.words);
  }
}

TEST(Options, ARefusedLineSaysWhy) {
  // Known options before the unknown one do not save the line.
  const result<reading> line = read_words({"--log=f", "--players", "Bo", "--bogus"});
  EXPECT_FALSE(line);
  EXPECT_FALSE(line.error().empty());
}

}  // namespace
}  // namespace hooves::command_line
