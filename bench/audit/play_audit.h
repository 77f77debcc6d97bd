#pragma once

#include "audit/options.h"
#include "audit/tally.h"

namespace hooves::audit {

struct timed_tally {
  tally total;
  double seconds = 0;
};

// Plays the races asked for, in games of the given length, on the given number of threads.
timed_tally play_audit(const options& chosen, unsigned threads);

}  // namespace hooves::audit
