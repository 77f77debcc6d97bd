// The program's command line, and its refusals to run where it cannot draw: none of these may
// touch the terminal.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "program_pane.h"
#include "run_program.h"

namespace hooves::terminal_testing {
namespace {

TEST(Arguments, HelpAndVersionPrintAndSucceedWithoutATerminal) {
  struct argument_case {
    const char* argument;
    const char* printed;
  };
  // The two --help rows look for different parts of the same output.
  const argument_case cases[] = {{"--help", "usage: hooves"},
                                 {"--help", "QUIRTEL.HLP"},
                                 {"-h", "usage: hooves"},
                                 {"--version", "hooves 1.0.0"}};
  for (const argument_case& c : cases) {
    const program_result run = run_program({game_program(), c.argument}, clean_environment());
    EXPECT_TRUE(run.exited) << c.argument;
    EXPECT_EQ(run.exit_status, 0) << c.argument;
    EXPECT_NE(run.out.find(c.printed), std::string::npos) << c.argument << ": " << run.out;
    // Requested text belongs on standard output; anything on standard error would make a
    // successful call look like a failure.
    EXPECT_EQ(run.err, "") << c.argument;
  }
}

TEST(Arguments, TheHelpFitsEightyColumnsAndDashHIsTheSame) {
  const program_result help = run_program({game_program(), "--help"}, clean_environment());
  ASSERT_EQ(help.exit_status, 0);
  std::istringstream lines(help.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    std::size_t columns = 0;
    for (const char c : line)
      columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // At most 79 columns, because a line that fills all 80 can make some terminals wrap or add an
    // empty line.
    EXPECT_LT(columns, 80u) << line;
    // A tab counts as one column above but can take up to eight on a terminal, which would defeat
    // the width check.
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
  // Without a least number of lines, empty output would pass the loop without a single check.
  EXPECT_GT(count, 20);
  // The blank after --continue matters: without it, --continue-previous alone would satisfy the
  // search. --log needs no such help, as --no-log does not contain it.
  for (const char* option : {"--continue ", "--continue-previous", "--players", "--log", "--no-log",
                             "--help | -h | --version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const program_result short_form = run_program({game_program(), "-h"}, clean_environment());
  EXPECT_EQ(short_form.exit_status, 0);
  EXPECT_EQ(short_form.out, help.out);
}

// A refused command line exits with 2, where a game that cannot start exits with 1, so a calling
// script can tell a typing mistake from an unsuitable terminal.
TEST(Arguments, AnythingElseSaysWhatIsWrongThenTheUsageLine) {
  struct refusal_case {
    std::vector<std::string> arguments;
    std::string said;
  };
  // Several rows fix which complaint wins when more than one applies. An unknown option comes
  // first wherever it stands, even after a stray argument or --help; a stray argument beats the
  // rule that --version goes alone. -h is reported under its long name, and --log=a counts as the
  // same option as --log b. Names are numbered from 1, so the gap in "Anna,,Cy" is name 2. The
  // limits are tried just outside: six names, nine letters, 3601 seconds. The escape character is
  // reported by its code alone, so that it never reaches the terminal raw.
  const refusal_case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-H"}, "unknown option '-H'"},
      {{"-h", "--continue"}, "'--help' goes alone"},
      {{"--continue", "--continue-previous"},
       "'--continue' and '--continue-previous' pick up different games"},
      {{"--continue-previous", "--continue-previous"}, "'--continue-previous' is given twice"},
      {{"--continue", "--no-log", "--log=x"}, "'--log' and '--no-log' say different things"},
      {{"--no-log", "--no-log"}, "'--no-log' is given twice"},
      {{"--continue-previous", "--players=Anna"},
       "'--players' cannot rename a continued game: its names are in the save"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      {{"game", "--bogus"}, "unknown option '--bogus'"},
      {{"--help="}, "unknown option '--help='"},
      {{"game"}, "unexpected argument 'game'"},
      {{"--version", "x"}, "unexpected argument 'x'"},
      {{"-"}, "unexpected argument '-'"},
      {{""}, "unexpected argument ''"},
      {{"--help", "--version"}, "'--help' goes alone"},
      {{"--version", "--version"}, "'--version' goes alone"},
      {{"--continue", "--help"}, "'--help' goes alone"},
      {{"--continue", "--continue"}, "'--continue' is given twice"},
      {{"--log"}, "'--log' needs a value"},
      {{"--log=a", "--log", "b"}, "'--log' is given twice"},
      {{"--players"}, "'--players' needs a value"},
      {{"--continue", "--players=Anna"},
       "'--players' cannot rename a continued game: its names are in the save"},
      {{"--players=Anna,Bo,Cy,Di,Ed,Fay"}, "--players: more than five names"},
      {{"--players", "Anna,,Cy"}, "--players: name 2: a name is empty"},
      {{"--players", "Alexandra"}, "--players: name 1: a name has more than 8 characters"},
      {{"--players", "Bo,\xe2\x98\x83"},
       "--players: name 2: a name has a character the PC character set cannot show: '\xe2\x98\x83' "
       "(U+2603)"},
      {{"--players", "Bo,Cy\x1b[2J"},
       "--players: name 2: a name has a character the PC character set cannot show: U+001B"},
      {{"--players", "Anna,Anna"}, "--players: names 1 and 2 are both \"Anna\""},
      {{"--players", "\xff"}, "--players: name 1: a name is not valid UTF-8"},
      {{"--seat-hold", "60"}, "'--seat-hold' needs '--host'"},
      {{"--host", "--seat-hold", "2m"},
       "--seat-hold: '2m' is not a number of seconds from 0 to 3600"},
      {{"--host", "--seat-hold", "3601"},
       "--seat-hold: '3601' is not a number of seconds from 0 to 3600"},
  };
  for (const refusal_case& c : cases) {
    // Each argument stays an element of its own, which is how the empty string arrives as an
    // argument instead of vanishing.
    std::vector<std::string> command{game_program()};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const program_result run = run_program(command, clean_environment());
    EXPECT_TRUE(run.exited) << c.said;
    EXPECT_EQ(run.exit_status, 2) << c.said;
    EXPECT_EQ(run.out, "") << c.said;
    // The whole of standard error is compared, the complaint first and the usage after it, so a
    // new option in the usage text has to be added here too.
    EXPECT_EQ(run.err,
              "hooves: " + c.said +
                  "\nusage: hooves [--continue] [--continue-previous] [--players NAMES] "
                  "[--log FILE]\n              [--no-log] [--host] [--listen ADDRESS:PORT] "
                  "[--seat-hold SECONDS]\n"
                  "       hooves --help | -h | --version\n")
        << c.said;
  }
}

TEST(Arguments, WithoutATerminalTheGameRefusesToStart) {
  // A save folder of its own, so that no other game's lock on the player's folder meets it.
  const scratch_folder state;
  std::vector<std::string> environment = clean_environment();
  // A usable TERM leaves standard input as the reason to refuse; without it the game could
  // complain about the terminal type instead.
  environment.emplace_back("TERM=xterm-256color");
  environment.push_back("XDG_STATE_HOME=" + state.path());
  const program_result run = run_program({game_program()}, environment);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "hooves: cannot start: standard input is not a terminal\n");
}

class Refusals : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no pane is created on a machine
    // without tmux.
    if (!tmux_pane::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

// A refusal prints one line, exits 1 and leaves the terminal as it was.
void expect_refusal(program_pane& game, const std::string& message) {
  const std::optional<int> status = game.wait_for_exit();
  // The assertion guards the dereference below. It leaves only this helper, which is enough
  // because the tests do nothing after calling it.
  ASSERT_TRUE(status.has_value()) << game.pane().dump();
  EXPECT_EQ(*status, 1);
  // The pane may show the text a little after the program has ended, so this waits for it instead
  // of reading the pane once.
  EXPECT_TRUE(game.pane().wait_for_text("hooves: cannot start: " + message)) << game.pane().dump();
  EXPECT_EQ(game.modes_after(), game.modes_before());
  // 0 means that the pane is not on the alternate screen, and 1 in the next check that the cursor
  // is visible.
  EXPECT_EQ(game.pane().format("#{alternate_on}"), "0");
  EXPECT_EQ(game.pane().format("#{cursor_flag}"), "1");
}

TEST_F(Refusals, ADumbTerminal) {
  program_pane game(game_program(), {.environment = {"TERM=dumb"}});
  expect_refusal(game, "the terminal type \"dumb\" cannot move the cursor");
}

TEST_F(Refusals, NoTermAtAll) {
  // The entries follow the manner of the env command: -u with a name removes that variable, where
  // NAME=value sets it.
  program_pane game(game_program(), {.environment = {"-u", "TERM"}});
  expect_refusal(game, "TERM is not set");
}

TEST_F(Refusals, AnUnknownTerminalType) {
  program_pane game(game_program(), {.environment = {"TERM=no-such-terminal"}});
  expect_refusal(game, "the terminal type \"no-such-terminal\" is unknown");
}

TEST_F(Refusals, StandardInputFromAFile) {
  program_pane game(game_program(), {.redirections = "< /dev/null"});
  expect_refusal(game, "standard input is not a terminal");
}

TEST_F(Refusals, StandardOutputIntoAFile) {
  // The order of the redirections counts: standard error is joined to standard output after that
  // already goes to the file, so the message lands there too. expect_refusal cannot be used, as it
  // looks for the message in the pane.
  program_pane game(game_program(), {.redirections = "> output 2>&1"});
  const std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(game.folder().read("output"),
            "hooves: cannot start: standard output is not a terminal\n");
  EXPECT_EQ(game.modes_after(), game.modes_before());
}

}  // namespace
}  // namespace hooves::terminal_testing
