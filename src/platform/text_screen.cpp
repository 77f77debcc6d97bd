/*
 * Keeps one grid of character and attribute cells, the screen as it is seen, and draws overlapping
 * windows on it. Each window stores the cells that lay under it when it opened and, once another
 * window has taken its place, a copy of its own cells. Writing goes through put_current to the
 * current window, or to the bare screen when there is none; while current_behind_ is set, the
 * window's own copy is updated as well. Cursors and fields count from the inside of the window,
 * whereas the grid counts from the screen's corner.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/platform_error.h"

namespace hooves::platform {

namespace {

constexpr std::uint8_t bare_screen_attribute = 7;
constexpr std::uint8_t blank = ' ';
constexpr int tab_width = 8;

// Single-line box drawing in code page 437.
constexpr std::uint8_t frame_top_left = 218;
constexpr std::uint8_t frame_top_right = 191;
constexpr std::uint8_t frame_bottom_left = 192;
constexpr std::uint8_t frame_bottom_right = 217;
constexpr std::uint8_t frame_horizontal = 196;
constexpr std::uint8_t frame_vertical = 179;

std::string describe(int number) {
  return "window " + std::to_string(number);
}

}  // namespace

// Turns a screen position into a place in the window's stored cells, which cover the outer
// rectangle, frame included, row by row as copy_out saves them. For a window 10 wide at row 2,
// column 5, screen cell (3, 7) gives 1 * 10 + 2 = 12.
std::size_t text_screen::own_index(const window& w, int row, int column) {
  return static_cast<std::size_t>(row - w.outer.row) * static_cast<std::size_t>(w.outer.width) +
         static_cast<std::size_t>(column - w.outer.column);
}

text_screen::text_screen()
    : cells_(static_cast<std::size_t>(screen_rows * screen_columns),
             cell{blank, bare_screen_attribute}) {}

// The pointer leads into windows_, so do not keep it across opening or closing a window.
text_screen::window* text_screen::find(int number) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [number](const window& w) { return w.number == number; });
  return it == windows_.end() ? nullptr : &*it;
}

const text_screen::window* text_screen::find(int number) const {
  return const_cast<text_screen*>(this)->find(number);
}

text_screen::window* text_screen::current() {
  return current_ ? find(*current_) : nullptr;
}

const text_screen::window* text_screen::current() const {
  return current_ ? find(*current_) : nullptr;
}

// With no window current the whole screen serves as the area, with its own cursor and attribute,
// so the writing methods need no separate case for it.
text_screen::rectangle text_screen::current_area() const {
  const window* w = current();
  return w ? w->area : rectangle{0, 0, screen_rows, screen_columns};
}

std::uint8_t text_screen::current_attribute() const {
  const window* w = current();
  return w ? w->screen_attribute : bare_screen_attribute;
}

// Returns a reference so that callers move the stored cursor itself.
position& text_screen::current_cursor() {
  window* w = current();
  return w ? w->cursor : bare_cursor_;
}

cell& text_screen::cell_at(int row, int column) {
  return cells_[cell_index(row, column)];
}

// Checks its coordinates, unlike cell_at, which relies on its callers to stay on the screen.
const cell& text_screen::at(int row, int column) const {
  if (row < 0 || row >= screen_rows || column < 0 || column >= screen_columns) {
    throw platform_error("screen cell (" + std::to_string(row) + ", " + std::to_string(column) +
                         ") is outside the 40x16 screen");
  }
  return cells_[cell_index(row, column)];
}

// Only a window behind others keeps cells of its own; the look-up is left out for the others.
cell text_screen::current_cell(int row, int column) const {
  // A window in front has its cells on the screen, and its stored copy may be out of date.
  const window* w = current_behind_ ? current() : nullptr;
  if (!w) return cells_[cell_index(row, column)];
  return w->contents[own_index(*w, row, column)];
}

// The screen is written even when the window is behind others, so new text shows at once; the
// stored copy gets it too, so that selecting the window later does not bring back old cells.
void text_screen::put_current(int row, int column, cell value) {
  put(row, column, value);
  if (!current_behind_) return;
  if (window* w = current()) w->contents[own_index(*w, row, column)] = value;
}

void text_screen::put(int row, int column, cell value) {
  cell_at(row, column) = value;
}

std::vector<cell> text_screen::copy_out(const rectangle& r) const {
  std::vector<cell> saved;
  saved.reserve(static_cast<std::size_t>(r.height) * static_cast<std::size_t>(r.width));
  for (int row = r.row; row < r.row + r.height; ++row) {
    for (int column = r.column; column < r.column + r.width; ++column) {
      saved.push_back(cells_[cell_index(row, column)]);
    }
  }
  return saved;
}

// The inverse of copy_out: it walks the rectangle in the same order and needs at least height *
// width saved cells, which it does not check.
void text_screen::copy_in(const rectangle& r, const std::vector<cell>& saved) {
  auto next = saved.begin();
  for (int row = r.row; row < r.row + r.height; ++row) {
    for (int column = r.column; column < r.column + r.width; ++column) {
      put(row, column, *next++);
    }
  }
}

void text_screen::remember_current_contents() {
  // A window behind others has kept its own cells; the screen shows theirs over it.
  if (current_behind_) return;
  if (window* w = current()) w->contents = copy_out(w->outer);
}

void text_screen::draw_frame(const window& w, std::string_view title) {
  const rectangle& r = w.outer;
  const std::uint8_t a = w.frame_attribute;
  const int bottom = r.row + r.height - 1;
  const int right = r.column + r.width - 1;
  for (int column = r.column + 1; column < right; ++column) {
    put(r.row, column, {frame_horizontal, a});
    put(bottom, column, {frame_horizontal, a});
  }
  for (int row = r.row + 1; row < bottom; ++row) {
    put(row, r.column, {frame_vertical, a});
    put(row, right, {frame_vertical, a});
  }
  put(r.row, r.column, {frame_top_left, a});
  put(r.row, right, {frame_top_right, a});
  put(bottom, r.column, {frame_bottom_left, a});
  put(bottom, right, {frame_bottom_right, a});

  // The title is cut to leave at least one bar before the right corner, then centred. In a window
  // 20 wide, a title of 4 has (20 - 2 - 4) / 2 = 7 bars on its left; one of 30 is cut to 17 and
  // starts right after the corner.
  const int room = std::max(r.width - 3, 0);
  const std::string_view shown = title.substr(0, std::min<std::size_t>(title.size(), room));
  const int length = static_cast<int>(shown.size());
  const int bars = (r.width - 2 - length) / 2;
  for (int i = 0; i < length; ++i) {
    put(r.row, r.column + 1 + bars + i, {static_cast<std::uint8_t>(shown[i]), a});
  }
}

// Checks everything before changing anything, so a refused window leaves the screen and the
// current window as they were. A frame attribute of 0 means no frame.
void text_screen::open_window(int number, std::uint8_t screen_attribute,
                              std::uint8_t frame_attribute, std::string_view title, int row,
                              int column, int height, int width) {
  if (number < lowest_window_number || number > highest_window_number) {
    throw platform_error("cannot open " + describe(number) + ": window numbers run from 1 to 127");
  }
  if (find(number)) throw platform_error("cannot open " + describe(number) + ": it is open");
  // A frame takes a cell on each side, so 2 by 2 is the smallest framed window, and its inside is
  // empty.
  const int least = frame_attribute != 0 ? 2 : 1;
  if (row < 0 || column < 0 || height < least || width < least || row + height > screen_rows ||
      column + width > screen_columns) {
    throw platform_error("cannot open " + describe(number) + " at row " + std::to_string(row) +
                         ", column " + std::to_string(column) + ", " + std::to_string(height) +
                         " rows by " + std::to_string(width) +
                         " columns: it does not fit the 40x16 screen");
  }
  // Has to come before any drawing: otherwise the window being left would store the new window's
  // cells wherever the two overlap.
  remember_current_contents();

  window w;
  w.number = number;
  w.screen_attribute = screen_attribute;
  w.frame_attribute = frame_attribute;
  w.outer = {row, column, height, width};
  // A framed window of 6 rows by 20 columns at row 2, column 5 gets an inside of 4 by 18 at row 3,
  // column 6.
  w.area = frame_attribute != 0 ? rectangle{row + 1, column + 1, height - 2, width - 2} : w.outer;
  // Also taken before the frame is drawn, since closing puts these cells back.
  w.saved_under = copy_out(w.outer);
  w.opened_from = current_;
  if (frame_attribute != 0) draw_frame(w, title);
  for (int r = w.area.row; r < w.area.row + w.area.height; ++r) {
    for (int c = w.area.column; c < w.area.column + w.area.width; ++c) {
      put(r, c, {blank, screen_attribute});
    }
  }
  windows_.push_back(std::move(w));
  current_ = number;
  current_behind_ = false;
}

// Brings an open window to the front by redrawing its stored cells, frame included. The order in
// windows_ and the window's saved_under stay as they were at opening.
void text_screen::select_window(int number) {
  if (number < lowest_window_number || number > highest_window_number) {
    throw platform_error("cannot select " + describe(number) +
                         ": window numbers run from 1 to 127");
  }
  window* w = find(number);
  if (!w) throw platform_error("cannot select " + describe(number) + ": it is not open");
  if (current_ == number && !current_behind_) return;
  remember_current_contents();
  // The stored cells are complete here: a window becomes current on opening and gives that up,
  // while still open, only through opening or selecting another, and both store its cells first.
  copy_in(w->outer, w->contents);
  current_ = number;
  current_behind_ = false;
}

// Closes the current window and goes back to the one it was opened from; returns false when no
// window is current.
bool text_screen::close_window() {
  window* w = current();
  if (!w) return false;
  copy_in(w->outer, w->saved_under);
  // Copied out now, because erasing the window below leaves w pointing at nothing usable.
  std::optional<int> back = w->opened_from;
  const int closing = w->number;
  std::erase_if(windows_, [closing](const window& each) { return each.number == closing; });
  // The window it was opened from may have been closed in the meantime. The latest opened of those
  // still open is then taken, or the bare screen if none is left.
  if (back && !find(*back)) back.reset();
  if (!back && !windows_.empty()) back = windows_.back().number;
  current_ = back;
  // The window current again may lie under windows opened since; it keeps its own cells until
  // it is selected and comes to the front.
  current_behind_ = back.has_value();
  return true;
}

// Blanks only the inside, so a frame and its title stay, and puts the cursor back at the top left.
void text_screen::clear_window() {
  const rectangle r = current_area();
  const std::uint8_t a = current_attribute();
  for (int row = r.row; row < r.row + r.height; ++row) {
    for (int column = r.column; column < r.column + r.width; ++column)
      put_current(row, column, {blank, a});
  }
  current_cursor() = {0, 0};
}

// Takes a position counted from the inside of the window. An area with no rows or columns refuses
// every position.
void text_screen::set_cursor(int row, int column) {
  const rectangle r = current_area();
  if (row < 0 || row >= r.height || column < 0 || column >= r.width) {
    throw platform_error("cursor (" + std::to_string(row) + ", " + std::to_string(column) +
                         ") is outside the " + std::to_string(r.height) + "x" +
                         std::to_string(r.width) + " area of " +
                         (current_ ? describe(*current_) : std::string("the screen")));
  }
  current_cursor() = {row, column};
}

// Goes from the top down, so each row is copied up before it is overwritten itself. The area must
// have at least one row, since the last line is blanked without a check; write_char returns early
// for an empty area.
void text_screen::scroll_up() {
  const rectangle r = current_area();
  const std::uint8_t a = current_attribute();
  for (int row = r.row; row < r.row + r.height - 1; ++row) {
    for (int column = r.column; column < r.column + r.width; ++column) {
      put_current(row, column, current_cell(row + 1, column));
    }
  }
  for (int column = r.column; column < r.column + r.width; ++column) {
    put_current(r.row + r.height - 1, column, {blank, a});
  }
}

void text_screen::new_line() {
  const rectangle r = current_area();
  position& at_cursor = current_cursor();
  at_cursor.column = 0;
  // Past the last row the text moves up instead, and the cursor stays on the bottom row.
  if (++at_cursor.row >= r.height) {
    scroll_up();
    at_cursor.row = r.height - 1;
  }
}

void text_screen::write_char(std::uint8_t character) {
  const rectangle r = current_area();
  if (r.height == 0 || r.width == 0) return;  // a frame with nothing inside
  position& at_cursor = current_cursor();
  if (character == '\n') {
    // A line break also blanks the rest of the row, so older text to the right of the cursor does
    // not remain.
    for (int column = at_cursor.column; column < r.width; ++column) {
      put_current(r.row + at_cursor.row, r.column + column, {blank, current_attribute()});
    }
    new_line();
  } else if (character == '\t') {
    // Moves to the next multiple of 8 without touching the cells passed over: from column 3 to 8,
    // and from 8 to 16. In an area 18 wide, a tab at column 16 would reach 24 and so starts a new
    // line.
    at_cursor.column = (at_cursor.column / tab_width + 1) * tab_width;
    if (at_cursor.column >= r.width) new_line();
  } else {
    put_current(r.row + at_cursor.row, r.column + at_cursor.column,
                {character, current_attribute()});
    // Wraps as soon as the last column is filled, which keeps the cursor inside the area; filling
    // the bottom right cell therefore scrolls at once.
    if (++at_cursor.column >= r.width) new_line();
  }
}

void text_screen::write_text(std::string_view text) {
  for (char c : text)
    write_char(static_cast<std::uint8_t>(c));
}

void text_screen::write_int(std::int64_t number) {
  write_text(std::to_string(number));
}

// Fields do not wrap, so the whole run has to fit in one row. A length of 0 passes even at the
// column just past the end.
void text_screen::check_field(int row, int column, int length, const char* what) const {
  const rectangle r = current_area();
  if (row < 0 || row >= r.height || column < 0 || length < 0 || column + length > r.width) {
    throw platform_error(std::string(what) + " of " + std::to_string(length) + " cells at (" +
                         std::to_string(row) + ", " + std::to_string(column) + ") is outside the " +
                         std::to_string(r.height) + "x" + std::to_string(r.width) + " area of " +
                         (current_ ? describe(*current_) : std::string("the screen")));
  }
}

// Replaces characters but keeps each cell's attribute and leaves the cursor alone. Text that is
// too long is cut and short text is padded: length 5 with "AB" writes A, B and three blanks.
void text_screen::write_field(int row, int column, int length, std::string_view text) {
  check_field(row, column, length, "field");
  const rectangle r = current_area();
  for (int i = 0; i < length; ++i) {
    const cell target = current_cell(r.row + row, r.column + column + i);
    const auto shown =
        i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : blank;
    put_current(r.row + row, r.column + column + i, {shown, target.attribute});
  }
}

// The counterpart of write_field: the characters stay and only their attribute changes.
void text_screen::set_field_attribute(int row, int column, int length, std::uint8_t attribute) {
  check_field(row, column, length, "attribute run");
  const rectangle r = current_area();
  for (int i = 0; i < length; ++i) {
    const cell target = current_cell(r.row + row, r.column + column + i);
    put_current(r.row + row, r.column + column + i, {target.character, attribute});
  }
}

std::optional<int> text_screen::current_window() const {
  return current_;
}

bool text_screen::is_open(int number) const {
  return find(number) != nullptr;
}

// Lists the numbers in the order the windows were opened; selecting one does not move it.
std::vector<int> text_screen::open_windows() const {
  std::vector<int> numbers;
  for (const window& w : windows_)
    numbers.push_back(w.number);
  return numbers;
}

// Gives the cursor in screen coordinates, while area_cursor counts from the inside of the window.
// With an inside starting at row 3, column 6, a cursor at (0, 2) is returned as (3, 8).
position text_screen::cursor() const {
  const rectangle r = current_area();
  const window* w = current();
  const position p = w ? w->cursor : bare_cursor_;
  return {r.row + p.row, r.column + p.column};
}

position text_screen::area_cursor() const {
  const window* w = current();
  return w ? w->cursor : bare_cursor_;
}

int text_screen::area_height() const {
  return current_area().height;
}
int text_screen::area_width() const {
  return current_area().width;
}

}  // namespace hooves::platform
