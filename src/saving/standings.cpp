#include "saving/standings.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "records/updates.h"
#include "saving/player_names.h"

namespace hooves::saving {

namespace {

constexpr int name_width = 10;
constexpr int amount_width = 17;  // "$-1000000000000000" and a blank

std::string money(records::dollars amount) {
  return amount < 0 ? "-$" + std::to_string(-amount) : "$" + std::to_string(amount);
}

std::string name_of_player(std::span<const std::string> names, records::player_number p) {
  const auto i = static_cast<std::size_t>(p - 1);
  if (i < names.size() && !names[i].empty()) return utf8_name(names[i]);
  return "Player " + std::to_string(p);
}

// Pads by characters, not bytes, so that names beyond ASCII line up.
std::string padded(const std::string& utf8, int width) {
  int characters = 0;
  for (const char c : utf8)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return utf8 + std::string(static_cast<std::size_t>(std::max(width - characters, 1)), ' ');
}

}  // namespace

std::string standings(records::record_store& store, std::span<const std::string> names,
                      const tally& kept) {
  std::vector<records::player_number> bettors;
  for (records::player_number p = 1; p <= records::player_count; ++p) {
    if (kept.of(p).staked > 0) bettors.push_back(p);
  }
  if (bettors.empty()) return "";

  std::ostringstream out;
  out << "Standings after " << kept.races << (kept.races == 1 ? " race" : " races") << "\n";
  out << padded("Player", name_width) << std::setw(amount_width) << "Balance"
      << std::setw(amount_width) << "Staked" << std::setw(amount_width) << "Won"
      << std::setw(amount_width) << "Took away"
      << "\n";
  records::dollars best = 0;
  std::vector<std::string> leaders;
  for (records::player_number p : bettors) {
    const records::dollars balance = records::get_winnings(store, p);
    const player_tally& t = kept.of(p);
    out << padded(name_of_player(names, p), name_width) << std::setw(amount_width) << money(balance)
        << std::setw(amount_width) << money(t.staked) << std::setw(amount_width) << money(t.won)
        << std::setw(amount_width) << money(t.taken_away) << "\n";
    const records::dollars in_hand = balance + t.taken_away;
    if (leaders.empty() || in_hand > best) {
      best = in_hand;
      leaders.clear();
    }
    if (in_hand == best) leaders.push_back(name_of_player(names, p));
  }
  const auto house = store.first_record<records::bookie>();
  out << "Bookie's balance: " << money(house ? house->amount : 0) << "\n";
  out << (leaders.size() == 1 ? "Leader: " : "Leaders: ");
  for (std::size_t i = 0; i < leaders.size(); ++i)
    out << (i ? ", " : "") << leaders[i];
  out << " (" << money(best) << ")\n";
  return out.str();
}

}  // namespace hooves::saving
