/*
 * Runs a game whose players join from phones: it makes the join code and link secret, starts the
 * table and its server, and ties them to the terminal session. The constructor prints the
 * addresses, open() builds the table and starts listening, and seat() attaches the game, so open()
 * must have succeeded before seat() is called. Callbacks from the table and server leave a flag or
 * a move and nudge the session; the work itself is done between keys. At the main menu the names
 * of the seated players flow back into the game, and close() detaches the callbacks before
 * stopping the server.
 */
#include "program/table_game.h"

#include <algorithm>
#include <iostream>

#include "host/join_code.h"
#include "host/qr_code.h"
#include "saving/player_names.h"
#include "shell/race_pick.h"

namespace hooves::program {

namespace {

// Names beyond the number of seats are left out, and seats without a name stay empty.
std::array<std::string, host::seat_count> seat_names(const std::vector<std::string>& names) {
  std::array<std::string, host::seat_count> seats;
  std::copy_n(names.begin(), std::min(names.size(), seats.size()), seats.begin());
  return seats;
}

void print_qr(const std::string& address) {
  if (const auto qr = host::qr_code_of(address)) {
    for (const std::string& line : host::qr_lines(*qr))
      std::cout << line << '\n';
  }
}

}  // namespace

table_game::table_game(const host::listen_address& listening, std::vector<std::string>& names,
                       std::optional<std::chrono::seconds> seat_hold)
    : listening_(listening),
      code_(host::new_join_code()),
      secret_(host::new_link_secret()),
      address_(host::join_address(listening, listening.port)),
      names_(names),
      seat_hold_(seat_hold) {
  // The phones' address carries the code and the secret, so a phone that scans it types only a
  // name, also while typed codes are not taken.
  const std::string phones = address_ + "#" + code_ + "-" + secret_;
  const std::string screen = address_ + "screen#" + code_ + "-" + secret_;
  // The phones' QR code comes last, under the words for it, where the terminal keeps it in view.
  std::cout << "hooves: the shared screen is " << screen << '\n';
  print_qr(screen);
  std::cout << "hooves: the table is open. On a phone, scan this or open " << phones << "\n"
            << "hooves: or open " << address_ << " and type the code " << code_ << ".\n";
  print_qr(phones);
  std::cout << std::flush;
}

result<done> table_game::open(terminal::session& session, const platform::text_screen& screen) {
  table_ = std::make_unique<host::table>(code_, seat_names(names_), moves_);
  if (seat_hold_) table_->hold_seats_for(*seat_hold_);
  host::server_options options;
  options.address = listening_.address;
  options.port = listening_.port;
  options.join_address = address_;
  options.link_secret = secret_;
  // Only notes the change and wakes the session; the hook set in seat() redraws the lines. The
  // callback uses session_, which is why that is set before the server starts.
  options.on_typed_codes = [this](bool taken) {
    typed_codes_taken_ = taken;
    session_->nudge();
  };
  options.check_name = saving::screen_name;
  server_ = std::make_unique<host::server>(*table_, std::move(options));
  front_ = std::make_unique<host::table_front>(screen, session, session, *server_, *table_);
  moves_.on_posted([&session] { session.nudge(); });
  session_ = &session;
  table_->on_race_due([this] {
    race_due_ = true;
    session_->nudge();
  });
  if (const result<done> listening = server_->start(); !listening) {
    return failure{"cannot listen on " + listening_.address + ":" +
                   std::to_string(listening_.port) + ": " + listening.error()};
  }
  session.let_others_push();
  session.show_beside(join_lines());
  return done{};
}

void table_game::seat(game& g) {
  game_ = &g;
  g.phases = this;
  taker_ = std::make_unique<betting::move_taker>(g, moves_, *table_);
  taker_->take_over();
  // Posted moves are applied before the race request is looked at. The exchange clears that
  // request in whatever phase it is seen, so one that arrives outside the main menu is dropped
  // rather than kept for later.
  front_->between_keys([this] {
    if (typed_codes_taken_ != shown_typed_codes_taken_) {
      shown_typed_codes_taken_ = typed_codes_taken_;
      session_->show_beside(join_lines());
    }
    taker_->apply_waiting();
    // The countdown runs the race as if the host had picked it, while the main menu waits.
    if (race_due_.exchange(false) && taker_->phase() == platform::game_phase::main_menu) {
      for (const platform::key_stroke& key : shell::keys_to_run_race())
        session_->push(key);
    }
  });
}

std::vector<std::string> table_game::join_lines() const {
  // The link shown beside the game ends at the code, while the links printed by the constructor
  // also carry the secret.
  std::vector<std::string> lines = {"Phones: " + address_ + "#" + code_, "Code:   " + code_,
                                    "Alt+L lock/open, Alt+1-5 free a seat"};
  if (!typed_codes_taken_) {
    lines.insert(lines.end(), {"Too many wrong codes: typed", "codes wait a few minutes;",
                               "the QR code still joins."});
  }
  return lines;
}

void table_game::entered(platform::game_phase now, int player) {
  // Names are taken over only at the main menu, and only once a game is seated.
  if (now == platform::game_phase::main_menu && game_) {
    const auto seated = table_->names();
    for (std::size_t i = 0; i < seated.size(); ++i) {
      if (seated[i].empty()) continue;
      game_->player_names[i] = seated[i];
      // The list may be shorter than the table: with one name kept and the third seat taken, it
      // grows to three and the second entry stays empty.
      if (names_.size() <= i) names_.resize(i + 1);
      names_[i] = seated[i];
    }
  }
  table_->entered(now, player);
}

void table_game::close() {
  // Nothing to undo when open() has not made a server.
  if (!server_) return;
  moves_.on_posted(nullptr);
  table_->on_race_due(nullptr);
  // Called while the server is still running, since the front was built on it.
  front_->show_now();
  server_->stop();
}

}  // namespace hooves::program
