/*
 * Generates the random numbers from a block of 312 words and a place in it. Both seeding
 * constructors leave the place at the end, so the first draw twists the block; after that each
 * draw takes the next word and tempers it, and a new twist comes when the block is used up. Words
 * and place together are the whole state, so writing and reading them back resumes the same
 * sequence.
 */
#include "platform/twister.h"

#include <charconv>
#include <vector>

namespace hooves::platform {

namespace {

constexpr std::size_t shift = 156;
constexpr twister::result_type matrix = 0xB5026F5AA96619E9;
// The top 33 bits of a word; the complement below keeps the low 31.
constexpr twister::result_type upper_bits = ~twister::result_type{0} << 31;
constexpr twister::result_type lower_bits = ~upper_bits;
constexpr twister::result_type seed_factor = 6364136223846793005;

}  // namespace

twister::twister(result_type seed) {
  words_[0] = seed;
  for (std::size_t i = 1; i < state_size; ++i)
    words_[i] = seed_factor * (words_[i - 1] ^ (words_[i - 1] >> 62)) + i;
  next_ = state_size;  // the seeded words are twisted before the first draw
}

twister::twister(std::seed_seq& seed) {
  std::array<std::uint32_t, 2 * state_size> halves{};
  seed.generate(halves.begin(), halves.end());
  bool zero = true;
  for (std::size_t i = 0; i < state_size; ++i) {
    // Each word takes two 32-bit values, the low half first.
    words_[i] = halves[2 * i] | (result_type{halves[2 * i + 1]} << 32);
    // Only the upper 33 bits of word 0 count, because the twist replaces that word before its low
    // bits are used.
    zero = zero && (words_[i] & (i == 0 ? upper_bits : ~result_type{0})) == 0;
  }
  // A state of zeros would draw 0 for ever.
  if (zero) words_[0] = result_type{1} << 63;
  next_ = state_size;
}

void twister::twist() {
  // Works in place, so the order matters: from i = 156 on, the shifted index wraps round to words
  // already renewed, and i = 311 joins its upper bits to the new word 0.
  for (std::size_t i = 0; i < state_size; ++i) {
    const result_type y = (words_[i] & upper_bits) | (words_[(i + 1) % state_size] & lower_bits);
    words_[i] = words_[(i + shift) % state_size] ^ (y >> 1) ^ ((y & 1) != 0 ? matrix : 0);
  }
  next_ = 0;
}

twister::result_type twister::operator()() {
  if (next_ >= state_size) twist();
  result_type z = words_[next_++];
  z ^= (z >> 29) & 0x5555555555555555;
  z ^= (z << 17) & 0x71D67FFFEDA60000;
  z ^= (z << 37) & 0xFFF7EEE000000000;
  return z ^ (z >> 43);
}

std::string twister::state() const {
  std::string text;
  for (const result_type word : words_)
    text += std::to_string(word) + ' ';
  return text + std::to_string(next_);
}

std::optional<twister> twister::from_state(std::string_view text) {
  std::vector<result_type> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at != end) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    result_type number = 0;
    const auto [after, fault] = std::from_chars(at, end, number);
    // Refuses a number too large for 64 bits, a sign, and digits that run into other text, such as
    // "12x".
    if (fault != std::errc() || (after != end && *after != ' ')) return std::nullopt;
    numbers.push_back(number);
    at = after;
  }
  twister taken;
  if (numbers.size() == state_size) {
    // libc++ twists a word at a time: its words, from the next, are a block whose twist is due.
    std::copy(numbers.begin(), numbers.end(), taken.words_.begin());
    taken.next_ = state_size;
  } else if (numbers.size() == state_size + 1 && numbers.back() <= state_size) {
    std::copy(numbers.begin(), numbers.end() - 1, taken.words_.begin());
    // A place of 312 is valid and means that the next draw twists first.
    taken.next_ = numbers.back();
  } else {
    return std::nullopt;
  }
  // A state of zeros draws 0 for ever, and a race would never end.
  bool any_set = false;
  for (const result_type word : taken.words_)
    any_set = any_set || word != 0;
  if (!any_set) return std::nullopt;
  return taken;
}

}  // namespace hooves::platform
