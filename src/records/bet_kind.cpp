/*
 * Writes a bet kind as text: a bare word for the two kinds without an argument, otherwise a letter
 * with the argument in parentheses, so q with 12 gives q(12).
 */
#include "records/bet_kind.h"

namespace hooves::records {

std::string written_form(const bet_kind& kind) {
  using a = bet_kind::alternative;
  switch (kind.alt) {
    case a::done_betting:
      return "done_betting";
    case a::no_bet:
      return "no_bet";
    case a::w:
      return "w(" + std::to_string(kind.argument) + ")";
    case a::p:
      return "p(" + std::to_string(kind.argument) + ")";
    case a::s:
      return "s(" + std::to_string(kind.argument) + ")";
    case a::q:
      return "q(" + std::to_string(kind.argument) + ")";
  }
  return "";
}

}  // namespace hooves::records
