/*
 * Joins a plain letter and the combining mark after it into one accented character, for the
 * accented letters of code page 437. A single pass builds the output and compares each character
 * with the last one written, so the result is never longer than the text.
 */
#include "saving/composed_letters.h"

#include <algorithm>
#include <array>

namespace hooves::saving {

namespace {

struct composition {
  char32_t letter;
  char32_t mark;
  char32_t composed;
};

// Unicode combining marks, which follow the letter they belong to.
constexpr char32_t grave = 0x300;
constexpr char32_t acute = 0x301;
constexpr char32_t circumflex = 0x302;
constexpr char32_t tilde = 0x303;
constexpr char32_t diaeresis = 0x308;
constexpr char32_t ring = 0x30A;
constexpr char32_t cedilla = 0x327;

// Every accented letter of code page 437, as a letter and one combining mark.
constexpr std::array<composition, 31> compositions = {{
    {U'A', diaeresis, U'\u00C4'},  {U'A', ring, U'\u00C5'},       {U'C', cedilla, U'\u00C7'},
    {U'E', acute, U'\u00C9'},      {U'N', tilde, U'\u00D1'},      {U'O', diaeresis, U'\u00D6'},
    {U'U', diaeresis, U'\u00DC'},  {U'a', grave, U'\u00E0'},      {U'a', acute, U'\u00E1'},
    {U'a', circumflex, U'\u00E2'}, {U'a', diaeresis, U'\u00E4'},  {U'a', ring, U'\u00E5'},
    {U'c', cedilla, U'\u00E7'},    {U'e', grave, U'\u00E8'},      {U'e', acute, U'\u00E9'},
    {U'e', circumflex, U'\u00EA'}, {U'e', diaeresis, U'\u00EB'},  {U'i', grave, U'\u00EC'},
    {U'i', acute, U'\u00ED'},      {U'i', circumflex, U'\u00EE'}, {U'i', diaeresis, U'\u00EF'},
    {U'n', tilde, U'\u00F1'},      {U'o', grave, U'\u00F2'},      {U'o', acute, U'\u00F3'},
    {U'o', circumflex, U'\u00F4'}, {U'o', diaeresis, U'\u00F6'},  {U'u', grave, U'\u00F9'},
    {U'u', acute, U'\u00FA'},      {U'u', circumflex, U'\u00FB'}, {U'u', diaeresis, U'\u00FC'},
    {U'y', diaeresis, U'\u00FF'},
}};

}  // namespace

std::u32string composed_letters(const std::u32string& text) {
  std::u32string out;
  for (const char32_t c : text) {
    // A mark at the very start has no letter before it and is kept as it is.
    if (!out.empty()) {
      const auto found =
          std::find_if(compositions.begin(), compositions.end(),
                       [&](const composition& k) { return k.letter == out.back() && k.mark == c; });
      if (found != compositions.end()) {
        // The letter already written is replaced and the mark dropped: e and U+0301 become U+00E9.
        // A second mark then meets the accented letter, which no row has as its base, so it stays
        // a character of its own.
        out.back() = found->composed;
        continue;
      }
    }
    // Pairs outside the table, such as x and U+0301, pass through unchanged as two characters.
    out.push_back(c);
  }
  return out;
}

}  // namespace hooves::saving
