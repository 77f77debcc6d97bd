#include "race/race_run.h"

#include "betting/show_bets.h"
#include "field/stable.h"
#include "game/windows.h"
#include "platform/keyboard_input.h"
#include "platform/random.h"
#include "race/field_draw.h"
#include "race/finish.h"
#include "records/record_store.h"
#include "settlement/payouts.h"
#include "settlement/tote_board.h"

namespace hooves::race {

using records::finish_mark;
using records::horse_old_new_speed;
using records::horse_position;
using records::horse_result;

namespace {

constexpr std::int16_t finish_phase = -1;

bool set_up(game& g) {
  // Told before the first draw, so that a keeper can hold the race as decided.
  notify(g, {game_event::kind::race_started});
  g.records.remove_every<horse_position>();
  g.records.remove_every<horse_result>();
  g.records.remove_every<records::won_bet>();
  if (!betting::show_bets(g, betting::bet_view::grid)) return false;

  reopen_track_panel(g, " Track ");
  platform::text_screen& s = g.io.screen;
  for (post_number k = 1; k <= records::field_size; ++k) {
    s.set_cursor(k - 1, 0);
    s.write_int(k);
    s.write_char(horse_glyph);
  }
  for (post_number k = 1; k <= records::field_size; ++k) {
    s.set_cursor(k - 1, finish_column);
    s.write_text("|");
    s.write_int(k);
  }
  for (post_number k = 1; k <= records::field_size; ++k) {
    g.records.add_record_first(horse_position{k, start_column});
  }
  return true;
}

// Picks an unfinished horse and gives it its chance to move; false when the picked post has no
// horse with a race speed.
bool run_step(game& g) {
  bool any_unfinished = false;
  for (post_number k = 1; k <= records::field_size && !any_unfinished; ++k) {
    any_unfinished = !has_finished(g, k);
  }
  // Picking among finished horses alone would never end.
  if (!any_unfinished) return false;

  post_number post = 0;
  do {
    post = random_integer(g, records::field_size);
  } while (has_finished(g, post));

  const auto stable = field::stable_number_at(g, post);
  if (!stable) return false;
  const auto speeds = g.records.first_record<horse_old_new_speed>(
      [&](const horse_old_new_speed& s) { return s.stable == *stable; });
  if (!speeds) return false;
  race_step(g, post, speeds->new_speed);
  return true;
}

// Keys typed while the horses ran were not meant for what comes after the race.
void end_animation(game& g) {
  g.io.keys.discard_typed_ahead();
}

bool finish(game& g) {
  const auto win = post_with(g, finish_mark::w);
  const auto place = post_with(g, finish_mark::p);
  const auto show = post_with(g, finish_mark::s);
  if (!win || !place || !show) return false;

  write_status(g, " Press Enter for Tote Board ");
  platform::wait_for_key_stroke(g.io);
  settlement::show_tote_board(g, *win, *place, *show);
  settlement::settle_bets(g, *win, *place, *show);
  notify(g, {game_event::kind::race_settled});
  return true;
}

void cancel(game& g) {
  g.io.screen.select_window(windows::track_panel);
  g.io.screen.sound_beep();
  g.io.screen.write_text("\n** The race has been cancelled");
}

}  // namespace

void run_race(game& g, std::int16_t step_counter) {
  std::int16_t step = step_counter;
  for (;;) {
    if (step == 0) {
      if (!set_up(g)) break;
      step = 1;
    } else if (step > 0) {
      if (post_with(g, finish_mark::s)) {
        end_animation(g);
        step = finish_phase;
        continue;
      }
      if (!run_step(g)) break;
      g.io.pace.pace(step);
      // The counter wraps after step 32 767, which cancels an overlong race.
      step = static_cast<std::int16_t>(step + 1);
    } else if (step == finish_phase) {
      if (finish(g)) return;
      break;
    } else {
      break;
    }
  }
  // A race cut short ends its animation here; one that reached its finish has ended it.
  if (step != 0 && step != finish_phase) end_animation(g);
  cancel(g);
}

void race_step(game& g, post_number post, speed_value speed) {
  const double r = platform::random_fraction(g.io);
  if (!(r * 1000.0 < speed)) return;
  const auto at = g.records.first_record<horse_position>(
      [post](const horse_position& p) { return p.post == post; });
  if (!at) return;
  g.records.remove_record(*at);
  g.records.add_record(horse_position{post, static_cast<game_int>(at->column + 1)});

  platform::text_screen& s = g.io.screen;
  s.select_window(windows::track_panel);
  s.set_cursor(post - 1, at->column);
  s.write_char(' ');
  s.write_char(horse_glyph);
  finish_check(g, post);
}

}  // namespace hooves::race
