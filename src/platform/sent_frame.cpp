/*
 * Works out which cells differ between one frame and the next. Sending both compares and
 * remembers, while whole() repeats the remembered frame without changing it.
 */
#include "platform/sent_frame.h"

#include <algorithm>

namespace hooves::platform {

int cursor_cell(const text_screen& screen, bool wanted) {
  if (!wanted) return no_cursor;
  const position at = screen.cursor();
  return static_cast<int>(cell_index(std::clamp(at.row, 0, screen_rows - 1),
                                     std::clamp(at.column, 0, screen_columns - 1)));
}

frame_change sent_frame::send(const std::vector<cell>& cells, int cursor) {
  frame_change change;
  // A frame of another size also goes whole, which keeps cells_[i] in range in the loop below.
  const bool whole = !sent_ || cells_.size() != cells.size();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (whole || cells_[i] != cells[i]) change.cells.push_back({static_cast<int>(i), cells[i]});
  }
  change.cursor_moved = !sent_ || cursor != cursor_;
  cells_ = cells;
  cursor_ = cursor;
  sent_ = true;
  return change;
}

frame_change sent_frame::whole() const {
  frame_change change;
  change.cells.reserve(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i)
    change.cells.push_back({static_cast<int>(i), cells_[i]});
  change.cursor_moved = sent_;
  return change;
}

void sent_frame::forget() {
  // The cells are kept, so whole() still returns them, but it reports no cursor move until the
  // next send.
  sent_ = false;
}

}  // namespace hooves::platform
