#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hooves::host {

// What a page is sent. The screen and the states are news that a newer one makes stale; the
// answers are each to one of the page's own messages.
enum class news { screen, table, seat, answer };

// A message on its way to the socket.
struct letter {
  std::shared_ptr<const std::string> bytes;
  bool binary = false;
};

// What waits for one page's socket: the newest of each kind of news, not a backlog, so that a
// page that reads slowly is sent fewer, newer messages, and what waits for it is bounded
// whatever it does. The screen comes as changes since the last frame; a page that falls two
// changes behind is sent the whole screen instead, as it is when the socket is free.
class outbox {
 public:
  // Answers kept for a page that does not read them; a hand never sends this many unread.
  static constexpr std::size_t most_answers = 16;

  // The screen's change since the frame before it.
  void put_change(std::shared_ptr<const std::string> change);
  // The whole screen is due: the page has just come, or has fallen behind.
  void put_whole_screen();
  // The newest table or seat state; nothing is due when the page has it already.
  void put_state(news kind, std::shared_ptr<const std::string> text);
  // An answer to the page's own message, after those waiting; the oldest go past the limit.
  void put_answer(std::shared_ptr<const std::string> text);

  // The next message to write, oldest kind first, or nothing; `whole_screen` makes the screen
  // as it is now, when it is due whole.
  std::optional<letter> take(
      const std::function<std::shared_ptr<const std::string>()>& whole_screen);
  bool empty() const;

 private:
  enum class screen_due { nothing, change, whole };
  void queue(news kind);

  screen_due screen_ = screen_due::nothing;
  std::shared_ptr<const std::string> change_;
  // Per state kind (table, seat): what waits, and what was written last.
  std::array<std::shared_ptr<const std::string>, 2> state_;
  std::array<std::shared_ptr<const std::string>, 2> written_;
  std::deque<std::shared_ptr<const std::string>> answers_;
  // The kinds waiting, in the order they first came.
  std::deque<news> order_;
};

}  // namespace hooves::host
