/*
 * Breaks a text into rows no wider than the window and pages through them until Esc. The layout is
 * made once, from the width found on entry, so scrolling only moves the index of the row shown at
 * the top. Each key that moves it is followed by a clamp, and then the whole area is written
 * again.
 */
#include "platform/text_viewer.h"

#include <algorithm>

#include "platform/keyboard_input.h"
#include "platform/pc_keys.h"

namespace hooves::platform {

namespace {
constexpr int tab_width = 8;
}  // namespace

std::vector<std::string> layout_text(std::string_view text, int width) {
  std::vector<std::string> rows;
  if (width <= 0) return rows;
  std::string row;
  const auto full = static_cast<std::size_t>(width);
  for (char c : text) {
    if (c == '\n') {
      rows.push_back(std::move(row));
      row.clear();
      continue;
    }
    if (c == '\t') {
      const std::size_t stop = (row.size() / tab_width + 1) * tab_width;
      // The stop is cut off at the width: at width 10, a tab after 9 characters aims for 16 but
      // adds one space. Full rows are pushed at once, so the row is shorter than the width here
      // and the subtraction cannot wrap around.
      row.append(std::min(stop, full) - row.size(), ' ');
    } else {
      row.push_back(c);
    }
    if (row.size() >= full) {
      rows.push_back(std::move(row));
      row.clear();
    }
  }
  // Text that ends in a newline gets no extra empty row.
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

void view_text(services& io, std::string_view text) {
  text_screen& s = io.screen;
  const int height = s.area_height();
  const int width = s.area_width();
  const std::vector<std::string> rows = layout_text(text, width);
  // With 20 rows and a height of 14 the top stops at 6; a text that fits stays at 0.
  const int last_top = std::max(static_cast<int>(rows.size()) - height, 0);
  const expecting scrolling(io, key_request::scrolling);
  int top = 0;
  for (;;) {
    for (int r = 0; r < height; ++r) {
      const std::size_t index = static_cast<std::size_t>(top) + static_cast<std::size_t>(r);
      s.write_field(r, 0, width, index < rows.size() ? std::string_view(rows[index]) : "");
    }
    if (height > 0 && width > 0) s.set_cursor(0, 0);
    const std::uint8_t c = read_key(io);
    if (c == pc_keys::escape) return;
    // Cursor keys come as two reads, the prefix and then a scan code, so the second must be taken
    // even when no case matches it.
    if (c != pc_keys::extended_prefix) continue;
    switch (read_key(io)) {
      case pc_keys::scan::up:
        top -= 1;
        break;
      case pc_keys::scan::down:
        top += 1;
        break;
      case pc_keys::scan::page_up:
        top -= height;
        break;
      case pc_keys::scan::page_down:
        top += height;
        break;
      case pc_keys::scan::home:
        top = 0;
        break;
      case pc_keys::scan::end:
        top = last_top;
        break;
      default:
        break;
    }
    top = std::clamp(top, 0, last_top);
  }
}

}  // namespace hooves::platform
