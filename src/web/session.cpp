#include "web/session.h"

#include <emscripten.h>

#include <chrono>
#include <vector>

#include "web/painted_cells.h"

namespace hooves::web {

namespace {

// The page's side: `hoovesPage` draws the cells and holds the key events back until asked.
EM_JS(void, page_paint, (const std::uint32_t* words, int count, int cursor),
      { hoovesPage.paint(HEAPU32.subarray(words >> 2, (words >> 2) + count * 2), cursor); });

EM_JS(void, page_beep, (), { hoovesPage.beep(); });

EM_JS(void, page_offer_keys, (int request), { hoovesPage.offerKeys(request); });

EM_ASYNC_JS(void, page_key_event, (), { await hoovesPage.nextKeyEvent(); });

EM_JS(int, page_hidden, (), { return document.hidden ? 1 : 0; });

EM_ASYNC_JS(void, page_shown, (), { await hoovesPage.untilShown(); });

// The steady clock; a sleep hands control back to the browser meanwhile.
class browser_clock final : public platform::pace_clock {
 public:
  time_point now() override { return std::chrono::steady_clock::now(); }
  void sleep_until(time_point due) override {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now()).count();
    if (ms > 0) emscripten_sleep(static_cast<unsigned>(ms));
  }
};

browser_clock& steady_browser_clock() {
  static browser_clock clock;
  return clock;
}

}  // namespace

session::session(const platform::text_screen& screen)
    : screen_(screen), bells_(screen), race_(steady_browser_clock()) {}

void session::present(bool cursor_wanted) {
  for (int i = bells_.due(); i > 0; --i)
    page_beep();

  const int cursor = platform::cursor_cell(screen_, cursor_wanted);
  const platform::frame_change change = sent_.send(screen_.cells(), cursor);
  if (change.nothing()) return;
  const std::vector<std::uint32_t> words = page_words(painted(change.cells));
  page_paint(words.data(), static_cast<int>(words.size() / 2), cursor);
}

void session::await_strokes() {
  present(true);
  offer_keys(expected_);
  page_key_event();
}

void session::pace(std::int16_t step) {
  race_.pace(step, [this] {
    present(false);
    if (page_hidden() != 0) {
      // Nobody sees a race in a hidden tab: its clock stops until the page is shown again.
      race_.hold();
      page_shown();
      race_.resume();
    }
    // The browser draws the frame even when the race runs behind its clock and never sleeps.
    emscripten_sleep(0);
  });
}

bool session::take_key(const browser_key& key) {
  const platform::key_stroke stroke = translate_browser_key(key);
  if (stroke.length == 0) return false;
  push(stroke);
  return true;
}

void session::finish() {
  present(false);
  offer_keys(platform::key_request::any);
}

void session::offer_keys(platform::key_request what) {
  if (offered_ == what) return;
  page_offer_keys(static_cast<int>(what));
  offered_ = what;
}

}  // namespace hooves::web
