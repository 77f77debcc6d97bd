#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace hooves::platform {

// Splits text into the rows a viewer shows: "\n" ends a row, long rows wrap at width, tabs
// expand to the next multiple of 8. Every other byte stays a glyph.
std::vector<std::string> layout_text(std::string_view text, int width);

// Read-only viewer in the current window's writable area: Up and Down scroll one row, PgUp
// and PgDn a page, Home and End go to the ends, Esc returns.
void view_text(services& io, std::string_view text);

}  // namespace hooves::platform
