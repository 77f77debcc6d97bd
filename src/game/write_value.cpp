/*
 * Passes a bet kind's written form to the screen's current window.
 */
#include "game/write_value.h"

namespace hooves {

void write_value(game& g, const records::bet_kind& kind) {
  g.io.screen.write_text(records::written_form(kind));
}

}  // namespace hooves
