#include "program_pane.h"

#include <signal.h>

namespace hooves::terminal_testing {

program_pane::program_pane(const std::string& program, const options& how) {
  std::string command = "exec env";
  for (const std::string& each : how.environment)
    command += " " + shell_quoted(each);
  // Saves and anything else a game keeps stay in the test's own folders, never the real home.
  const std::string state = how.state_home.empty() ? folder_.file("state") : how.state_home;
  command +=
      " " + shell_quoted("HOME=" + folder_.path()) + " " + shell_quoted("XDG_STATE_HOME=" + state);
  command += " " + shell_quoted(program);
  for (const std::string& each : how.arguments)
    command += " " + shell_quoted(each);
  const std::string script = "sh " + shell_quoted(folder_.file("run.sh"));
  std::string redirections = how.redirections;
  if (how.input_from_other_window) {
    pane_ = std::make_unique<tmux_pane>(folder_, "sleep 600", how.columns, how.rows);
    redirections += " < " + shell_quoted(pane_->tty_of(0));
  }
  // The starter keeps its process id through exec, so the id it writes is the program's.
  folder_.write("start.sh",
                "echo $$ > pid.new && mv pid.new pid\n" + command + " " + redirections + "\n");
  // No core files from the signal tests.
  folder_.write("run.sh", std::string(how.ignore_hangup ? "trap '' HUP\n" : "") +
                              "ulimit -c 0\n"
                              // Ctrl-C and Ctrl-\ reach the whole job; the script lives on.
                              "trap : INT QUIT\n"
                              "cd " +
                              shell_quoted(folder_.path()) +
                              "\n"
                              "stty -g > modes.before\n"
                              "sh ./start.sh\n"
                              "echo $? > status.new\n"
                              "stty -g > modes.after\n"
                              "mv status.new status\n" +
                              // The pane stays alive, so the terminal's state can be read.
                              (how.from_job_shell ? "" : "exec sleep 600\n"));
  if (how.from_job_shell) {
    // The game itself is the shell's job, as when a player starts it: a script around it would
    // be a job of its own, which a non-interactive sh does not always stop with the game.
    from_job_shell_ = true;
    pane_ = std::make_unique<tmux_pane>(folder_, "env PS1='$ ' bash --norc --noprofile -i",
                                        how.columns, how.rows);
    pane_->keys({"cd " + shell_quoted(folder_.path()) + "; stty -g > modes.before; sh ./start.sh",
                 "Enter"});
  } else if (pane_) {
    pane_->open_window(script);
  } else {
    pane_ = std::make_unique<tmux_pane>(folder_, script, how.columns, how.rows);
  }
}

std::optional<pid_t> program_pane::pid() {
  if (!eventually([this] { return folder_.exists("pid"); })) return std::nullopt;
  return static_cast<pid_t>(std::stol(folder_.read("pid")));
}

std::optional<int> program_pane::wait_for_exit() {
  if (from_job_shell_ && !folder_.exists("status")) {
    const std::optional<pid_t> game = pid();
    if (!game || !eventually([&] { return ::kill(*game, 0) != 0; })) return std::nullopt;
    // The shell's last status is the game's, through fg too.
    pane_->keys({"echo $? > status.new; stty -g > modes.after; mv status.new status", "Enter"});
  }
  if (!eventually([this] { return folder_.exists("status"); })) return std::nullopt;
  return std::stoi(folder_.read("status"));
}

std::string game_program() {
  return HOOVES_PROGRAM;
}

std::string echo_program() {
  return KEY_ECHO_PROGRAM;
}

}  // namespace hooves::terminal_testing
