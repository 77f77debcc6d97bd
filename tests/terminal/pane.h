#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "run_program.h"

namespace hooves::terminal_testing {

// One cell of a tmux pane as capture-pane -e reports it. Colours are 0-255, -1 the default.
struct pane_cell {
  std::string glyph = " ";
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

using pane_grid = std::vector<std::vector<pane_cell>>;

// Reads capture-pane -p -e output: text with SGR sequences, the attributes carrying over
// from cell to cell and line to line.
pane_grid parse_capture(const std::string& captured, int columns, int rows);

// The text of a row of cells, from a column on.
std::string row_text(const pane_grid& grid, int row, int column = 0, int length = -1);

// A tmux server of its own (its socket in a scratch folder, no configuration file) holding one
// pane of a fixed size that runs a shell command. Panes stay after their command ends, so
// what it left behind can be read.
class tmux_pane {
 public:
  static bool available();

  tmux_pane(const scratch_folder& folder, const std::string& command, int columns = 80,
            int rows = 24);
  ~tmux_pane();
  tmux_pane(const tmux_pane&) = delete;
  tmux_pane& operator=(const tmux_pane&) = delete;

  // Runs another command in a window of its own; later calls go to that window.
  void open_window(const std::string& command);
  // Closes a window: its terminal hangs up.
  void close_window(int window);
  // The terminal device of a window's pane.
  std::string tty_of(int window);

  // From now on each bell the pane rings adds a line to the file.
  void count_bells(const std::string& file);

  // tmux send-keys with key names (Up, F1, C-c, ...).
  void keys(const std::vector<std::string>& names);
  // From now on everything the program writes to the terminal is copied into the file, until
  // stop_recording.
  void record_output(const std::string& file);
  void stop_recording();

  // Raw bytes into the pane, as a terminal would send them.
  void bytes(const std::string& raw);
  // Several lots of raw bytes, each written to the terminal on its own, in one go.
  void byte_writes(const std::vector<std::string>& writes);
  void resize(int columns, int rows);

  std::vector<std::string> lines();
  pane_grid cells();
  // A tmux format, e.g. #{cursor_flag}.
  std::string format(const std::string& wanted);

  // Polls until the pane's text satisfies the test; false when it never does.
  bool wait_until(const std::function<bool(const std::vector<std::string>&)>& test,
                  std::chrono::milliseconds deadline = std::chrono::seconds(15));
  bool wait_for_text(const std::string& text,
                     std::chrono::milliseconds deadline = std::chrono::seconds(15));
  // The pane's text as one block, for failure messages.
  std::string dump();

 private:
  std::string tmux(const std::vector<std::string>& arguments);
  std::vector<std::string> environment_;
  std::string target_ = "t:0";
  std::string socket_;
  int columns_;
  int rows_;
};

// Whether any of the lines holds the text.
bool shows(const std::vector<std::string>& lines, const std::string& text);

// Polls a condition with the same patience as the pane.
bool eventually(const std::function<bool()>& test,
                std::chrono::milliseconds deadline = std::chrono::seconds(15));

}  // namespace hooves::terminal_testing
