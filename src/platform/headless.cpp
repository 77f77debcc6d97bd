#include "platform/headless.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/platform_error.h"

namespace hooves::platform {

std::uint8_t scripted_keyboard::read_key() {
  read_while.push_back(expected);
  if (codes_.empty()) {
    throw input_closed("the key script ran out after " + std::to_string(taken_) + " keys");
  }
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  ++taken_;
  return code;
}

scripted_keyboard& scripted_keyboard::type(std::string_view characters) {
  for (char c : characters)
    codes_.push_back(static_cast<std::uint8_t>(c));
  return *this;
}

scripted_keyboard& scripted_keyboard::press(std::uint8_t code) {
  codes_.push_back(code);
  return *this;
}

scripted_keyboard& scripted_keyboard::press_extended(std::uint8_t scan_code) {
  codes_.push_back(pc_keys::extended_prefix);
  codes_.push_back(scan_code);
  return *this;
}

scripted_random::scripted_random(std::uint64_t fallback_seed) : fallback_state_(fallback_seed) {}

double scripted_random::random_fraction() {
  ++taken_;
  if (!values_.empty()) {
    const double r = values_.front();
    values_.pop_front();
    return r;
  }
  if (!fallback_state_) {
    throw std::logic_error("the random script ran out after " + std::to_string(taken_ - 1) +
                           " numbers");
  }
  // splitmix64: small, fast and good enough for scripted games.
  std::uint64_t z = (*fallback_state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

scripted_random& scripted_random::then(std::initializer_list<double> values) {
  values_.insert(values_.end(), values);
  return *this;
}

scripted_random& scripted_random::then(double value) {
  values_.push_back(value);
  return *this;
}

std::optional<std::string> memory_file_reader::read_text_file(std::string_view name) {
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> screen_lines(const text_screen& screen) {
  std::vector<std::string> lines;
  for (int row = 0; row < screen_rows; ++row) {
    std::string line;
    for (int column = 0; column < screen_columns; ++column) {
      append_utf8(line, cp437_to_unicode(screen.at(row, column).character));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string screen_text(const text_screen& screen) {
  std::string text;
  for (const std::string& line : screen_lines(screen)) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::uint8_t> row_attributes(const text_screen& screen, int row) {
  std::vector<std::uint8_t> attributes;
  for (int column = 0; column < screen_columns; ++column) {
    attributes.push_back(screen.at(row, column).attribute);
  }
  return attributes;
}

}  // namespace hooves::platform
