#include "terminal/session.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/bell_counter.h"
#include "platform/platform_error.h"
#include "platform/race_pacer.h"
#include "platform/sent_frame.h"
#include "terminal/colours.h"
#include "terminal/glyphs.h"
#include "terminal/key_translation.h"
#include "terminal/restore.h"
#include "terminal/stop_watch.h"
#include "terminal/terminfo_check.h"
#include "terminal/too_small.h"

namespace hooves::terminal {

namespace {

// Long enough for the rest of an escape sequence to arrive, short enough that Esc feels instant.
constexpr int escape_delay_ms = 25;
constexpr int cursor_invisible = 0;
constexpr int cursor_normal = 1;

opening refuse(std::string why) {
  return failure{std::move(why)};
}

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type matters for drawing; numbers and messages keep the C locale.
bool choose_utf8_locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && locale_is_utf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && locale_is_utf8()) return true;
  }
  std::setlocale(LC_CTYPE, "");
  return false;
}

bool no_color_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

bool same_terminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

std::optional<saved_modes> modes_of(int fd) {
  saved_modes saved;
  saved.fd = fd;
  if (::tcgetattr(fd, &saved.modes) != 0) return std::nullopt;
  return saved;
}

std::uint8_t backspace_byte(const termios& input_modes, const std::string& kbs) {
  const auto erase = static_cast<std::uint8_t>(input_modes.c_cc[VERASE]);
  const auto sent_by_backspace = [](std::uint8_t byte) {
    return byte == ascii_backspace || byte == ascii_delete;
  };
  if (sent_by_backspace(erase)) return erase;
  if (kbs.size() == 1 && sent_by_backspace(static_cast<std::uint8_t>(kbs[0]))) {
    return static_cast<std::uint8_t>(kbs[0]);
  }
  return ascii_delete;
}

key_table learn_keys(const termios& input_modes) {
  const std::string kbs = string_capability("kbs");
  key_table table;
  table.backspace = backspace_byte(input_modes, kbs);
  for (const named_key& key : extended_key_names()) {
    const std::string sequence = string_capability(key.name.c_str());
    if (sequence.empty()) continue;
    const int code = key_defined(sequence.c_str());
    if (code > 0) table.scan_codes.emplace(code, key.scan_code);
  }
  for (const key_sequence& sequence : common_key_sequences()) {
    const int bound = key_defined(sequence.bytes.c_str());
    if (bound == 0) {
      define_key(sequence.bytes.c_str(), own_key_base + sequence.scan_code);
    } else if (bound > 0 && translate_key(bound, table).length == 0) {
      // Bound under a name we do not ask for (the Linux console's kcbt2, ...).
      table.scan_codes.emplace(bound, sequence.scan_code);
    }
  }
  // Backspace and Ctrl-Backspace send 8 and 127 between them; which is which is settled by the
  // terminal's erase character, so the bytes have to come through as they are.
  if (kbs.size() == 1) keyok(KEY_BACKSPACE, FALSE);
  return table;
}

colour_mode start_colours() {
  if (no_color_asked() || !has_colors()) return colour_mode::none;
  start_color();
  const colour_mode mode = choose_colour_mode(COLORS, COLOR_PAIRS, false);
  const std::vector<colour_pair> pairs = colour_pairs(mode);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    init_pair(static_cast<short>(i + 1), pairs[i].foreground, pairs[i].background);
  }
  return mode;
}

attr_t attributes_of(const cell_style& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.blink) attributes |= A_BLINK;
  return attributes;
}

}  // namespace

struct session::state {
  enum class showing { nothing, game, message };

  const platform::text_screen& screen;
  std::vector<saved_modes> modes;
  std::unique_ptr<signal_guard> guard;
  std::unique_ptr<stop_watch> stops;
  SCREEN* curses = nullptr;
  bool unicode = true;
  colour_mode colours = colour_mode::none;
  std::optional<key_translator> keys;

  showing shown = showing::nothing;
  int shown_rows = -1;
  int shown_columns = -1;
  platform::sent_frame sent;
  int cursor_visibility = -1;
  platform::bell_counter bells;
  platform::race_pacer race;
  // Written when a stroke is pushed from another thread; -1 while only the terminal types.
  int wake_fd = -1;
  std::vector<std::string> beside;

  state(const platform::text_screen& s, std::vector<saved_modes> saved, platform::pace_clock& clock)
      : screen(s), modes(std::move(saved)), bells(s), race(clock) {}

  bool too_small() const {
    return LINES < platform::screen_rows || COLS < platform::screen_columns;
  }

  void show_cursor(bool visible) {
    const int wanted = visible ? cursor_normal : cursor_invisible;
    if (wanted == cursor_visibility) return;
    curs_set(wanted);
    cursor_visibility = wanted;
  }

  void ring_bells() {
    for (int i = bells.due(); i > 0; --i)
      beep();
  }

  void draw_message() {
    erase();
    const std::vector<std::string> lines = too_small_message(COLS, LINES);
    const int top = (LINES - static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int left = (COLS - static_cast<int>(lines[i].size())) / 2;
      mvaddstr(top + static_cast<int>(i), left, lines[i].c_str());
    }
  }

  // Right of the game's screen, from its top row, if every line fits there whole.
  // Right of the game's screen from its top row if every line fits there whole, else under it
  // after a blank row if they fit there; never over the game's screen.
  void draw_beside() {
    const int screen_left = (COLS - platform::screen_columns) / 2;
    const int screen_top = (LINES - platform::screen_rows) / 2;
    std::size_t widest = 0;
    for (const std::string& line : beside)
      widest = std::max(widest, line.size());
    const auto count = static_cast<int>(beside.size());
    int left = screen_left + platform::screen_columns + 2;
    int top = screen_top;
    if (left + static_cast<int>(widest) > COLS || count > platform::screen_rows) {
      left = screen_left;
      top = screen_top + platform::screen_rows + 1;
      if (left + static_cast<int>(widest) > COLS || top + count > LINES) return;
    }
    for (int i = 0; i < count; ++i)
      mvaddstr(top + i, left, beside[static_cast<std::size_t>(i)].c_str());
  }

  void draw_cell(int row, int column, const platform::cell& c) {
    const cell_style style = style_for(c.attribute, colours);
    const wchar_t glyph[2] = {static_cast<wchar_t>(glyph_for(c.character, unicode)), L'\0'};
    cchar_t drawn{};
    setcchar(&drawn, glyph, attributes_of(style), style.pair, nullptr);
    mvadd_wch(row, column, &drawn);
  }

  void present(bool cursor_wanted) {
    ring_bells();
    if (LINES != shown_rows || COLS != shown_columns) {
      shown = showing::nothing;
      shown_rows = LINES;
      shown_columns = COLS;
    }
    if (too_small()) {
      if (shown != showing::message) {
        draw_message();
        shown = showing::message;
      }
      show_cursor(false);
      refresh();
      return;
    }
    if (shown != showing::game) {
      erase();
      draw_beside();
      sent.forget();
      shown = showing::game;
    }
    // The cursor stands where the game left it even while hidden.
    const int cursor = platform::cursor_cell(screen, true);
    const platform::frame_change change = sent.send(screen.cells(), cursor);
    if (!change.nothing()) {
      const int top = (LINES - platform::screen_rows) / 2;
      const int left = (COLS - platform::screen_columns) / 2;
      for (const platform::placed_cell& c : change.cells) {
        const platform::position at = platform::position_of(c.index);
        draw_cell(top + at.row, left + at.column, c.value);
      }
      const platform::position at = platform::position_of(cursor);
      move(top + at.row, left + at.column);
    }
    show_cursor(cursor_wanted);
    refresh();
  }

  // What next_input gives when a stroke pushed from elsewhere woke it.
  static constexpr int woken = -2;

  // The terminal's size changed, told by a signal that came while the game waited here:
  // curses is told, since it only looks for itself while it reads.
  bool resized() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return false;
    if (size.ws_row == LINES && size.ws_col == COLS) return false;
    resize_term(size.ws_row, size.ws_col);
    return true;
  }

  // Waits for the terminal's input, a resize or a wake; keys curses holds already come first.
  // The input itself is left to curses.
  int input_or_woken() {
    for (;;) {
      wtimeout(stdscr, 0);
      const int held = wgetch(stdscr);
      wtimeout(stdscr, -1);
      if (held != ERR) return held;
      std::array<pollfd, 2> watched{{{STDIN_FILENO, POLLIN, 0}, {wake_fd, POLLIN, 0}}};
      if (::poll(watched.data(), watched.size(), -1) < 0) {
        if (errno != EINTR) return next_read();
        if (resized()) return KEY_RESIZE;
        continue;
      }
      if ((watched[1].revents & POLLIN) == 0) return next_read();
      std::uint64_t count = 0;
      while (::read(wake_fd, &count, sizeof count) > 0) {
      }
      return woken;
    }
  }

  int next_read() {
    for (;;) {
      errno = 0;
      const int got = wgetch(stdscr);
      if (got != ERR) return got;
      // A blocking read that fails for any reason but a signal will fail again for ever.
      if (errno == EINTR) continue;
      throw platform::input_closed("the terminal has closed its input");
    }
  }

  int next_input() { return wake_fd >= 0 ? input_or_woken() : next_read(); }

  // What came within the Esc delay after an Esc, which curses has waited for already.
  std::optional<int> next_in_same_read() {
    wtimeout(stdscr, 0);
    const int next = wgetch(stdscr);
    wtimeout(stdscr, -1);
    if (next == ERR) return std::nullopt;
    if (next == KEY_RESIZE) {
      ungetch(KEY_RESIZE);
      return std::nullopt;
    }
    return next;
  }

  // The race waits, its clock stopped, until the terminal is big enough to show it again.
  void wait_while_too_small() {
    race.hold();
    while (too_small()) {
      if (next_input() == KEY_RESIZE) present(false);
    }
    race.resume();
  }

  void close() {
    if (wake_fd >= 0) ::close(wake_fd);
    wake_fd = -1;
    if (curses == nullptr) return;
    // Curses' own SIGTSTP handling goes with curses.
    stops.reset();
    endwin();
    for (const saved_modes& saved : modes)
      ::tcsetattr(saved.fd, TCSANOW, &saved.modes);
    delscreen(curses);
    curses = nullptr;
    guard.reset();
  }
};

opening session::open(const platform::text_screen& screen, platform::pace_clock& clock) {
  if (::isatty(STDIN_FILENO) == 0) return refuse("standard input is not a terminal");
  if (::isatty(STDOUT_FILENO) == 0) return refuse("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return refuse("TERM is not set, so the kind of terminal is unknown");
  }
  const bool unicode = choose_utf8_locale();

  const result<leave_strings> leave = describe_terminal(term, STDOUT_FILENO);
  if (!leave) return refuse(leave.error());

  std::vector<saved_modes> modes;
  const std::optional<saved_modes> input = modes_of(STDIN_FILENO);
  if (!input) return refuse("the terminal's modes cannot be read");
  modes.push_back(*input);
  if (!same_terminal(STDIN_FILENO, STDOUT_FILENO)) {
    if (const auto output = modes_of(STDOUT_FILENO)) modes.push_back(*output);
  }

  auto s = std::make_unique<state>(screen, modes, clock);
  // The handlers go in before curses changes anything.
  s->guard = std::make_unique<signal_guard>(restore_bytes(*leave), STDOUT_FILENO, modes);
  s->curses = newterm(term, stdout, stdin);
  if (s->curses == nullptr) return refuse("curses cannot start on this terminal");
  set_term(s->curses);
  s->unicode = unicode;

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  set_escdelay(escape_delay_ms);
  // Curses would otherwise hold back the race's frames while a key waits to be read.
  typeahead(-1);
  // Ctrl-S and Ctrl-Q are keys like any other, not the terminal's flow control. The modes
  // saved above put it back on every way out.
  if (termios playing{}; ::tcgetattr(STDIN_FILENO, &playing) == 0) {
    playing.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &playing);
    def_prog_mode();
  }
  s->stops = std::make_unique<stop_watch>();
  s->colours = start_colours();
  s->keys.emplace(learn_keys(input->modes), unicode);

  return std::unique_ptr<session>(new session(std::move(s)));
}

session::session(std::unique_ptr<state> s) : state_(std::move(s)) {}

session::~session() {
  close();
}

void session::await_strokes() {
  state& s = *state_;
  if (s.curses == nullptr) throw platform::input_closed("the terminal session is closed");
  s.present(true);
  const int got = s.next_input();
  // Keys pressed while the game cannot be seen are not the game's.
  if (got == state::woken || got == KEY_RESIZE || s.too_small()) return;
  if (got != ascii_escape) {
    push(s.keys->feed(got));
    return;
  }
  for (const platform::key_stroke& stroke :
       s.keys->after_escape([&s] { return s.next_in_same_read(); })) {
    push(stroke);
  }
}

void session::let_others_push() {
  if (state_->wake_fd < 0) state_->wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

void session::show_beside(std::vector<std::string> lines) {
  state_->beside = std::move(lines);
  state_->shown = state::showing::nothing;
}

void session::wake() {
  if (state_->wake_fd < 0) return;
  const std::uint64_t one = 1;
  // A counter that is full already wakes the wait all the same.
  [[maybe_unused]] const ssize_t written = ::write(state_->wake_fd, &one, sizeof one);
}

void session::pace(std::int16_t step) {
  state& s = *state_;
  if (s.curses == nullptr) return;
  s.race.pace(step, [&s] {
    s.present(false);
    if (s.too_small()) s.wait_while_too_small();
  });
}

void session::discard_typed_ahead() {
  state& s = *state_;
  if (s.curses == nullptr) return;
  // A stroke read half-way keeps its scan code; everything after it goes.
  queued_keyboard::discard_typed_ahead();
  s.keys->reset();
  flushinp();
}

void session::finish() {
  if (state_->curses == nullptr) return;
  state_->present(true);
  close();
}

void session::close() {
  state_->close();
}

}  // namespace hooves::terminal
