#include "model/finish_chances.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// How the finishing order follows from the rules of the race.
//
// At each step one unfinished horse is picked, every unfinished horse equally likely, and the
// picked horse advances with chance p = speed / 1000. Give every horse a clock of its own that
// ticks at random moments, at rate 1, independently of the others (a Poisson process), and let
// each tick of an unfinished horse's clock be a step in which that horse is picked. Since such
// clocks forget their past, the next tick among the unfinished horses belongs to each of them
// with the same chance, whatever happened before: the ticks are exactly the race's steps, in
// law. A horse advances at a tick with chance p, so its advances tick at rate p on their own
// (a thinned Poisson process), independent of the other horses, and it finishes at its 24th
// advance: at a time T that is Gamma(24, p), with density f(t) = p (pt)^23 e^(-pt) / 23! and
// survival S(t) = P(T > t) = e^(-pt) sum_{k<24} (pt)^k / k!, F = 1 - S.
//
// The finishing order is therefore the order of independent Gamma times, and
//   P(horse i finishes in place k+1) = integral of f_i(t) times the chance that exactly k of
//   the others have finished by t = integral f_i(t) [x^k] prod_{j != i} (S_j(t) + x F_j(t)) dt,
//   P(i first, j second) = integral f_j(t) F_i(t) prod_{m != i, j} S_m(t) dt.
// The steps of a race are the ticks of unfinished clocks up to the third finish, so the expected
// length is the sum over the horses of the expected time each is still running, E[min(T_i,
// T_(3))] = integral S_i(t) P(at most two of the others have finished by t) dt.
//
// The integrals are taken over s = ln t, where every horse's Gamma time has about the same width
// (a standard deviation near 1/sqrt(24)), with 8-point Gauss-Legendre panels of width 0.4 from
// where the fastest horse cannot yet have finished (t = 2/p_max; the chance is below 1e-17) to
// where the slowest surely has (t = 90/p_min; more than 1e-16 is left nowhere).
namespace hooves::model {

namespace {

constexpr std::array<double, 4> gauss_nodes = {0.1834346424956498, 0.5255324099163290,
                                               0.7966664774136267, 0.9602898564975363};
constexpr std::array<double, 4> gauss_weights = {0.3626837833783620, 0.3137066458778873,
                                                 0.2223810344533745, 0.1012285362903763};
constexpr double panel_width = 0.4;
constexpr double earliest = 2;  // in advances expected of the fastest horse
constexpr double latest = 90;   // in advances expected of the slowest horse

struct gamma_at {
  double density;
  double survival;
};

// 1 / k for k = 1 to 23, so that the terms below take no division.
constexpr std::array<double, advances_to_finish> inverses = [] {
  std::array<double, advances_to_finish> table{};
  for (std::size_t k = 1; k < table.size(); ++k)
    table[k] = 1.0 / static_cast<double>(k);
  return table;
}();

// The Gamma(24, rate) density and survival at time t, from the Poisson terms of rate * t.
gamma_at finish_time_at(double rate, double t) {
  const double x = rate * t;
  double term = std::exp(-x);
  double survival = term;
  for (std::size_t k = 1; k < advances_to_finish; ++k) {
    term *= x * inverses[k];
    survival += term;
  }
  return {rate * term, std::min(survival, 1.0)};
}

// Adds weight times everything that the integrands are at time t; `at` is room for one value
// per horse.
void add_node(const std::vector<double>& rates, double t, double weight, std::vector<gamma_at>& at,
              finish_chances& out) {
  const std::size_t n = rates.size();
  for (std::size_t i = 0; i < n; ++i)
    at[i] = finish_time_at(rates[i], t);

  for (std::size_t i = 0; i < n; ++i) {
    // The chance that exactly 0, 1 and 2 of the other horses have finished by t.
    std::array<double, placed> finished_others = {1, 0, 0};
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const double s = at[j].survival;
      const double f = 1 - s;
      for (std::size_t k = placed; k-- > 0;)
        finished_others[k] = finished_others[k] * s + (k > 0 ? finished_others[k - 1] * f : 0);
    }
    for (std::size_t k = 0; k < placed; ++k)
      out.at_place[i][k] += weight * at[i].density * finished_others[k];
    out.mean_steps +=
        weight * at[i].survival * (finished_others[0] + finished_others[1] + finished_others[2]);

    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      double rest_running = 1;
      for (std::size_t m = 0; m < n; ++m)
        if (m != i && m != j) rest_running *= at[m].survival;
      out.first_then[i][j] += weight * at[j].density * (1 - at[i].survival) * rest_running;
    }
  }
}

}  // namespace

double finish_chances::within(std::size_t horse, std::size_t places) const {
  double chance = 0;
  for (std::size_t k = 0; k < places && k < placed; ++k)
    chance += at_place[horse][k];
  return chance;
}

finish_chances chances_for(const std::vector<double>& race_speeds) {
  const std::size_t n = race_speeds.size();
  if (n < placed) throw std::invalid_argument("a race needs at least three horses");
  std::vector<double> rates(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!(race_speeds[i] > 0)) throw std::invalid_argument("race speeds must be above 0");
    rates[i] = race_speeds[i] / 1000;
  }
  const auto [slowest, fastest] = std::minmax_element(rates.begin(), rates.end());

  finish_chances out;
  out.at_place.assign(n, {0, 0, 0});
  out.first_then.assign(n, std::vector<double>(n, 0));
  const double from = std::log(earliest / *fastest);
  const double to = std::log(latest / *slowest);
  const auto panels = static_cast<int>(std::ceil((to - from) / panel_width));
  const double half = (to - from) / panels / 2;
  std::vector<gamma_at> at(n);
  for (int panel = 0; panel < panels; ++panel) {
    const double middle = from + (2 * panel + 1) * half;
    for (std::size_t k = 0; k < gauss_nodes.size(); ++k) {
      for (const double side : {-1.0, 1.0}) {
        const double t = std::exp(middle + side * gauss_nodes[k] * half);
        // dt = t ds
        add_node(rates, t, gauss_weights[k] * half * t, at, out);
      }
    }
  }
  // Before the first node every horse is surely still running.
  out.mean_steps += static_cast<double>(n) * std::exp(from);
  return out;
}

}  // namespace hooves::model
