/*
 * Draws three views of the current field from the records, without changing them: the odds, the
 * paddock and the histories. Each walks the horse_id records and places a horse's line by its
 * post, so the order of the records does not matter to the rows. Only show_odds waits for a key
 * and closes its window; the other two return at once and leave their panel as drawn.
 */
#include "race/views.h"

#include <cstdint>

#include "field/labels.h"
#include "field/odds.h"
#include "field/published_speed.h"
#include "game/windows.h"
#include "platform/keyboard_input.h"
#include "race/field_draw.h"
#include "records/quinella.h"
#include "records/record_store.h"

namespace hooves::race {

using records::horse_history;
using records::horse_id;
using records::horse_odds;
using records::odds_kind;

namespace {

// The paddock's mark after a speed: a triangle pointing up or down, or a blank.
std::uint8_t trend_glyph(field::trend mark) {
  switch (mark) {
    case field::trend::up:
      return 30;
    case field::trend::down:
      return 31;
    case field::trend::none:
      break;
  }
  return ' ';
}

}  // namespace

void show_odds(game& g) {
  platform::text_screen& s = g.io.screen;
  write_status(g, " Enter or Esc returns to game ");
  open_popup(g, " Betting Odds ");
  s.set_cursor(0, 0);
  s.write_text("Horses:");
  for (const horse_id& horse : g.records.find_records<horse_id>()) {
    const auto win = field::odds_of(g, horse.post, odds_kind::win);
    const auto place = field::odds_of(g, horse.post, odds_kind::place);
    const auto show = field::odds_of(g, horse.post, odds_kind::show);
    const auto label = field::horse_label(g, horse.post);
    // compute_odds can leave a horse without odds, and a missing value must not be read, so such a
    // horse's row stays empty.
    if (!win || !place || !show || !label) continue;
    s.set_cursor(horse.post, 1);
    s.write_text(*label);
    s.set_cursor(horse.post, 17);
    s.write_text("W=");
    s.write_int(*win);
    s.write_text(":1 P=");
    s.write_int(*place);
    s.write_text(":1 S=");
    s.write_int(*show);
    s.write_text(":1");
  }
  // The heading is on row 0 and the five horses on rows 1 to 5, which leaves row 6 blank.
  s.set_cursor(7, 0);
  s.write_text("Quinellas:");
  // One line per post, holding the pairs it opens; the last post opens none.
  for (const horse_id& horse : g.records.find_records<horse_id>()) {
    s.write_text("\n");
    // A pair is listed once, under its lower post: the pair of posts 2 and 4 is on the line of
    // post 2. The kind is tested first, so that only quinella entries are split into posts.
    const auto opened_here = [first = horse.post](const horse_odds& o) {
      return o.kind == odds_kind::quinella && records::posts_of(o.entry).lower == first;
    };
    for (const horse_odds& pair : g.records.find_records<horse_odds>(opened_here)) {
      s.write_text(" ");
      s.write_int(pair.entry);
      s.write_text("=");
      s.write_int(pair.odds);
      s.write_text(":1");
    }
  }
  platform::wait_for_key_stroke(g.io);
  s.close_window();
}

void show_paddock(game& g) {
  platform::text_screen& s = g.io.screen;
  reopen_track_panel(g, " Paddock ");
  for (const horse_id& horse : g.records.find_records<horse_id>()) {
    const auto published = field::published_speed_at(g, horse.post);
    const auto label = field::horse_label(g, horse.post);
    if (!published || !label) continue;
    // This panel has no heading line, so post 1 is on row 0.
    s.set_cursor(horse.post - 1, 0);
    s.write_text(*label);
    s.set_cursor(horse.post - 1, 17);
    s.write_text("Speed: ");
    s.write_int(published->speed);
    s.write_char(trend_glyph(published->mark));
  }
}

void show_histories(game& g) {
  platform::text_screen& s = g.io.screen;
  s.select_window(windows::title_panel);
  s.clear_window();
  s.set_cursor(0, 0);
  s.write_text(" Horse Histories:");
  for (const horse_id& horse : g.records.find_records<horse_id>()) {
    s.set_cursor(horse.post, 0);
    s.write_text("#");
    s.write_int(horse.post);
    // Histories are matched by stable number, not by post, so the counts follow a horse from field
    // to field. A kind the horse has no record of is left out, not shown as 0.
    const auto of_this_horse = [stable = horse.stable](const horse_history& h) {
      return h.stable == stable;
    };
    for (const horse_history& count : g.records.find_records<horse_history>(of_this_horse)) {
      s.write_text(" ");
      s.write_text(records::name_of(count.kind));
      s.write_text("=");
      s.write_int(count.count);
    }
  }
}

}  // namespace hooves::race
