/*
 * Makes the join code, the seat tokens and the link's secret from the random device, and checks
 * the code a page gives back. is_code_form looks only at the shape of a text, while check_code
 * compares it with the real code and secret and tells which of the two forms matched. Its
 * comparisons go through same_secret.
 */
#include "host/join_code.h"

#include <algorithm>
#include <random>

namespace hooves::host {

namespace {

constexpr int token_words = 4;  // of 32 bits each
constexpr int hex_per_word = 8;

bool is_capital_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

std::string random_hex(const char* digits) {
  std::random_device device;
  // With no bounds given, the range is 0 to the type's largest value, so all 32 bits of a word are
  // random.
  std::uniform_int_distribution<std::uint32_t> word;
  std::string hex;
  for (int i = 0; i < token_words; ++i) {
    // Eight digits come from each word, the lowest four bits first: 0x1234ABCD is written
    // "dcba4321" with the small digits.
    std::uint32_t bits = word(device);
    for (int d = 0; d < hex_per_word; ++d, bits >>= 4)
      hex += digits[bits & 0xF];
  }
  return hex;
}

}  // namespace

std::string new_join_code() {
  std::random_device device;
  // Both ends are included: 0 gives A and 25 gives Z.
  std::uniform_int_distribution<int> letter(0, 25);
  std::string code;
  for (std::size_t i = 0; i < code_letters; ++i)
    code += static_cast<char>('A' + letter(device));
  return code;
}

std::string new_seat_token() {
  return random_hex("0123456789abcdef");
}

std::string new_link_secret() {
  return random_hex("0123456789ABCDEF");
}

bool is_code_form(std::string_view text) {
  const std::string_view letters = text.substr(0, code_letters);
  // The size test must come first: "ABC" gives only three letters here, and the substr below would
  // throw for a text shorter than four.
  if (letters.size() != code_letters ||
      !std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return false;
  }
  const std::string_view rest = text.substr(code_letters);
  return rest.empty() || (rest.size() == secret_digits + 1 && rest.front() == '-' &&
                          std::all_of(rest.begin() + 1, rest.end(), is_capital_hex));
}

bool same_secret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  // Differences are gathered without leaving early, so a bit once set in differ stays set to the
  // end.
  for (std::size_t i = 0; i < a.size(); ++i)
    differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

code_given check_code(std::string_view given, std::string_view code, std::string_view secret) {
  // The length decides the form: 4 characters are a typed code, 4 + 1 + 32 = 37 a link's.
  if (given.size() == code.size())
    return same_secret(given, code) ? code_given::typed : code_given::wrong;
  // The length is tested first, which keeps the index of the dash in range. With no secret set,
  // the link's form is refused, so "ABCD-" does not pass.
  const bool linked = given.size() == code.size() + 1 + secret.size() && !secret.empty() &&
                      same_secret(given.substr(0, code.size()), code) &&
                      given[code.size()] == '-' &&
                      same_secret(given.substr(code.size() + 1), secret);
  return linked ? code_given::linked : code_given::wrong;
}

}  // namespace hooves::host
