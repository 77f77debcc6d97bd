#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hooves::platform {

inline constexpr int screen_rows = 16;
inline constexpr int screen_columns = 40;
inline constexpr int lowest_window_number = 1;
inline constexpr int highest_window_number = 127;

// Where a cell sits in the screen's cells, row by row from the top left.
constexpr std::size_t cell_index(int row, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(screen_columns) +
         static_cast<std::size_t>(column);
}

// Code page 437 character plus PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink).
struct cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  friend bool operator==(const cell&, const cell&) = default;
};

struct position {
  int row = 0;
  int column = 0;
  friend bool operator==(const position&, const position&) = default;
};

// The PC text screen with numbered, framed, overlapping windows. Texts are code page 437 bytes.
//
// Windows behave like the classic save-under window libraries: opening a window saves the
// cells it covers and closing it puts exactly those cells back; writing always goes to the
// current window, which selecting brings to the front with the contents it had when it was
// last current. Every misuse throws platform_error.
class text_screen {
 public:
  text_screen();

  void open_window(int number, std::uint8_t screen_attribute, std::uint8_t frame_attribute,
                   std::string_view title, int row, int column, int height, int width);
  void select_window(int number);
  // False when no window is open.
  bool close_window();
  void clear_window();
  void set_cursor(int row, int column);
  void write_text(std::string_view text);
  void write_char(std::uint8_t character);
  void write_int(std::int64_t number);
  void write_field(int row, int column, int length, std::string_view text);
  void set_field_attribute(int row, int column, int length, std::uint8_t attribute);
  void sound_beep() { ++beeps_; }

  // Reading back, for the front ends and the tests.
  const cell& at(int row, int column) const;
  const std::vector<cell>& cells() const { return cells_; }
  std::optional<int> current_window() const;
  bool is_open(int number) const;
  // Open window numbers, oldest first.
  std::vector<int> open_windows() const;
  // The cursor of the current window (or of the bare screen) in screen coordinates.
  position cursor() const;
  // The cursor of the current window inside its writable area.
  position area_cursor() const;
  // Rows and columns of the current window's writable area.
  int area_height() const;
  int area_width() const;
  // How often the bell was asked for since the screen was made.
  std::uint64_t beeps() const { return beeps_; }

 private:
  struct rectangle {
    int row = 0;
    int column = 0;
    int height = 0;
    int width = 0;
  };
  struct window {
    int number = 0;
    std::uint8_t screen_attribute = 7;
    std::uint8_t frame_attribute = 0;
    rectangle outer;
    rectangle area;
    position cursor;
    std::vector<cell> saved_under;
    std::vector<cell> contents;
    std::optional<int> opened_from;
  };

  window* find(int number);
  const window* find(int number) const;
  window* current();
  const window* current() const;
  rectangle current_area() const;
  std::uint8_t current_attribute() const;
  position& current_cursor();
  void put(int row, int column, cell value);
  // The current window's cells as it holds them, and writing into them.
  cell current_cell(int row, int column) const;
  void put_current(int row, int column, cell value);
  static std::size_t own_index(const window& w, int row, int column);
  cell& cell_at(int row, int column);
  std::vector<cell> copy_out(const rectangle& r) const;
  void copy_in(const rectangle& r, const std::vector<cell>& saved);
  void remember_current_contents();
  void new_line();
  void scroll_up();
  void draw_frame(const window& w, std::string_view title);
  void check_field(int row, int column, int length, const char* what) const;

  std::vector<cell> cells_;
  std::vector<window> windows_;  // oldest first
  std::optional<int> current_;
  // The current window lies under others: it became current again when one closed.
  bool current_behind_ = false;
  position bare_cursor_;
  std::uint64_t beeps_ = 0;
};

}  // namespace hooves::platform
