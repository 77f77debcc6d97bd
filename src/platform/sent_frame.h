#pragma once

#include <vector>

#include "platform/text_screen.h"

namespace hooves::platform {

// The cursor as a front end sends it: the cell it stands on, row * 40 + column, or none.
inline constexpr int no_cursor = -1;

// The screen's cursor, held inside the screen, as the cell it stands on; no_cursor when it is
// not to be seen.
int cursor_cell(const text_screen& screen, bool wanted);

// Where the cell of an index sits.
constexpr position position_of(int index) {
  return {index / screen_columns, index % screen_columns};
}

// A cell of the screen and where it sits, row * 40 + column.
struct placed_cell {
  int index = 0;
  cell value;
  friend bool operator==(const placed_cell&, const placed_cell&) = default;
};

// What a frame changes on a device that shows the frame sent before it.
struct frame_change {
  std::vector<placed_cell> cells;
  bool cursor_moved = false;
  bool nothing() const { return cells.empty() && !cursor_moved; }
};

// The frame a front end sent its device last, so that only what changed goes next time. A
// device that has shown nothing yet is sent every cell and the cursor.
class sent_frame {
 public:
  // What `cells` and `cursor` change from the frame sent last; they are the frame sent last
  // from then on.
  frame_change send(const std::vector<cell>& cells, int cursor);
  // The frame sent last as a whole, for a device that has just come: nothing before a frame
  // has been sent.
  frame_change whole() const;
  // The device lost what it showed: the next frame goes whole.
  void forget();

  int cursor() const { return cursor_; }

 private:
  std::vector<cell> cells_;
  int cursor_ = no_cursor;
  bool sent_ = false;
};

}  // namespace hooves::platform
