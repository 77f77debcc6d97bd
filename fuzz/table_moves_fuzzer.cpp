// A table's phones sending moves, each from its own seat, through the reader and the table to
// the game, with the game moving between the main menu, betting turns and races. Between
// every two steps the game's rules hold: money is neither made nor lost, a seat holds each
// bet once, and nothing changes for a seat that did not ask.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "betting/move_taker.h"
#include "game/game.h"
#include "game/windows.h"
#include "host/messages.h"
#include "host/table.h"
#include "platform/counting_pacer.h"
#include "platform/memory_file_reader.h"
#include "platform/move_inbox.h"
#include "platform/random.h"
#include "platform/scripted_keyboard.h"
#include "platform/text_screen.h"
#include "race/field_draw.h"
#include "records/game_rules.h"
#include "records/invariants.h"
#include "records/record_store.h"
#include "records/updates.h"

namespace {

using namespace hooves;
using json = nlohmann::json;
using platform::move_refusal;
constexpr int seats = records::player_count;

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "hooves table moves fuzz: %s\n", what.c_str());
  std::abort();
}

// The bytes, read as they are needed; zeros once they run out.
class reader {
 public:
  explicit reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return next_ >= bytes_.size(); }
  std::uint8_t byte() { return done() ? 0 : bytes_[next_++]; }
  std::string text(std::size_t most) {
    const std::size_t size = std::min<std::size_t>(byte() % (most + 1), bytes_.size() - next_);
    std::string t(reinterpret_cast<const char*>(bytes_.data() + next_), size);
    next_ += size;
    return t;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

// A phone's move as its page would write it, now and then naming another seat.
std::string move_text(reader& in, int sender, std::uint32_t id) {
  static constexpr std::array<const char*, 5> letters = {"w", "p", "s", "q", "x"};
  // About one move in eight takes its seat from 0 to seats + 1, which covers both numbers just
  // outside the table and may also land on the sender.
  const int named = in.byte() % 8 == 0 ? in.byte() % (seats + 2) : sender;
  json m{{"id", id}, {"seat", named}};
  switch (in.byte() % 4) {
    case 0:
    case 1: {
      const char* letter = letters.at(in.byte() % letters.size());
      m["type"] = "bet";
      m["kind"] = letter;
      // One byte value in eight lets any entry from 0 to 255 through; the rest give 1 to 55, so a
      // byte of 60 becomes 1 + 5 = 6.
      const int entry = in.byte() % 8 == 0 ? in.byte() : 1 + in.byte() % 55;
      m[std::string(letter) == "q" ? "pair" : "post"] = entry;
      break;
    }
    case 2: {
      m["type"] = "unit";
      const auto& units = records::betting_units;
      m["unit"] = in.byte() % 8 == 0 ? in.byte() : units.at(in.byte() % units.size());
      break;
    }
    default:
      m["type"] = "leave";
      break;
  }
  return m.dump();
}

// A whole game with its table, built without a real screen or keyboard. The members' order
// matters: g takes the devices above it and the taker keeps references to g, inbox and the_table,
// so each is built before what uses it and outlives it.
struct table_at_play {
  explicit table_at_play(std::uint64_t seed) : random(seed) {
    lay_out_screen(g);
    race::new_field(g);
    for (records::player_number p = 1; p <= seats; ++p)
      records::set_bet_unit(g.records, p, records::default_bet_unit);
    for (int s = 1; s <= seats; ++s)
      the_table.join("P" + std::to_string(s));
    // The taker must join the game's chain before it is told a phase; its phase starts as
    // elsewhere, and the main menu is where applied moves are also drawn.
    taker.take_over();
    taker.entered(platform::game_phase::main_menu, 0);
  }

  platform::text_screen screen;
  platform::scripted_keyboard keys;
  platform::seeded_random random;
  platform::memory_file_reader files;
  platform::counting_pacer pace;
  game g{{screen, keys, random, files, pace}};
  platform::move_inbox inbox;
  host::table the_table{"WXYZ", {}, inbox};
  betting::move_taker taker{g, inbox, the_table};
};

// What each seat has asked for and been granted, to hold the records to.
struct asked {
  // Grants are added and not taken away, so a set may name more bets than the records hold; check
  // asks only that each bet held is among them.
  std::array<std::set<std::pair<int, int>>, seats> bets;  // (kind, entry) granted
  std::array<records::dollars, seats> unit{};
  std::uint64_t posted = 0;
  std::uint64_t answered = 0;
};

// A stake moves from a seat's winnings to the bookie and leaves the sum alone. Leaving takes
// winnings out of the records, so what was taken away is added back: a seat leaving with 40 loses
// 40 in winnings and must gain 40 in taken_away.
records::dollars money_of(const game& g) {
  records::dollars money = g.records.first_record<records::bookie>()
                               ? g.records.first_record<records::bookie>()->amount
                               : 0;
  for (records::player_number p = 1; p <= seats; ++p)
    money += records::get_winnings(g.records, p) + g.tally.of(p).taken_away;
  return money;
}

void check(const table_at_play& t, const asked& a, records::dollars money) {
  const game& g = t.g;
  if (const std::string why = records::broken_invariant(g.records); !why.empty()) broken(why);
  if (money_of(g) != money) broken("money made or lost");
  // Checked after every single move, so a missing answer and a doubled one cannot cancel out.
  if (a.answered != a.posted) broken("a move not answered once");
  std::set<std::pair<int, std::pair<int, int>>> held;
  std::array<records::dollars, seats> staked{};
  for (const records::bet& b : g.records.all<records::bet>()) {
    if (b.player < 1 || b.player > seats) broken("a bet for no seat");
    const std::pair<int, int> kind{static_cast<int>(b.kind.alt), b.kind.argument};
    if (!held.insert({b.player, kind}).second) broken("a seat holds a bet twice");
    if (!a.bets.at(static_cast<std::size_t>(b.player - 1)).contains(kind)) {
      broken("a bet that its seat did not ask for");
    }
    staked.at(static_cast<std::size_t>(b.player - 1)) += b.amount;
  }
  for (records::player_number p = 1; p <= seats; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    if (records::get_bet_unit(g.records, p) != a.unit.at(i)) broken("a unit its seat did not set");
    // No race is run in the loop below, so no bet is settled and the tally's stakes must stay the
    // sum of the bets held.
    if (g.tally.of(p).staked != staked.at(i)) broken("stakes told apart from the bets held");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reader in({data, size});
  std::uint64_t seed = 0;
  // The first byte ends up highest: six zeros followed by 1 and 2 give 1 * 256 + 2 = 258.
  for (int i = 0; i < 8; ++i)
    seed = seed << 8 | in.byte();
  table_at_play t(seed);
  asked a;
  a.unit.fill(records::default_bet_unit);
  const records::dollars money = money_of(t.g);
  std::uint32_t id = 0;
  // The cap of 512 steps bounds the time one long input can take.
  for (int step = 0; !in.done() && step < 512; ++step) {
    const int sender = 1 + in.byte() % seats;
    // Of sixteen values, 0 to 10 write a move, 11 and 12 send raw text and 13 to 15 change the
    // phase.
    const std::uint8_t what = in.byte() % 16;
    std::string text;
    if (what < 11) {
      text = move_text(in, sender, ++id);
    } else if (what < 13) {
      text = in.text(96);
    } else {
      // The game moves on: the main menu, a player's betting turn, a race, a view.
      static constexpr std::array<platform::game_phase, 4> phases = {
          platform::game_phase::main_menu, platform::game_phase::turn, platform::game_phase::race,
          platform::game_phase::elsewhere};
      t.taker.entered(phases.at(in.byte() % phases.size()), 1 + in.byte() % seats);
      check(t, a, money);
      continue;
    }
    const std::optional<host::message> heard = host::read_message(text);
    const auto* move = heard ? std::get_if<host::move_message>(&*heard) : nullptr;
    if (!move) continue;
    // Counted before the move is handed over, so the counts agree whether the answer comes within
    // phone_move or from apply_waiting.
    ++a.posted;
    const platform::table_move m = move->move;
    t.the_table.phone_move(sender, m, [&a, m, sender](move_refusal why) {
      ++a.answered;
      // A move from seat 2 that names seat 3 must be answered not_your_seat; any other answer,
      // even another refusal, is a failure.
      if (m.player != sender && why != move_refusal::not_your_seat) {
        broken("a move for another seat taken");
      }
      if (why != move_refusal::none) return;
      const auto i = static_cast<std::size_t>(sender - 1);
      if (m.what == platform::table_move::kind::bet) {
        a.bets.at(i).insert({static_cast<int>(m.bet.alt), m.bet.argument});
      } else if (m.what == platform::table_move::kind::unit) {
        a.unit.at(i) = m.unit;
      } else {
        // Leaving puts the unit back to the default, as leave_track does, but the bets granted
        // stay, since open bets outlive the leaving.
        a.unit.at(i) = records::default_bet_unit;
      }
    });
    t.taker.apply_waiting();
    check(t, a, money);
  }
  return 0;
}
