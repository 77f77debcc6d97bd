/*
 * Draws the players' bets from the records, which it reads afresh at each call and does not
 * change. The grid goes into the title panel: row 0 is the heading, row p belongs to player p,
 * posts take two columns each and quinellas follow them. It returns at once with the title panel
 * still selected, so a caller that needs its former window must select it again. The amounts go
 * into a pop-up that is closed again after a key.
 */
#include "betting/show_bets.h"

#include "game/windows.h"
#include "game/write_value.h"
#include "platform/keyboard_input.h"
#include "records/record_store.h"

namespace hooves::betting {

using records::bet;
using records::bet_kind;
using records::odds_kind;
using records::player_number;
using records::won_bet;

namespace {

// The second column of post 5's cell too. A quinella begins with a blank there, so the blank of an
// open mark on post 5 spoils nothing.
constexpr int quinella_column = 10;

// The first of the two columns of a post's cell in the grid.
int cell_column(records::entry_number post) {
  // Post 1 gives column 1 and post 5 column 9, right under their digits in the heading.
  return 2 * post - 1;
}

void write_won_marks(game& g, odds_kind kind, char letter) {
  platform::text_screen& s = g.io.screen;
  // The limit keeps pair numbers out of the post cells: entry 12 would come to column 23.
  const auto of_kind = [kind](const won_bet& w) { return w.kind == kind && w.entry < 10; };
  for (const won_bet& won : g.records.find_records<won_bet>(of_kind)) {
    s.set_cursor(won.player, cell_column(won.entry));
    s.write_char(static_cast<std::uint8_t>(letter));
    s.write_char(won_glyph);
  }
}

// The mark is a capital and a blank. The blank is needed: it wipes the glyph of a won mark that
// may already stand in the cell. The argument is taken as a post, so this does not suit quinellas.
void write_open_marks(game& g, bet_kind::alternative alt, std::string_view mark) {
  platform::text_screen& s = g.io.screen;
  const auto of_kind = [alt](const bet& b) { return b.kind.alt == alt; };
  for (const bet& open : g.records.find_records<bet>(of_kind)) {
    s.set_cursor(open.player, cell_column(open.kind.argument));
    s.write_text(mark);
  }
}

// Later steps overwrite earlier ones: open bets over won marks, Win over Place over Show, and
// open quinellas over a won one.
void show_grid(game& g) {
  platform::text_screen& s = g.io.screen;
  s.select_window(windows::title_panel);
  s.clear_window();
  s.write_text(" 1 2 3 4 5 Quinellas");
  for (player_number p = 1; p <= records::player_count; ++p) {
    s.set_cursor(p, quinella_column);
    const auto won_quinella = [p](const won_bet& w) {
      return w.player == p && w.kind == odds_kind::quinella;
    };
    // Just the number of won quinellas shows, one glyph for each; the pair is not told.
    for ([[maybe_unused]] const won_bet& won : g.records.find_records<won_bet>(won_quinella)) {
      s.write_char(' ');
      s.write_char(won_glyph);
    }
  }
  // A second pass from the same column, so open pairs are written over the glyphs. An open pair
  // such as 12 takes three columns and a glyph with its blank two.
  for (player_number p = 1; p <= records::player_count; ++p) {
    s.set_cursor(p, quinella_column);
    const auto open_quinella = [p](const bet& b) {
      return b.player == p && b.kind.alt == bet_kind::alternative::q;
    };
    for (const bet& open : g.records.find_records<bet>(open_quinella)) {
      s.write_char(' ');
      s.write_int(open.kind.argument);
    }
  }
  write_won_marks(g, odds_kind::show, 's');
  write_won_marks(g, odds_kind::place, 'p');
  write_won_marks(g, odds_kind::win, 'w');
  write_open_marks(g, bet_kind::alternative::s, "S ");
  write_open_marks(g, bet_kind::alternative::p, "P ");
  write_open_marks(g, bet_kind::alternative::w, "W ");
}

void show_amounts(game& g) {
  platform::text_screen& s = g.io.screen;
  write_status(g, " Enter or Esc returns to game ");
  open_popup(g, " Player Bets ");
  for (player_number p = 1; p <= records::player_count; ++p) {
    s.write_text("\n");
    s.write_text(player_label(g, p));
    s.write_text(":");
    // A player without open bets keeps a line with the label alone.
    for (const bet& open :
         g.records.find_records<bet>([p](const bet& b) { return b.player == p; })) {
      s.write_text(" ");
      write_value(g, open.kind);
      s.write_text("=$");
      s.write_int(open.amount);
    }
  }
  s.write_text("\n");
  // Holds the pop-up on the screen; which key it was is not looked at.
  platform::wait_for_key_stroke(g.io);
  s.close_window();
}

}  // namespace

bool show_bets(game& g, bet_view view) {
  switch (view) {
    case bet_view::grid:
      show_grid(g);
      return true;
    case bet_view::amts:
      show_amounts(g);
      return true;
  }
  // Reached by a number cast to bet_view that matches neither view.
  return false;
}

}  // namespace hooves::betting
