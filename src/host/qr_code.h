#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hooves::host {

// A QR code's modules, row by row, true for dark; empty when the text does not fit one.
struct qr_modules {
  int size = 0;
  std::vector<bool> dark;
  bool at(int row, int column) const;
};
std::optional<qr_modules> qr_code_of(std::string_view text);

// The code in half blocks, two module rows a line, with its quiet zone: light modules are
// drawn, for a terminal that writes light on dark.
std::vector<std::string> qr_lines(const qr_modules& code);

// The code as an SVG image, dark on white, for the shared screen.
std::string qr_svg(const qr_modules& code);

}  // namespace hooves::host
