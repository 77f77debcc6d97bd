/*
 * Runs a real game on its own thread behind a local server, so that a benchmark can act as the
 * phones. A posted move goes into the inbox and wakes the keyboard, and the front then has the
 * waiting moves applied between keys. Call start() once before the object is destroyed, because
 * the destructor joins the game's thread.
 */
#pragma once

#include <thread>
#include <utility>

#include "betting/move_taker.h"
#include "game/game.h"
#include "host/server.h"
#include "host/table.h"
#include "host/table_front.h"
#include "host/unattended_keyboard.h"
#include "platform/counting_pacer.h"
#include "platform/key_stroke.h"
#include "platform/memory_file_reader.h"
#include "platform/move_inbox.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"
#include "platform/scripted_random.h"
#include "shell/play.h"

// The game hosted headless for the table's benchmarks: nobody at its keyboard, its screen
// served on 127.0.0.1 with the options given, the phones' moves applied as the game applies
// them.
struct hosted_table {
  hosted_table(std::uint64_t seed, hooves::host::server_options options)
      : random(seed),
        seats("BNCH", {}, moves),
        front(screen, keys, pace, server_, seats),
        server_(seats, with_loopback(std::move(options))) {
    g.phases = &seats;
    taker.take_over();
    moves.on_posted([this] { keys.nudge(); });
    front.between_keys([this] { taker.apply_waiting(); });
  }
  void start() {
    server_.start();
    player = std::thread([this] {
      // Closing the keyboard ends the game by this exception; escaping the thread, it would
      // terminate the program.
      try {
        hooves::shell::play_new_game(g);
      } catch (const hooves::platform::input_closed&) {
      }
    });
    keys.push(hooves::platform::key_stroke::ordinary(hooves::platform::pc_keys::enter));
  }
  // The keyboard closes first, or the join could wait for ever; the server stops only once the
  // game's thread is done with it.
  ~hosted_table() {
    keys.close();
    player.join();
    server_.stop();
  }
  hosted_table(const hosted_table&) = delete;
  hosted_table& operator=(const hosted_table&) = delete;

  hooves::platform::text_screen screen;
  hooves::host::unattended_keyboard keys;
  hooves::platform::scripted_random random;
  hooves::platform::memory_file_reader files;
  hooves::platform::counting_pacer pace;
  hooves::platform::move_inbox moves;
  hooves::host::table seats;
  hooves::host::table_front front;
  hooves::host::server server_;
  hooves::game g{{screen, front, random, files, front}};
  hooves::betting::move_taker taker{g, moves, seats};
  std::thread player;

 private:
  static hooves::host::server_options with_loopback(hooves::host::server_options o) {
    o.address = "127.0.0.1";
    // Port 0 lets the system pick a free port, whatever the options asked for.
    o.port = 0;
    return o;
  }
};
