/*
 * Reads one key, and a second code after a 0.
 */
#include "race/key_stroke.h"

namespace hooves::race {

void wait_for_key_stroke(game& g) {
  if (g.io.keys.read_key() == 0) g.io.keys.read_key();
}

}  // namespace hooves::race
