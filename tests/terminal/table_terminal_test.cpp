// The game at a table, as the host's terminal shows it: the game's screen as in a plain game,
// where phones join beside it or under it where the terminal has room, and the QR code once the
// game's screen is gone.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_pane.h"
#include "game_test.h"

namespace hooves::terminal_testing {
namespace {

// A port nothing listens on just now, from the system.
int free_port() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "no free port for the table";
  }
  ::close(probe);
  return ntohs(address.sin_port);
}

using TableTerminal = game_test;

const std::vector<std::string> welcome = {
    "┌───── Welcome to Marvane Downs! ──────┐", "│                                      │",
    "│                                      │", "│ Minimum bet is $2                    │",
    "│                                      │", "│ Maximum bet is $100                  │",
    "│                                      │", "│ -- press Enter                       │",
    "│                                      │", "│                                      │",
    "│                                      │", "│                                      │",
    "│                                      │", "│                                      │",
    "└──────────────────────────────────────┘", "                                        "};

TEST_F(TableTerminal, TheJoinLinesStandBesideOrUnderTheScreenWhereThereIsRoom) {
  const std::string listen = "127.0.0.1:" + std::to_string(free_port());
  start({.arguments = {"--host", "--listen", listen}});
  const pane_grid narrow = pane().cells();
  EXPECT_EQ(game_rows(narrow), welcome);
  // 80 columns leave no room beside the screen, but four rows under it.
  const std::string phones = "Phones: http://" + listen + "/";
  EXPECT_EQ(row_text(narrow, game_top + 17, game_left, static_cast<int>(phones.size())), phones);
  EXPECT_EQ(row_text(narrow, game_top + 18, game_left, 8), "Code:   ");
  for (int row = 0; row < game_top + 17; ++row) {
    const std::string line = row_text(narrow, row);
    const std::string outside =
        row < game_top || row >= game_top + 16
            ? line
            : row_text(narrow, row, 0, game_left) + row_text(narrow, row, game_left + 40);
    EXPECT_EQ(outside.find_first_not_of(' '), std::string::npos) << "row " << row << ": " << line;
  }

  pane().resize(120, 24);
  ASSERT_TRUE(pane().wait_until([](const std::vector<std::string>& lines) {
    return lines[game_top].find("Phones:") != std::string::npos;
  })) << pane().dump();
  const pane_grid wide = pane().cells();
  EXPECT_EQ(game_rows(wide, game_top, 40), welcome) << "the game's screen is as it was";
  EXPECT_EQ(row_text(wide, game_top, 82, static_cast<int>(phones.size())), phones);
  EXPECT_EQ(row_text(wide, game_top + 1, 82, 8), "Code:   ");

  // Esc and y at the main menu end the game; the address and its QR code stay behind.
  pane().keys({"Enter"});
  ASSERT_TRUE(pane().wait_for_text("F1=Help")) << pane().dump();
  pane().keys({"Escape"});
  ASSERT_TRUE(pane().wait_for_text("Do you want to quit?")) << pane().dump();
  pane().keys({"y"});
  ASSERT_TRUE(pane().wait_for_text("type the code")) << pane().dump();
  EXPECT_TRUE(pane().wait_for_text("\u2588\u2588 \u2584\u2584\u2584\u2584\u2584 "))
      << pane().dump();
}

}  // namespace
}  // namespace hooves::terminal_testing
