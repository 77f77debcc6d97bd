#include "host/table.h"

#include "host/messages.h"

namespace hooves::host {

namespace {

// A phone that types faster than the game reads is told to slow down.
constexpr std::size_t most_waiting_requests = 16;

}  // namespace

table::table(std::string join_code, const std::array<std::string, seat_count>& names,
             platform::queued_keyboard& keys)
    : code_(std::move(join_code)), keys_(keys), seats_(names) {}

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

seat_claim table::join(const std::string& name) {
  seat_claim claim;
  {
    const std::lock_guard lock(mutex_);
    claim = seats_.join(name);
  }
  if (claim.refusal.empty()) changed();
  return claim;
}

seat_claim table::rejoin(std::string_view token) {
  seat_claim claim;
  {
    const std::lock_guard lock(mutex_);
    claim = seats_.rejoin(token);
  }
  if (claim.refusal.empty()) changed();
  return claim;
}

void table::leave(int seat) {
  {
    const std::lock_guard lock(mutex_);
    seats_.leave(seat);
  }
  changed();
}

void table::set_ready(int seat, bool ready) {
  {
    const std::lock_guard lock(mutex_);
    seats_.set_ready(seat, ready);
  }
  changed();
}

std::string table::take(const request& asked) {
  const gated now =
      asked.run ? gate_run(moment_, seats_) : gate_key(moment_, seats_, asked.seat, asked.key);
  if (!now.refusal.empty()) return now.refusal;
  if (waiting_requests_.size() >= most_waiting_requests) return "too fast: wait for the screen";
  waiting_requests_.push_back(asked);
  if (game_waiting_) release_one();
  return "";
}

std::string table::phone_key(int seat, const platform::key_stroke& key) {
  const std::lock_guard lock(mutex_);
  return take({seat, false, key});
}

std::string table::phone_run(int seat) {
  const std::lock_guard lock(mutex_);
  return take({seat, true, {}});
}

void table::release_one() {
  while (!waiting_requests_.empty()) {
    const request asked = waiting_requests_.front();
    waiting_requests_.pop_front();
    const gated now =
        asked.run ? gate_run(moment_, seats_) : gate_key(moment_, seats_, asked.seat, asked.key);
    if (now.strokes.empty()) continue;
    for (const platform::key_stroke& stroke : now.strokes)
      keys_.push_from_afar(stroke);
    strokes_unread_ = now.strokes.size();
    game_waiting_ = false;
    return;
  }
}

std::string table::seated_text(const seat_claim& claim) const {
  const std::lock_guard lock(mutex_);
  return host::seated_text(claim.number, claim.token, seats_);
}

std::string table::status_text(bool with_code) const {
  const std::lock_guard lock(mutex_);
  return table_text(seats_, moment_, with_code ? &code_ : nullptr);
}

void table::game_waits() {
  const std::lock_guard lock(mutex_);
  if (strokes_unread_ > 0) return;
  game_waiting_ = true;
  release_one();
}

void table::game_took_key() {
  const std::lock_guard lock(mutex_);
  game_waiting_ = false;
  if (strokes_unread_ > 0) --strokes_unread_;
}

void table::discard_phone_keys() {
  const std::lock_guard lock(mutex_);
  waiting_requests_.clear();
  strokes_unread_ = 0;
}

void table::entered(phase now, int player) {
  {
    const std::lock_guard lock(mutex_);
    const moment next{now, now == phase::turn ? player : 0};
    if (moment_ == next) return;
    if (moment_.now == phase::race) seats_.clear_ready();
    moment_ = next;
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
