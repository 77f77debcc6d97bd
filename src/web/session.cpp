#include "web/session.h"

#include <emscripten.h>

#include <algorithm>

#include "screen/race_clock.h"
#include "web/painted_cells.h"

namespace hooves::web {

namespace {

// When a race runs behind its clock the browser still gets a frame this often.
constexpr auto longest_without_frame = std::chrono::milliseconds(50);
// A burst of bells is one long ring; more than a few at once say nothing more.
constexpr std::uint64_t most_bells_at_once = 4;
constexpr int no_cursor = -1;

// The page's side: `hoovesPage` draws the cells and holds the key events back until asked.
EM_JS(void, page_paint, (const std::uint32_t* words, int count, int cursor),
      { hoovesPage.paint(HEAPU32.subarray(words >> 2, (words >> 2) + count * 2), cursor); });

EM_JS(void, page_beep, (), { hoovesPage.beep(); });

EM_ASYNC_JS(void, page_key_event, (), { await hoovesPage.nextKeyEvent(); });

EM_JS(int, page_hidden, (), { return document.hidden ? 1 : 0; });

EM_ASYNC_JS(void, page_shown, (), { await hoovesPage.untilShown(); });

void sleep_for(std::chrono::steady_clock::duration wait) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
  emscripten_sleep(static_cast<unsigned>(std::max<std::int64_t>(ms, 0)));
}

}  // namespace

session::session(const screen::text_screen& screen)
    : screen_(screen), bells_rung_(screen.beeps()) {}

void session::present(bool cursor_wanted) {
  const std::uint64_t asked = screen_.beeps();
  for (std::uint64_t i = bells_rung_; i < asked && i - bells_rung_ < most_bells_at_once; ++i) {
    page_beep();
  }
  bells_rung_ = asked;

  const screen::position at = screen_.cursor();
  const int cursor = cursor_wanted
                         ? std::clamp(at.row, 0, screen::screen_rows - 1) * screen::screen_columns +
                               std::clamp(at.column, 0, screen::screen_columns - 1)
                         : no_cursor;
  if (!shown_cells_.empty() && screen_.revision() == shown_revision_ && cursor == shown_cursor_) {
    return;
  }
  const std::vector<std::uint32_t> words = page_words(changed_cells(shown_cells_, screen_.cells()));
  page_paint(words.data(), static_cast<int>(words.size() / 2), cursor);
  shown_cells_ = screen_.cells();
  shown_revision_ = screen_.revision();
  shown_cursor_ = cursor;
}

std::uint8_t session::read_key() {
  if (pending_scan_code_) {
    const std::uint8_t scan = *pending_scan_code_;
    pending_scan_code_.reset();
    return scan;
  }
  while (strokes_.empty()) {
    present(true);
    page_key_event();
  }
  const pc_stroke stroke = strokes_.front();
  strokes_.pop_front();
  if (stroke.length == 2) pending_scan_code_ = stroke.codes[1];
  return stroke.codes[0];
}

void session::discard_typed_ahead() {
  strokes_.clear();
}

void session::pace(std::int16_t step) {
  if (step > 1 && page_hidden() != 0) {
    // Nobody sees a race in a hidden tab: its clock stops until the page is shown again.
    const auto hidden = std::chrono::steady_clock::now();
    page_shown();
    race_start_ += std::chrono::steady_clock::now() - hidden;
  }
  const auto now = std::chrono::steady_clock::now();
  if (step <= 1) race_start_ = last_yield_ = now;
  const auto due = race_start_ + screen::race_clock(step);
  if (step <= 1 || due > now || now - last_yield_ >= longest_without_frame) {
    present(false);
    sleep_for(due - now);
    last_yield_ = std::chrono::steady_clock::now();
  }
}

bool session::take_key(const browser_key& key) {
  const pc_stroke stroke = translate_browser_key(key);
  if (stroke.length == 0) return false;
  strokes_.push_back(stroke);
  return true;
}

void session::finish() {
  present(false);
}

}  // namespace hooves::web
