/*
 * Gives the marks W, P and S to horses in the order they reach the finish column, and answers who
 * holds which. finish_check finds the first free mark and has record_finish store it; the two
 * lookups read the same horse_result records, which the race clears at its set-up.
 */
#include "race/finish.h"

#include <array>

#include "field/stable.h"
#include "game/windows.h"
#include "race/field_draw.h"
#include "race/race_run.h"
#include "records/record_store.h"

namespace hooves::race {

using records::finish_mark;
using records::horse_history;
using records::horse_position;
using records::horse_result;

namespace {

constexpr std::array<finish_mark, 3> finishing_order = {finish_mark::w, finish_mark::p,
                                                        finish_mark::s};

constexpr char letter_of(finish_mark mark) {
  switch (mark) {
    case finish_mark::w:
      return 'W';
    case finish_mark::p:
      return 'P';
    case finish_mark::s:
      return 'S';
  }
  return ' ';
}

}  // namespace

std::optional<post_number> post_with(const game& g, finish_mark mark) {
  const auto result = g.records.first_record<horse_result>(
      [mark](const horse_result& r) { return r.mark == mark; });
  if (!result) return std::nullopt;
  return result->post;
}

// The race asks this for every pick, so it is one pass over the results, not one per mark.
bool has_finished(const game& g, post_number post) {
  return g.records.exists<horse_result>([post](const horse_result& r) { return r.post == post; });
}

void finish_check(game& g, post_number post) {
  // An exact match is enough because race_step moves a horse one column at a time. Whether the
  // horse already holds a mark is not checked here, so the race must not move a finished horse
  // again.
  if (!g.records.exists<horse_position>([post](const horse_position& p) {
        return p.post == post && p.column == finish_column;
      })) {
    return;
  }
  for (finish_mark mark : finishing_order) {
    // The first horse home takes W, the second P and the third S; once all three are held, the
    // loop ends without a change.
    if (post_with(g, mark)) continue;
    record_finish(g, post, mark);
    g.io.screen.select_window(windows::track_panel);
    g.io.screen.set_cursor(post - 1, finish_column);
    g.io.screen.write_char(static_cast<std::uint8_t>(letter_of(mark)));
    return;
  }
}

void record_finish(game& g, post_number post, finish_mark mark) {
  const auto stable = field::stable_number_at(g, post);
  if (!stable) return;
  const auto kind = records::history_kind_of(mark);
  game_int count = 1;
  if (const auto old = g.records.first_record<horse_history>(
          [&](const horse_history& h) { return h.stable == *stable && h.kind == kind; })) {
    // The old count is replaced, not added to, so that each horse keeps one record per kind: 4
    // becomes 5, and a first finish starts at 1.
    g.records.remove_record(*old);
    count = static_cast<game_int>(old->count + 1);
  }
  g.records.add_record_first(horse_history{*stable, kind, count});
  g.records.add_record(horse_result{post, mark});
}

}  // namespace hooves::race
