#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pane.h"
#include "run_program.h"

namespace hooves::terminal_testing {

// A program in a tmux pane, run by a small script that writes the terminal's modes before and
// after (stty -g), the program's process id and its exit status into a scratch folder.
class program_pane {
 public:
  struct options {
    std::vector<std::string> arguments{};
    // env(1) operands put before the program: "TERM=xterm", "-u", "TERM", ...
    std::vector<std::string> environment{};
    // The folder the game keeps its save in; empty for one inside the scratch folder. HOME is
    // always the scratch folder.
    std::string state_home{};
    // Shell redirections after the program, e.g. "< /dev/null".
    std::string redirections{};
    int columns = 80;
    int rows = 24;
    // Standard input from the terminal of another window (window 0), which the test can close.
    bool input_from_other_window = false;
    // The script and the program start with SIGHUP ignored, as under nohup.
    bool ignore_hangup = false;
    // Started from an interactive shell with job control, so that it can be suspended.
    bool from_job_shell = false;
  };

  program_pane(const std::string& program, const options& how);

  tmux_pane& pane() { return *pane_; }
  const scratch_folder& folder() const { return folder_; }

  // The program's process id, once it has started.
  std::optional<pid_t> pid();
  // Waits for the program to end; its exit status as the shell saw it (128 + N for signal N).
  std::optional<int> wait_for_exit();
  std::string modes_before() const { return folder_.read("modes.before"); }
  std::string modes_after() const { return folder_.read("modes.after"); }

 private:
  scratch_folder folder_;
  std::unique_ptr<tmux_pane> pane_;
  bool from_job_shell_ = false;
};

// Paths of the programs under test.
std::string game_program();
std::string echo_program();

}  // namespace hooves::terminal_testing
