#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace hooves::host {

// Limits guessing at the door. One address that gives a few wrong codes or tokens in a minute
// is not heard until the minute has passed; and wrong codes from every address together past
// a limit stop the table taking typed codes for a while, however many addresses guess, so
// that the four letters cannot be found in a night. The link of the QR code, which carries a
// long secret beside the code, still lets phones in then. Its memory is a fixed table: the
// addresses tried least lately make way. Not thread-safe; the server uses it on its own thread.
class code_guard {
 public:
  using clock = std::chrono::steady_clock;
  static constexpr int wrong_tries_allowed = 5;  // from one address in a window
  static constexpr clock::duration window = std::chrono::minutes(1);
  static constexpr int wrong_codes_in_all = 20;  // from every address together in a window
  static constexpr clock::duration typed_codes_pause = std::chrono::minutes(5);
  static constexpr std::size_t addresses_kept = 256;

  // Whether a try from this address is heard at all.
  bool may_try(const std::string& address, clock::time_point now) const;
  // A wrong code counts against its address and against everyone's; a wrong token, which
  // nobody guesses, against its address only.
  void wrong_code(const std::string& address, clock::time_point now);
  void wrong_token(const std::string& address, clock::time_point now);
  // Whether a typed code is heard: not for a while after too many wrong ones.
  bool takes_typed_codes(clock::time_point now) const { return now >= typed_codes_from_; }
  // When typed codes are heard again.
  clock::time_point typed_codes_from() const { return typed_codes_from_; }

 private:
  struct address_tries {
    std::string address;
    // The newest wrong tries, a ring.
    std::array<clock::time_point, wrong_tries_allowed> wrong{};
    std::size_t count = 0;
    clock::time_point last{};
  };
  std::size_t wrong_within(const address_tries& tries, clock::time_point now) const;
  address_tries& entry_for(const std::string& address);
  void count_against(const std::string& address, clock::time_point now);

  std::array<address_tries, addresses_kept> addresses_{};
  std::array<clock::time_point, wrong_codes_in_all> all_wrong_{};
  std::size_t all_count_ = 0;
  clock::time_point typed_codes_from_{};
};

}  // namespace hooves::host
