/*
 * Drives a private tmux server by running the tmux client once per request, then turns what it
 * prints into lines, cells or format values. Requests go through tmux_pane::tmux, which adds the
 * same socket and environment, so they all meet the server that the constructor started and the
 * destructor kills. Calls that take no window number act on target_, which open_window moves from
 * window 0 to window 1. The waiting calls poll through eventually and capture the screen afresh
 * for each look.
 */
#include "pane.h"

#include <thread>

namespace hooves::terminal_testing {

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

// The high bits of the lead byte give the length: 0xE2 starts with 1110, so 3. A stray
// continuation byte counts as 1, so the result is at least 1 and the caller's loop moves on.
int utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Changes only what the codes name, since the pen carries over from one sequence to the next. An
// empty list is a full reset, as for a bare ESC[m, and codes not handled here are passed over.
void apply_sgr(const std::vector<int>& codes, pane_cell& pen) {
  if (codes.empty()) {
    pen = pane_cell{};
    return;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) {
      pen = pane_cell{};
    } else if (c == 1) {
      pen.bold = true;
    } else if (c == 22) {
      pen.bold = false;
    } else if (c == 5) {
      pen.blink = true;
    } else if (c == 25) {
      pen.blink = false;
    } else if (c == 7) {
      pen.reverse = true;
    } else if (c == 27) {
      pen.reverse = false;
    } else if (c >= 30 && c <= 37) {
      pen.foreground = c - 30;
    } else if (c >= 90 && c <= 97) {
      pen.foreground = c - 90 + 8;
    } else if (c == 39) {
      pen.foreground = -1;
    } else if (c >= 40 && c <= 47) {
      pen.background = c - 40;
    } else if (c >= 100 && c <= 107) {
      pen.background = c - 100 + 8;
    } else if (c == 49) {
      pen.background = -1;
    } else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? pen.foreground : pen.background) = codes[i + 2];
      // The loop's own ++i adds the last step: for 38;5;196 at i = 0, i becomes 2 and then 3.
      // Without the jump the 5 would be read again as blink.
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      (c == 38 ? pen.foreground : pen.background) = 1000;  // a true colour: not ours
      i += 4;
    }
  }
}

}  // namespace

pane_grid parse_capture(const std::string& captured, int columns, int rows) {
  // The grid has its full size from the start, so a capture with short or missing lines leaves
  // default cells there instead of shorter rows.
  pane_grid grid(static_cast<std::size_t>(rows),
                 std::vector<pane_cell>(static_cast<std::size_t>(columns)));
  pane_cell pen;
  int row = 0;
  int column = 0;
  std::size_t i = 0;
  while (i < captured.size() && row < rows) {
    const char c = captured[i];
    if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = i + 2;
      // A control sequence runs up to its first byte from 0x40 to 0x7E. Only those ending in 'm'
      // change the pen; others are skipped whole.
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E))
        ++end;
      if (end < captured.size() && captured[end] == 'm') {
        std::vector<int> codes;
        int value = 0;
        bool any = false;
        for (std::size_t k = i + 2; k < end; ++k) {
          if (captured[k] == ';' || captured[k] == ':') {
            codes.push_back(value);
            value = 0;
            any = false;
          } else {
            value = value * 10 + (captured[k] - '0');
            any = true;
          }
        }
        // The last code has no separator after it. ESC[1;31m gives {1, 31}, ESC[1;m gives {1, 0},
        // and ESC[m gives an empty list, which apply_sgr takes as a reset.
        if (any || !codes.empty()) codes.push_back(value);
        apply_sgr(codes, pen);
      }
      // If the capture ends inside a sequence, end is already its size, so i passes it and the
      // loop stops.
      i = end + 1;
      continue;
    }
    if (c == '\x1b') {  // other escapes: skip the introducer and its final byte
      i += 2;
      continue;
    }
    if (c == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    const int length = utf8_length(static_cast<unsigned char>(c));
    // Characters past the last column are still counted and consumed, but not stored, so a long
    // line cannot write outside its row.
    if (column < columns) {
      pane_cell& cell = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      // The pen is copied first because it brings its own blank glyph, which the next line
      // replaces.
      cell = pen;
      cell.glyph = captured.substr(i, static_cast<std::size_t>(length));
    }
    ++column;
    i += static_cast<std::size_t>(length);
  }
  return grid;
}

// The length counts cells, not bytes, and a negative one means up to the end of the row. A row
// outside the grid throws through at().
std::string row_text(const pane_grid& grid, int row, int column, int length) {
  std::string text;
  const auto& cells = grid.at(static_cast<std::size_t>(row));
  const int end = length < 0 ? static_cast<int>(cells.size()) : column + length;
  for (int i = column; i < end && i < static_cast<int>(cells.size()); ++i) {
    text += cells[static_cast<std::size_t>(i)].glyph;
  }
  return text;
}

bool tmux_pane::available() {
  const program_result probe = run_program({"tmux", "-V"}, clean_environment());
  return probe.exited && probe.exit_status == 0;
}

tmux_pane::tmux_pane(const scratch_folder& folder, const std::string& command, int columns,
                     int rows)
    : environment_(clean_environment()),
      socket_(folder.file("tmux.socket")),
      columns_(columns),
      rows_(rows) {
  // Without a terminfo entry for tmux-256color, or without infocmp itself, programs in the pane
  // are told they run in "screen".
  const program_result describes = run_program({"infocmp", "tmux-256color"}, environment_);
  const std::string kind =
      describes.exited && describes.exit_status == 0 ? "tmux-256color" : "screen";
  // Everything goes in one tmux call: by default a server without a session exits, so options set
  // in a call of their own would be lost. They come before new-session so that the first pane
  // already starts with them.
  tmux({"start-server",
        ";",
        "set",
        "-s",
        "escape-time",
        "0",
        ";",
        "set",
        "-g",
        "remain-on-exit",
        "on",
        ";",
        "set",
        "-g",
        "default-terminal",
        kind,
        ";",
        "set",
        "-g",
        "status",
        "off",
        ";",
        "set",
        "-g",
        "default-size",
        std::to_string(columns) + "x" + std::to_string(rows),
        ";",
        "new-session",
        "-d",
        "-s",
        "t",
        "-x",
        std::to_string(columns),
        "-y",
        std::to_string(rows),
        command});
}

tmux_pane::~tmux_pane() {
  // The client finds the server through the socket file, so the scratch folder must outlive this
  // object.
  tmux({"kill-server"});
}

std::string tmux_pane::tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"tmux", "-S", socket_, "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run_program(command, environment_).out;
}

void tmux_pane::open_window(const std::string& command) {
  // The index is fixed, so window 1 must be free when this is called.
  tmux({"new-window", "-t", "t:1", command});
  target_ = "t:1";
}

void tmux_pane::close_window(int window) {
  tmux({"kill-window", "-t", "t:" + std::to_string(window)});
}

std::string tmux_pane::tty_of(int window) {
  std::string tty =
      tmux({"display-message", "-p", "-t", "t:" + std::to_string(window), "#{pane_tty}"});
  while (!tty.empty() && tty.back() == '\n')
    tty.pop_back();
  return tty;
}

void tmux_pane::keys(const std::vector<std::string>& names) {
  // Each name is a tmux run of its own that ends before the next starts, which keeps the order.
  // Text that is no key name is typed as it is, so a whole shell command can be one entry.
  for (const std::string& name : names)
    tmux({"send-keys", "-t", target_, name});
}

void tmux_pane::count_bells(const std::string& file) {
  tmux({"set", "-g", "monitor-bell", "on", ";", "set", "-g", "bell-action", "any", ";", "set-hook",
        "-g", "alert-bell", "run-shell \"echo >> " + file + "\""});
}

void tmux_pane::record_output(const std::string& file) {
  // With -o a second call while a pipe is open closes it instead of opening another, so
  // stop_recording belongs between two recordings.
  tmux({"pipe-pane", "-o", "-t", target_, "cat > " + shell_quoted(file)});
}

void tmux_pane::stop_recording() {
  // Without a command, pipe-pane closes the pane's current pipe.
  tmux({"pipe-pane", "-t", target_});
}

void tmux_pane::bytes(const std::string& raw) {
  byte_writes({raw});
}

// Builds one send-keys per entry, joined by ";" into a single tmux call, with each byte as two hex
// digits: "\x1b[A" becomes 1b 5b 41. An empty list runs nothing.
void tmux_pane::byte_writes(const std::vector<std::string>& writes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::vector<std::string> command;
  for (const std::string& raw : writes) {
    if (!command.empty()) command.emplace_back(";");
    command.insert(command.end(), {"send-keys", "-t", target_, "-H"});
    for (char c : raw) {
      const auto byte = static_cast<unsigned char>(c);
      command.push_back(std::string{hex[byte >> 4], hex[byte & 15]});
    }
  }
  if (!command.empty()) tmux(command);
}

void tmux_pane::resize(int columns, int rows) {
  // cells() sizes its grid from these two, so they have to change together with the window.
  columns_ = columns;
  rows_ = rows;
  tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> tmux_pane::lines() {
  const std::string captured = tmux({"capture-pane", "-p", "-t", target_});
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < captured.size()) {
    const std::size_t end = captured.find('\n', start);
    // Blank lines are kept, so an index is a screen row: "a\n\nb\n" gives "a", "" and "b", with no
    // extra entry for the final newline.
    result.push_back(captured.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return result;
}

pane_grid tmux_pane::cells() {
  return parse_capture(tmux({"capture-pane", "-p", "-e", "-t", target_}), columns_, rows_);
}

std::string tmux_pane::format(const std::string& wanted) {
  std::string value = tmux({"display-message", "-p", "-t", target_, wanted});
  while (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

bool shows(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

bool tmux_pane::wait_until(const std::function<bool(const std::vector<std::string>&)>& test,
                           std::chrono::milliseconds deadline) {
  return eventually([&] { return test(lines()); }, deadline);
}

bool tmux_pane::wait_for_text(const std::string& text, std::chrono::milliseconds deadline) {
  return wait_until([&text](const std::vector<std::string>& shown) { return shows(shown, text); },
                    deadline);
}

std::string tmux_pane::dump() {
  std::string text;
  for (const std::string& line : lines())
    text += line + "\n";
  return text;
}

bool eventually(const std::function<bool()>& test, std::chrono::milliseconds deadline) {
  const auto give_up = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The test comes before the clock, so it runs at least once even with a zero deadline, and
    // once more after the last sleep.
    if (test()) return true;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(poll_interval);
  }
}

}  // namespace hooves::terminal_testing
