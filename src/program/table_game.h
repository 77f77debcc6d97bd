#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "betting/move_taker.h"
#include "game/game.h"
#include "host/listen_address.h"
#include "host/server.h"
#include "host/table.h"
#include "host/table_front.h"
#include "platform/move_inbox.h"
#include "platform/phase_watcher.h"
#include "records/result.h"
#include "terminal/session.h"

namespace hooves::program {

// The game at a table: the terminal still plays it, and the phones and shared screens of the
// local network are let in through the server. The phones' names become the players' names
// whenever the main menu comes back.
class table_game final : public platform::phase_watcher {
 public:
  // Tells the terminal, before it is taken over, where phones join and the code they type.
  table_game(const host::listen_address& listening, std::vector<std::string>& names,
             std::optional<std::chrono::seconds> seat_hold);

  // Starts serving the screen and the session's keys, or says why the table cannot open.
  result<done> open(terminal::session& session, const platform::text_screen& screen);
  // What the game reads its keys from and paces its races by at the table.
  platform::keyboard& keys() { return *front_; }
  platform::pacer& pace() { return *front_; }
  // The game is told where it waits, given the phones' names, and takes the phones' moves.
  void seat(game& g);
  // Closes every connection; the game's screen is shown to the pages one last time.
  void close();

  void entered(platform::game_phase now, int player) override;

 private:
  // The lines beside the game's screen: where phones join, and whether typed codes are taken.
  std::vector<std::string> join_lines() const;

  host::listen_address listening_;
  std::string code_;
  // The QR code's link carries it beside the code: it lets phones in while typed codes are not.
  std::string secret_;
  std::string address_;
  std::vector<std::string>& names_;
  std::optional<std::chrono::seconds> seat_hold_;
  game* game_ = nullptr;
  platform::move_inbox moves_;
  std::unique_ptr<host::table> table_;
  std::unique_ptr<host::server> server_;
  std::unique_ptr<host::table_front> front_;
  std::unique_ptr<betting::move_taker> taker_;
  terminal::session* session_ = nullptr;
  // Set by the table's countdown, taken on the game's thread between keys.
  std::atomic<bool> race_due_ = false;
  // Told by the server's thread, shown beside the screen from the game's.
  std::atomic<bool> typed_codes_taken_ = true;
  bool shown_typed_codes_taken_ = true;
};

}  // namespace hooves::program
