#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hooves::host {

inline constexpr std::size_t code_letters = 4;
inline constexpr std::size_t secret_digits = 32;
// The code as a page may give it: the four letters typed, or the QR code's link's
// "ABCD-<secret>".
inline constexpr std::size_t longest_code_given = code_letters + 1 + secret_digits;

// Four capital letters that a phone types to join the table, drawn from the system's own
// random device.
std::string new_join_code();

// 128 random bits as 32 hex digits: what a seated phone keeps to get its seat back.
std::string new_seat_token();

// 128 random bits as 32 capital hex digits: the secret the QR code's link carries beside the
// code, in capitals as the code is, so that a page may read the two alike.
std::string new_link_secret();

// Whether a text has the form of a code a page gives: four capital letters, with or without a
// dash and 32 capital hex digits.
bool is_code_form(std::string_view text);

// What a page's code comes to: wrong, the code typed, or the link with its secret.
enum class code_given { wrong, typed, linked };
code_given check_code(std::string_view given, std::string_view code, std::string_view secret);

// Whether two secrets are the same, in a time that does not tell how much of them is.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace hooves::host
