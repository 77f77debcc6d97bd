/*
 * Finds a width for printed lines by trying its sources in turn, accepting only a positive number
 * from each.
 */
#include "terminal/line_width.h"

#include <sys/ioctl.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace hooves::terminal {

namespace {

constexpr int usual_width = 80;

}  // namespace

int line_width(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS")) {
    const std::string_view text(columns);
    int width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    // The whole text must be a number: 132 is taken, but 132x leaves end short and gives 80.
    if (error == std::errc{} && end == text.data() + text.size() && width > 0) return width;
  }
  return usual_width;
}

}  // namespace hooves::terminal
