/*
 * Keeps the seats, the game's phase and its wait for a key under one mutex, shared by the phones,
 * the game and the countdowns. A call that alters what the pages show does so in a locked block
 * and calls changed() after it, because changed() takes the same mutex and a thread that locks it
 * twice hangs. Calls that alter seats or phase also run count_down(), which starts or stops the
 * race countdown. A key wait opens in game_waits() and ends in game_took_key(), or earlier in
 * go_on(), for a phone or the clock.
 */
#include "host/table.h"

#include "host/messages.h"
#include "platform/pc_keys.h"

namespace hooves::host {

table::table(std::string join_code, const std::array<std::string, seat_count>& names,
             platform::move_inbox& moves, std::chrono::milliseconds countdown_length,
             std::chrono::milliseconds continue_length)
    : code_(std::move(join_code)),
      moves_(moves),
      seats_(names),
      countdown_(countdown_length),
      continue_countdown_(continue_length) {}

bool table::may_continue() const {
  return waiting_keys_ != nullptr &&
         (moment_.now == phase::race || (moment_.now == phase::elsewhere && !seen_main_menu_));
}

// Needs may_continue() to have held under the same lock, since the pointer is used unchecked.
// Clearing it makes may_continue() false, so one wait gets one Enter even if two phones press
// Continue.
void table::go_on() {
  waiting_keys_->push_from_afar(platform::key_stroke::ordinary(platform::pc_keys::enter));
  waiting_keys_ = nullptr;
  continue_countdown_.stop();
}

void table::game_waits(platform::queued_keyboard& keys) {
  {
    const std::lock_guard lock(mutex_);
    waiting_keys_ = &keys;
    if (!may_continue()) return;
    continue_countdown_.start([this] {
      const std::lock_guard later(mutex_);
      // Asked again under the lock: the key or a phone may have ended the wait while this call was
      // on its way.
      if (may_continue()) go_on();
    });
  }
  changed();
}

void table::game_took_key() {
  bool told = false;
  {
    const std::lock_guard lock(mutex_);
    // Read before the pointer is cleared, which would make it false; the pages hear only of a wait
    // they could have ended.
    told = may_continue();
    waiting_keys_ = nullptr;
    continue_countdown_.stop();
  }
  if (told) changed();
}

void table::phone_continue(int seat) {
  {
    const std::lock_guard lock(mutex_);
    if (!seats_.at(seat).taken() || !may_continue()) return;
    go_on();
  }
  changed();
}

void table::on_race_due(std::function<void()> due) {
  const std::lock_guard lock(mutex_);
  race_due_ = std::move(due);
}

void table::count_down() {
  if (moment_.now == phase::main_menu && seats_.all_ready()) {
    countdown_.start([this] { countdown_over(); });
  } else {
    countdown_.stop();
  }
}

void table::countdown_over() {
  std::function<void()> due;
  {
    const std::lock_guard lock(mutex_);
    // The game may have left the main menu, or a player may no longer be Ready, by the time the
    // lock is had.
    if (moment_.now != phase::main_menu || !seats_.all_ready()) return;
    due = race_due_;
  }
  // Runs on a copy with the lock released, so the callback may call the table itself.
  if (due) due();
}

void table::on_change(std::function<void()> changed) {
  const std::lock_guard lock(mutex_);
  changed_ = std::move(changed);
}

void table::changed() {
  std::function<void()> tell;
  {
    const std::lock_guard lock(mutex_);
    tell = changed_;
  }
  if (tell) tell();
}

void table::toggle_lock() {
  {
    const std::lock_guard lock(mutex_);
    locked_ = !locked_;
  }
  changed();
}

bool table::holds(int seat, std::string_view token) const {
  const std::lock_guard lock(mutex_);
  return seats_.at(seat).token == token;
}

seat_claim table::join(const std::string& name) {
  seat_claim claim;
  {
    const std::lock_guard lock(mutex_);
    // The name is looked up before overdue seats are freed, so a player who comes back late still
    // gets past the lock.
    if (locked_ && !seats_.has_name(name)) {
      claim.refusal = refusal::table_locked;
      return claim;
    }
    seats_.free_seats_away(std::chrono::steady_clock::now(), seat_hold_);
    claim = seats_.join(name);
    // Run even when the claim is refused, as freeing seats can by itself change whether everyone
    // is Ready.
    count_down();
  }
  if (claim.refusal == refusal::none) changed();
  return claim;
}

seat_claim table::rejoin(std::string_view token) {
  seat_claim claim;
  {
    const std::lock_guard lock(mutex_);
    seats_.free_seats_away(std::chrono::steady_clock::now(), seat_hold_);
    claim = seats_.rejoin(token);
    count_down();
  }
  if (claim.refusal == refusal::none) changed();
  return claim;
}

void table::leave(int seat) {
  {
    const std::lock_guard lock(mutex_);
    seats_.leave(seat, std::chrono::steady_clock::now());
    count_down();
  }
  changed();
}

void table::hold_seats_for(std::chrono::seconds hold) {
  const std::lock_guard lock(mutex_);
  seat_hold_ = hold;
}

void table::give_up(int seat) {
  {
    const std::lock_guard lock(mutex_);
    seats_.give_up(seat);
    count_down();
  }
  changed();
}

void table::set_ready(int seat, bool ready) {
  {
    const std::lock_guard lock(mutex_);
    seats_.set_ready(seat, ready);
    count_down();
  }
  changed();
}

void table::phone_move(int seat, const platform::table_move& move,
                       const platform::move_inbox::answer& told) {
  platform::move_refusal why = platform::move_refusal::none;
  {
    // Posted under the lock: once the game has been told it left the phase, no move judged by
    // that phase can still reach it.
    const std::lock_guard lock(mutex_);
    why = gate_move(moment_, seat, move.player);
    if (why == platform::move_refusal::none) moves_.post(move, told);
  }
  // Only a refusal is answered here, after the lock; a posted move is answered through the inbox,
  // so told is not called twice.
  if (why != platform::move_refusal::none) told(why);
}

std::string table::seated_text(const seat_claim& claim) const {
  const std::lock_guard lock(mutex_);
  return host::seated_text(claim.number, claim.token, seats_);
}

std::string table::status_text(int seat) const {
  const std::lock_guard lock(mutex_);
  return table_text({seats_, moment_, view_, countdown_.left(), may_continue(), locked_}, seat,
                    seat == 0 ? &code_ : nullptr);
}

void table::entered(phase now, int player) {
  {
    const std::lock_guard lock(mutex_);
    // The player counts only in a turn: entered(phase::race, 3) is kept as race with player 0, so
    // a repeat with another player is no change.
    const moment next{now, now == phase::turn ? player : 0};
    if (moment_ == next) return;
    // Tests the phase being left, so it must come before moment_ is replaced.
    if (moment_.now == phase::race) seats_.clear_ready();
    // Never reset: from here on, phase::elsewhere is no longer the welcome and its waits need a
    // real key.
    if (now == phase::main_menu) seen_main_menu_ = true;
    moment_ = next;
    count_down();
  }
  changed();
}

void table::show_view(platform::table_view now) {
  {
    const std::lock_guard lock(mutex_);
    view_ = std::move(now);
  }
  changed();
}

moment table::now() const {
  const std::lock_guard lock(mutex_);
  return moment_;
}

std::array<std::string, seat_count> table::names() const {
  const std::lock_guard lock(mutex_);
  std::array<std::string, seat_count> names;
  for (int n = 1; n <= seat_count; ++n)
    names.at(static_cast<std::size_t>(n - 1)) = seats_.at(n).name;
  return names;
}

}  // namespace hooves::host
