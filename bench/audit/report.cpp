/*
 * Turns a tally into a report, either as JSON or as Markdown tables. Both forms take their numbers
 * from figure_of and share the helpers for names, race lengths, standouts and agreement with the
 * model, so that they tell the same story. Neither mentions threads or time, which lets reports
 * from different thread counts be compared for equality. Empty tallies are allowed for: shares of
 * nothing come out as 0.
 */
#include "audit/report.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace hooves::audit {

namespace {

using json = nlohmann::ordered_json;

// Indexed by kind, in the same order as bet_index, and used both as table cells and as JSON keys.
constexpr const char* kind_names[kinds] = {"Win", "Place", "Show", "Quinella"};
constexpr const char* mark_names[marks] = {"up", "level", "down"};

// Ranks are numbered from 0 inside and from 1 in the report. For a Quinella the loops count
// through the pairs in order until they reach the wanted one: with five horses, 0 is "1-2", 3 is
// "1-5" and 4 is "2-3". The tally has to number its pairs of ranks the same way, or the rows get
// the wrong names.
std::string rank_name(std::size_t kind, std::size_t rank) {
  if (kind < 3) return std::to_string(rank + 1);
  for (std::size_t a = 0, at = 0; a < horses; ++a)
    for (std::size_t b = a + 1; b < horses; ++b, ++at)
      if (at == rank) return std::to_string(a + 1) + "-" + std::to_string(b + 1);
  return "";
}

// Unlike ranks, two horses may share a mark, so b starts at a and not after it. The pairs run
// up+up, up+level, up+down, level+level, level+down, down+down, without regard to which horse has
// which mark.
std::string mark_name(std::size_t kind, std::size_t mark) {
  if (kind < 3) return mark_names[mark];
  for (std::size_t a = 0, at = 0; a < marks; ++a)
    for (std::size_t b = a; b < marks; ++b, ++at)
      if (at == mark) return std::string(mark_names[a]) + "+" + mark_names[b];
  return "";
}

// The house edge is what the return leaves of a dollar: a return of 0.85 gives 0.15, and a return
// above 1 gives a negative edge.
json figure_json(const figure& f) {
  return {{"return", f.value},
          {"low", f.low},
          {"high", f.high},
          {"model", f.model},
          {"house_edge", 1 - f.value},
          {"model_deviation", f.deviation},
          {"model_within", f.model_within()},
          {"bets", f.count}};
}

// A race length that a share of the races do not exceed.
std::size_t length_at(const tally& t, double share) {
  // Adds up the counts from the shortest length on and stops once they reach the wanted number.
  // With 10 races, 4 of 100 steps and 3 of 101, the median wants 5: the sum is 4 at 100 and 7 at
  // 101, so the answer is 101.
  const auto wanted = static_cast<double>(t.races) * share;
  double counted = 0;
  for (std::size_t steps = 0; steps < t.length_counts.size(); ++steps) {
    counted += static_cast<double>(t.length_counts[steps]);
    if (counted >= wanted && counted > 0) return steps;
  }
  return 0;
}

std::size_t longest(const tally& t) {
  // The test comes before the decrement, so the body runs from the last index down to 0 and the
  // unsigned counter is never used after wrapping.
  for (std::size_t steps = t.length_counts.size(); steps-- > 0;)
    if (t.length_counts[steps] > 0) return steps;
  return 0;
}

struct standout {
  std::size_t kind;
  std::string rank;
  std::string mark;
  figure f;
};

// Bets, as a player can tell them apart by kind, rank and mark, whose return is above 1 by the
// model or by the whole of their interval.
std::vector<standout> above_one(const tally& t) {
  std::vector<standout> found;
  // Takes a cell if it holds at least one bet and passes either test. The model can be above 1
  // while the sample is too small to show it, and the reverse can happen by chance.
  const auto consider = [&](std::size_t kind, std::string rank, std::string mark,
                            const moments& sums) {
    const figure f = figure_of(sums);
    if (f.count > 0 && (f.model > 1 || f.low > 1))
      found.push_back({kind, std::move(rank), std::move(mark), f});
  };
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    for (std::size_t r = 0; r < ranks_of(kind); ++r)
      for (std::size_t m = 0; m < marks_of(kind); ++m)
        consider(kind, rank_name(kind, r), mark_name(kind, m), t.by_rank_and_mark(kind, r, m));
  }
  // Highest model return first. The stable sort leaves ties in the order of kind, rank and mark,
  // so equal tallies list them alike.
  std::stable_sort(found.begin(), found.end(),
                   [](const standout& a, const standout& b) { return a.f.model > b.f.model; });
  return found;
}

// How many figures could be tested against the model, and how many of those had the model inside
// their interval.
struct agreement {
  std::size_t figures = 0;
  std::size_t within = 0;
};

agreement model_agreement(const tally& t) {
  agreement a;
  for (std::size_t i = 0; i < t.figures(); ++i) {
    const figure f = figure_of(t.figure_sums(i));
    // A figure from a single observation has no spread to judge an interval by, so it counts
    // neither for nor against the model.
    if (f.count <= 1) continue;
    ++a.figures;
    if (f.model_within()) ++a.within;
  }
  return a;
}

// The zero case keeps NaN out of the report when every race was cancelled or a kind had no odds.
double share(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole);
}

// The pattern must hold exactly one conversion for a double. Longer results are cut to 63
// characters.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string interval(const figure& f) {
  return format("%.4f", f.low) + " to " + format("%.4f", f.high);
}

// One line of a Markdown table: the cells a and b give "| a | b |". A cell must not contain a bar
// itself.
std::string row(const std::vector<std::string>& cells) {
  std::string line = "|";
  for (const auto& cell : cells)
    line += " " + cell + " |";
  return line + "\n";
}

// The line under a table's header. Its number of columns has to match the header's cells, or
// Markdown does not take the lines for a table; change both together.
std::string rule(std::size_t columns) {
  std::string line = "|";
  for (std::size_t i = 0; i < columns; ++i)
    line += "---|";
  return line + "\n";
}

std::string model_mark(const figure& f) {
  return format("%.4f", f.model) + (f.model_within() ? "" : " (outside)");
}

}  // namespace

// Names just the options that decide the figures. Threads and output form are left out, so the
// line is the same however the audit was run.
std::string command_of(const options& chosen) {
  return "hooves-audit --races " + std::to_string(chosen.races) + " --races-per-game " +
         std::to_string(chosen.races_per_game) + " --seed " + std::to_string(chosen.seed);
}

// The ordered JSON type keeps keys in the order they are added, so the order of the statements
// here is the order in the output.
json report_json(const tally& t, const options& chosen) {
  json out;
  out["command"] = command_of(chosen);
  out["races"] = t.races;
  out["games"] = t.games;
  out["races_per_game"] = chosen.races_per_game;
  out["seed"] = chosen.seed;
  out["cancelled_races"] = t.cancelled;

  json by_kind = json::object();
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    json k = figure_json(figure_of(t.overall(kind)));
    json ranks = json::array();
    for (std::size_t r = 0; r < ranks_of(kind); ++r) {
      json cell = figure_json(figure_of(t.by_rank(kind, r)));
      cell["rank"] = rank_name(kind, r);
      // Marks within one rank, the finest split there is; above_one looks at these same cells.
      json marks_here = json::object();
      for (std::size_t m = 0; m < marks_of(kind); ++m)
        marks_here[mark_name(kind, m)] = figure_json(figure_of(t.by_rank_and_mark(kind, r, m)));
      cell["by_mark"] = marks_here;
      ranks.push_back(cell);
    }
    k["by_rank"] = ranks;
    json marks_json = json::object();
    for (std::size_t m = 0; m < marks_of(kind); ++m)
      marks_json[mark_name(kind, m)] = figure_json(figure_of(t.by_mark(kind, m)));
    k["by_mark"] = marks_json;
    by_kind[kind_names[kind]] = k;
  }
  out["return_per_dollar"] = by_kind;

  // Made an array from the start, so that no standouts gives an empty list and not null.
  json standouts = json::array();
  for (const standout& s : above_one(t)) {
    json cell = figure_json(s.f);
    cell["kind"] = kind_names[s.kind];
    cell["rank"] = s.rank;
    cell["mark"] = s.mark;
    // Tells the entries whose whole interval lies above 1 from those listed for the model's sake
    // alone.
    cell["surely_above_one"] = s.f.low > 1;
    standouts.push_back(cell);
  }
  out["above_one"] = standouts;

  const auto take = [](const figure& f) {
    return json{{"dollars", f.value},
                {"low", f.low},
                {"high", f.high},
                {"model", f.model},
                {"model_within", f.model_within()}};
  };
  out["bookie_take_per_race"] = {{"any_of_the_25_bets", take(figure_of(t.take_any_bet()))},
                                 {"a_kind_then_an_entry", take(figure_of(t.take_kind_first()))}};

  json zero = json::object();
  for (std::size_t kind = 0; kind < kinds; ++kind)
    zero[kind_names[kind]] = share(t.zero_odds_posted[kind], t.odds_posted[kind]);
  std::uint64_t all_zero = 0;
  std::uint64_t all_posted = 0;
  // Counts are pooled before dividing, so a kind with more odds weighs more. 1 zero in 10 and 0 in
  // 30 make 1 in 40, where the mean of the two shares would say 1 in 20.
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    all_zero += t.zero_odds_posted[kind];
    all_posted += t.odds_posted[kind];
  }
  // Cancelled races are taken out of the divisor: 99 races with two favourites among 1000, of
  // which 10 were cancelled, are 99 of 990, or 10%.
  const std::uint64_t run = t.races - t.cancelled;
  out["odds_zero"] = {
      {"share_of_all_odds", share(all_zero, all_posted)},
      {"share_by_kind", zero},
      {"races_with_a_show_at_zero_off_the_favourite", share(t.races_with_zero_off_favourite, run)},
      {"races_with_two_favourites", share(t.races_with_two_favourites, run)}};

  const figure steps = figure_of(t.steps());
  out["race_length_steps"] = {
      {"median", length_at(t, 0.5)}, {"p99", length_at(t, 0.99)},
      {"longest", longest(t)},       {"mean", steps.value},
      {"mean_low", steps.low},       {"mean_high", steps.high},
      {"model_mean", steps.model},   {"model_within", steps.model_within()}};
  const agreement a = model_agreement(t);
  out["model_agreement"] = {{"figures", a.figures}, {"model_within_interval", a.within}};
  return out;
}

// Builds the whole text in one string and prints nothing itself. The sections go from whole kinds
// to finer splits, and then to the bookie's take, the zero odds, the race length and the model.
std::string report_text(const tally& t, const options& chosen) {
  std::string out = "## What the bets return\n\n`" + command_of(chosen) +
                    "`: " + std::to_string(t.races) + " races in " + std::to_string(t.games) +
                    " games, " + std::to_string(t.cancelled) + " cancelled.\n\n";

  out += "### Return per $1 staked on a bet of each kind, chosen at random\n\n";
  out += row({"kind", "return", "95% interval", "model", "house edge"}) + rule(5);
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    const figure f = figure_of(t.overall(kind));
    out += row({kind_names[kind], format("%.4f", f.value), interval(f), model_mark(f),
                format("%.1f%%", 100 * (1 - f.value))});
  }

  out +=
      "\n### By rank by published speed (1 is the favourite; a Quinella by its pair of "
      "ranks)\n\n";
  out += row({"kind", "rank", "return", "95% interval", "model"}) + rule(5);
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    for (std::size_t r = 0; r < ranks_of(kind); ++r) {
      const figure f = figure_of(t.by_rank(kind, r));
      out += row({kind_names[kind], rank_name(kind, r), format("%.4f", f.value), interval(f),
                  model_mark(f)});
    }
  }

  out += "\n### By trend mark (a Quinella by the marks of its two horses)\n\n";
  out += row({"kind", "mark", "share of bets", "return", "95% interval", "model"}) + rule(6);
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    // The kind's total is the divisor for each of its marks, so the shares of one kind add up to
    // 100% apart from rounding.
    const double bets = figure_of(t.overall(kind)).count;
    for (std::size_t m = 0; m < marks_of(kind); ++m) {
      const figure f = figure_of(t.by_mark(kind, m));
      out += row({kind_names[kind], mark_name(kind, m),
                  format("%.1f%%", bets > 0 ? 100 * f.count / bets : 0), format("%.4f", f.value),
                  interval(f), model_mark(f)});
    }
  }

  out += "\n### Bets that return more than they cost\n\n";
  const auto standouts = above_one(t);
  if (standouts.empty()) {
    out += "None: no kind of bet on any rank with any mark returns more than $1 per $1.\n";
  } else {
    out +=
        "Every kind, rank and mark where the model expects more than $1 back per $1, or the "
        "whole interval lies above 1:\n\n";
    out += row({"kind", "rank", "mark", "share of its kind", "return", "95% interval", "model"}) +
           rule(7);
    for (const standout& s : standouts) {
      // The share is of the standout's own kind and not of all bets, so rows of different kinds do
      // not add up.
      const double bets = figure_of(t.overall(s.kind)).count;
      out += row({kind_names[s.kind], s.rank, s.mark,
                  format("%.1f%%", bets > 0 ? 100 * s.f.count / bets : 0),
                  format("%.4f", s.f.value), interval(s.f), model_mark(s.f)});
    }
  }

  out += "\n### The bookie's take per race, five players with one random $2 bet each\n\n";
  out += row({"each bet chosen", "take", "95% interval", "model"}) + rule(4);
  // Needs its own interval text because interval() writes plain returns with four decimals, while
  // the take is in dollars with three.
  const auto take_row = [&](const char* how, const figure& f) {
    out += row({how, format("$%.3f", f.value),
                format("$%.3f", f.low) + " to " + format("$%.3f", f.high),
                format("$%.3f", f.model) + (f.model_within() ? "" : " (outside)")});
  };
  take_row("any of the 25 bets alike", figure_of(t.take_any_bet()));
  take_row("a kind, then an entry of it", figure_of(t.take_kind_first()));

  out += "\n### Odds of 0 posted\n\n";
  out += row({"kind", "share of its odds at 0:1"}) + rule(2);
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    out += row({kind_names[kind],
                format("%.2f%%", 100 * share(t.zero_odds_posted[kind], t.odds_posted[kind]))});
  }
  const std::uint64_t run = t.races - t.cancelled;
  out += "\nA Show at 0:1 on a horse other than the favourite: " +
         format("%.2f%%", 100 * share(t.races_with_zero_off_favourite, run)) +
         " of the races. Two favourites tied for the top speed: " +
         format("%.2f%%", 100 * share(t.races_with_two_favourites, run)) + " of the races.\n";

  const figure steps = figure_of(t.steps());
  out += "\n### Race length in steps\n\n";
  out += row({"median", "p99", "longest", "mean", "95% interval", "model"}) + rule(6);
  out += row({std::to_string(length_at(t, 0.5)), std::to_string(length_at(t, 0.99)),
              std::to_string(longest(t)), format("%.1f", steps.value),
              format("%.1f", steps.low) + " to " + format("%.1f", steps.high),
              format("%.1f", steps.model) + (steps.model_within() ? "" : " (outside)")});

  // With 95% intervals about one figure in twenty is expected to miss even a correct model, so a
  // few outside are no sign of an error.
  const agreement a = model_agreement(t);
  out += "\nThe model lies inside the 95% interval of " + std::to_string(a.within) + " of " +
         std::to_string(a.figures) + " figures.\n";
  return out;
}

}  // namespace hooves::audit
