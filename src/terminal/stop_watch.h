#pragma once

#include <signal.h>

#include <chrono>

#include "platform/race_pacer.h"

namespace hooves::terminal {

// The time the program has spent stopped by Ctrl-Z (SIGTSTP until SIGCONT), all told.
std::chrono::nanoseconds time_stopped();

// The steady clock and a real sleep, with the time the program spent stopped taken out: a race
// does not run on while nobody can see it.
platform::pace_clock& steady_pace_clock();

// Counts the time stopped while it lives: it wraps the SIGTSTP handler curses installed (which
// puts the terminal back for the shell and takes it again on fg), timing the stop around it.
// Made after curses starts and gone before curses ends; one at a time. A SIGTSTP that was
// ignored stays ignored.
class stop_watch {
 public:
  stop_watch();
  ~stop_watch();
  stop_watch(const stop_watch&) = delete;
  stop_watch& operator=(const stop_watch&) = delete;

 private:
  struct sigaction previous_ {};
  bool installed_ = false;
};

}  // namespace hooves::terminal
