/*
 * Builds the text that closes a game from the tally and the stored records. Each player who has
 * staked money becomes a row of figures; the rows are set out as a table, or as blocks where the
 * table is too wide, and the bookie's balance and the leaders follow. Widths are counted in UTF-8
 * characters, not bytes, so that names with accented letters still line up. Figures and headings
 * are matched by index alone, so a row must be filled in the order of the headings.
 */
#include "saving/standings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/updates.h"
#include "saving/player_names.h"

namespace hooves::saving {

namespace {

constexpr std::array<std::string_view, 5> headings = {"Balance", "Staked", "Won", "Took away",
                                                      "Total"};
// The leaders are picked by this index into the headings, so it has to follow Total if the columns
// are reordered.
constexpr std::size_t total_column = 4;
constexpr std::size_t name_width = 10;  // a name of 8 and a gap
constexpr std::size_t column_gap = 2;
constexpr std::string_view indent = "  ";

// The magnitude is taken unsigned, so that even the most negative amount has one.
std::string money(records::dollars amount) {
  // For -5 the cast wraps to 2^64 - 5, and 0 minus that is 5 again, which prints as -$5.
  const auto magnitude = static_cast<std::uint64_t>(amount);
  return amount < 0 ? "-$" + std::to_string(0 - magnitude) : "$" + std::to_string(magnitude);
}

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte é counts once.
std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string left_in(std::string_view text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping: text wider than the column gets no
  // padding and is not cut.
  return std::string(text) + std::string(width - std::min(width, characters(text)), ' ');
}

std::string right_in(std::string_view text, std::size_t width) {
  return std::string(width - std::min(width, characters(text)), ' ') + std::string(text);
}

// Words joined by blanks, broken into lines of at most `width` characters; the lines after the
// first are indented.
std::string wrapped(const std::vector<std::string>& words, std::size_t width) {
  std::string out;
  std::size_t used = 0;
  for (const std::string& word : words) {
    // The extra 1 is the blank before the word: with 38 used of 40, a word of one character still
    // fits and one of two moves down. A word longer than the width is never split, so its line can
    // run over.
    if (used > 0 && used + 1 + characters(word) > width) {
      out += "\n";
      out += indent;
      used = indent.size();
    } else if (used > 0) {
      out += " ";
      ++used;
    }
    out += word;
    used += characters(word);
  }
  return out + "\n";
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    // After the last word find gives npos, which the min turns into the end of the text. A run of
    // blanks yields no empty words.
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    if (blank > at) words.emplace_back(text.substr(at, blank - at));
    at = blank + 1;
  }
  return words;
}

struct standing {
  std::string name;  // UTF-8
  std::array<records::dollars, headings.size()> figures{};
};

std::string name_of_player(std::span<const std::string> names, records::player_number p) {
  // Players count from 1 and names from 0; a missing or empty name falls back to a label such as
  // "Player 3".
  const auto i = static_cast<std::size_t>(p - 1);
  if (i < names.size() && !names[i].empty()) return utf8_name(names[i]);
  return "Player " + std::to_string(p);
}

// One line per player under a line of headings, every figure right-aligned in a column as
// wide as the widest it holds.
std::string as_table(const std::vector<standing>& rows) {
  std::size_t width = 0;
  for (const std::string_view heading : headings)
    width = std::max(width, heading.size());
  for (const standing& row : rows) {
    for (const records::dollars figure : row.figures)
      width = std::max(width, money(figure).size());
  }
  // With "Took away" as the widest entry each column is 9 + 2 = 11, and a line is 10 + 5 * 11 = 65
  // characters.
  width += column_gap;
  std::string out = left_in("Player", name_width);
  for (const std::string_view heading : headings)
    out += right_in(heading, width);
  out += "\n";
  for (const standing& row : rows) {
    out += left_in(row.name, name_width);
    for (const records::dollars figure : row.figures)
      out += right_in(money(figure), width);
    out += "\n";
  }
  return out;
}

// Each player's name on a line of its own, then a line for each figure.
std::string as_blocks(const std::vector<standing>& rows) {
  std::size_t width = 0;
  for (const standing& row : rows) {
    for (const records::dollars figure : row.figures)
      width = std::max(width, money(figure).size());
  }
  // The 9 must keep up with the longest heading, or the figures stop lining up. A line takes 2 +
  // 11 characters plus the widest figure, which leaves a figure 27 at the narrowest width of 40.
  constexpr std::size_t label_width = 9 + column_gap;  // "Took away" and a gap
  std::string out;
  for (const standing& row : rows) {
    out += row.name + "\n";
    for (std::size_t i = 0; i < headings.size(); ++i) {
      out += std::string(indent) + left_in(headings[i], label_width) +
             right_in(money(row.figures[i]), width) + "\n";
    }
  }
  return out;
}

std::size_t longest_line(const std::string& text) {
  std::size_t longest = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    longest = std::max(longest, characters(std::string_view(text).substr(at, end - at)));
    at = end + 1;
  }
  return longest;
}

}  // namespace

std::string standings(records::record_store& store, std::span<const std::string> names,
                      const tally& kept, int width) {
  std::vector<standing> rows;
  for (records::player_number p = 1; p <= records::player_count; ++p) {
    const player_tally& t = kept.of(p);
    // A player without a stake gets no row, whatever their balance, and so cannot be a leader
    // either.
    if (t.staked <= 0) continue;
    const records::dollars balance = records::get_winnings(store, p);
    rows.push_back({name_of_player(names, p),
                    {balance, t.staked, t.won, t.taken_away, balance + t.taken_away}});
  }
  // The search for the best total below dereferences its result, so it relies on at least one row
  // being there.
  if (rows.empty()) return "";

  // The width is raised to the minimum before the cast, since a negative one would become a huge
  // unsigned number.
  const auto columns = static_cast<std::size_t>(std::max(width, narrowest_standings));
  std::string out = wrapped(words_of("Standings after " + std::to_string(kept.races) +
                                     (kept.races == 1 ? " race" : " races")),
                            columns);
  std::string table = as_table(rows);
  // A wide enough terminal does not settle it: long names or large figures can still push a table
  // line past the edge.
  if (columns < static_cast<std::size_t>(table_standings) || longest_line(table) > columns) {
    table = as_blocks(rows);
  }
  out += table;

  const auto house = store.first_record<records::bookie>();
  out += wrapped(words_of("Bookie's balance: " + money(house ? house->amount : 0)), columns);

  const records::dollars best =
      std::max_element(rows.begin(), rows.end(), [](const standing& a, const standing& b) {
        return a.figures[total_column] < b.figures[total_column];
      })->figures[total_column];
  // Everyone who ties for the best total is listed, in player order: two players on 500 give
  // "Leaders by Total: Ann, Bob ($500)".
  std::vector<const standing*> leaders;
  for (const standing& row : rows) {
    if (row.figures[total_column] == best) leaders.push_back(&row);
  }
  // A leader's name stays whole on its line: the line breaks only between names.
  std::vector<std::string> words = {leaders.size() == 1 ? "Leader" : "Leaders", "by",
                                    std::string(headings[total_column]) + ":"};
  for (std::size_t i = 0; i < leaders.size(); ++i)
    words.push_back(leaders[i]->name + (i + 1 < leaders.size() ? "," : ""));
  words.push_back("(" + money(best) + ")");
  out += wrapped(words, columns);
  return out;
}

}  // namespace hooves::saving
