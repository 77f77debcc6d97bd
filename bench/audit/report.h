#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "audit/options.h"
#include "audit/tally.h"

namespace hooves::audit {

// The audit's figures as one JSON object; the same options always give the same object.
nlohmann::ordered_json report_json(const tally& t, const options& chosen);

// The same figures as Markdown tables, readable as they stand in a terminal.
std::string report_text(const tally& t, const options& chosen);

// The command line that makes this report.
std::string command_of(const options& chosen);

}  // namespace hooves::audit
