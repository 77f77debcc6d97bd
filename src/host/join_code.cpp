#include "host/join_code.h"

#include <random>

namespace hooves::host {

namespace {

constexpr int code_length = 4;
constexpr int token_words = 4;  // of 32 bits each
constexpr int hex_per_word = 8;

}  // namespace

std::string new_join_code() {
  std::random_device device;
  std::uniform_int_distribution<int> letter(0, 25);
  std::string code;
  for (int i = 0; i < code_length; ++i)
    code += static_cast<char>('A' + letter(device));
  return code;
}

std::string new_seat_token() {
  static constexpr char digits[] = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<std::uint32_t> word;
  std::string token;
  for (int i = 0; i < token_words; ++i) {
    std::uint32_t bits = word(device);
    for (int d = 0; d < hex_per_word; ++d, bits >>= 4)
      token += digits[bits & 0xF];
  }
  return token;
}

}  // namespace hooves::host
