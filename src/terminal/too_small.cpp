/*
 * Wraps three wordings of the size message, longest first, to the terminal's width and returns the
 * first that fits its height.
 */
#include "terminal/too_small.h"

#include <sstream>

#include "platform/text_screen.h"

namespace hooves::terminal {

namespace {

std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    // A word wider than the line is cut, not carried over: at width 3, "40x16" becomes "40x".
    if (word.size() > width) word.resize(width);
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> too_small_message(int columns, int rows) {
  // Must come before the casts to size_t, which would turn a negative size into a huge one.
  if (columns <= 0 || rows <= 0) return {};
  const std::string needed =
      std::to_string(platform::screen_columns) + "x" + std::to_string(platform::screen_rows);
  const std::string now = std::to_string(columns) + "x" + std::to_string(rows);
  // From the friendliest to the tersest; the first that fits is shown.
  const std::string texts[] = {
      "Hooves and Fortune needs a terminal of at least " + needed + "; this one is " + now + ".",
      "Needs at least " + needed + ", not " + now + ".",
      needed + " needed",
  };
  const auto width = static_cast<std::size_t>(columns);
  const auto height = static_cast<std::size_t>(rows);
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    lines = wrap(text, width);
    if (lines.size() <= height) return lines;
  }
  // Here lines holds the shortest text, still too tall: with 5 columns and 1 row, only "40x16" is
  // left.
  lines.resize(height);
  return lines;
}

}  // namespace hooves::terminal
