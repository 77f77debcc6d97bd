/*
 * Turns text into a grid of dark and light modules with libqrencode, then draws the grid for a
 * terminal or as SVG. Both drawings read modules through one lookup that counts whatever lies
 * outside the grid as light. The terminal drawing gets its quiet zone by walking past the edges;
 * the SVG one shifts each dark module inward.
 */
#include "host/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace hooves::host {

namespace {

constexpr int quiet_zone = 2;  // modules of light around the code

struct qr_free {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

bool qr_modules::at(int row, int column) const {
  if (row < 0 || column < 0 || row >= size || column >= size) return false;
  return dark[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
              static_cast<std::size_t>(column)];
}

std::optional<qr_modules> qr_code_of(std::string_view text) {
  const std::string copy(text);
  // Version 0 lets the library pick the smallest size that holds the text. It reads up to a
  // terminating zero, which a string_view need not have, hence the copy.
  const std::unique_ptr<QRcode, qr_free> code(
      QRcode_encodeString8bit(copy.c_str(), 0, QR_ECLEVEL_M));
  if (!code) return std::nullopt;
  qr_modules modules;
  modules.size = code->width;
  // Only the lowest bit of a module's byte says dark.
  for (int i = 0; i < code->width * code->width; ++i)
    modules.dark.push_back((code->data[i] & 1) != 0);
  return modules;
}

std::vector<std::string> qr_lines(const qr_modules& code) {
  std::vector<std::string> lines;
  const int first = -quiet_zone;
  const int last = code.size + quiet_zone;
  for (int row = first; row < last; row += 2) {
    std::string line;
    for (int column = first; column < last; ++column) {
      const bool top = !code.at(row, column);
      // With 21 modules the rows run from -2 to 22, an odd 25, so the last line has no row below
      // and its bottom half stays blank.
      const bool bottom = row + 1 < last && !code.at(row + 1, column);
      line += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string qr_svg(const qr_modules& code) {
  const int side = code.size + 2 * quiet_zone;
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" +
                    std::to_string(side) + " " + std::to_string(side) +
                    R"(" shape-rendering="crispEdges"><rect width="100%" height="100%" )"
                    R"(fill="#fff"/><path fill="#000" d=")";
  for (int row = 0; row < code.size; ++row) {
    for (int column = 0; column < code.size; ++column) {
      if (!code.at(row, column)) continue;
      // Draws a unit square: module (0, 0) becomes "M2 2h1v1h-1z".
      svg += "M" + std::to_string(column + quiet_zone) + " " + std::to_string(row + quiet_zone) +
             "h1v1h-1z";
    }
  }
  svg += "\"/></svg>";
  return svg;
}

}  // namespace hooves::host
