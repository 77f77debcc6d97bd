#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/counting_pacer.h"
#include "platform/enter_forever.h"
#include "platform/memory_file_reader.h"
#include "platform/scripted_keyboard.h"
#include "platform/scripted_random.h"
#include "platform/services.h"
#include "platform/text_screen.h"

namespace hooves::platform {

// Everything a headless game needs, in one place.
struct headless_platform {
  text_screen screen;
  scripted_keyboard keys;
  scripted_random random;
  memory_file_reader files;
  counting_pacer pace;
  platform::services services() {
    return {.screen = screen, .keys = keys, .random = random, .files = files, .pace = pace};
  }
};

// The screen as 16 lines of UTF-8, the code page's glyphs mapped to Unicode.
std::vector<std::string> screen_lines(const text_screen& screen);
std::string screen_text(const text_screen& screen);
// The attributes of one screen row, for checking colours.
std::vector<std::uint8_t> row_attributes(const text_screen& screen, int row);

}  // namespace hooves::platform
