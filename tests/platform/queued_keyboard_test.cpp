#include "platform/queued_keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/platform_error.h"

namespace hooves::platform {
namespace {

using namespace pc_keys;

// A front end whose every wait brings the next batch of strokes, as one read of a terminal or
// one key event of a page does; with no batch left its input has closed.
class batch_keyboard final : public queued_keyboard {
 public:
  explicit batch_keyboard(std::vector<std::vector<key_stroke>> batches)
      : batches_(std::move(batches)) {}
  int waits = 0;

 private:
  void await_strokes() override {
    if (waits == static_cast<int>(batches_.size())) throw input_closed("no more batches");
    for (const key_stroke& stroke : batches_[static_cast<std::size_t>(waits)])
      push(stroke);
    ++waits;
  }
  std::vector<std::vector<key_stroke>> batches_;
};

std::vector<int> read_codes(keyboard& keys, int count) {
  std::vector<int> codes;
  for (int i = 0; i < count; ++i)
    codes.push_back(keys.read_key());
  return codes;
}

TEST(QueuedKeyboard, StrokesComeInOrderAndAnExtendedKeyAsZeroAndItsScanCode) {
  struct batch_case {
    const char* name;
    std::vector<std::vector<key_stroke>> batches;
    std::vector<int> expected;
    int waits;  // how often the front end had to wait for them
  };
  const batch_case cases[] = {
      {"one key", {{key_stroke::ordinary('a')}}, {'a'}, 1},
      {"an arrow", {{key_stroke::extended(scan::up)}}, {0, scan::up}, 1},
      {"two strokes in one read",
       {{key_stroke::ordinary(escape), key_stroke::ordinary(escape)}},
       {escape, escape},
       1},
      {"Esc and an arrow in one read",
       {{key_stroke::ordinary(escape), key_stroke::extended(scan::down)}},
       {escape, 0, scan::down},
       1},
      {"a wait that brought nothing, then a key",
       {{}, {key_stroke::none()}, {key_stroke::ordinary(enter)}},
       {enter},
       3},
  };
  for (const batch_case& c : cases) {
    batch_keyboard keys(c.batches);
    EXPECT_EQ(read_codes(keys, static_cast<int>(c.expected.size())), c.expected) << c.name;
    EXPECT_EQ(keys.waits, c.waits) << c.name;
  }
}

TEST(QueuedKeyboard, DroppingTypeAheadKeepsTheScanCodeOfAKeyReadHalfWay) {
  batch_keyboard keys(
      {{key_stroke::extended(scan::f1), key_stroke::ordinary('x'), key_stroke::extended(scan::up)},
       {key_stroke::ordinary('y')}});
  EXPECT_EQ(keys.read_key(), extended_prefix);
  keys.discard_typed_ahead();
  EXPECT_EQ(keys.read_key(), scan::f1);
  // 'x' and Up were typed ahead; the next key is the one typed afterwards.
  EXPECT_EQ(keys.read_key(), 'y');
  EXPECT_THROW(keys.read_key(), input_closed);
}

// Strokes pushed from another thread, as a network connection would, while the game waits.
class pushed_keyboard final : public queued_keyboard {
 private:
  void await_strokes() override {
    if (!wait_for_push(std::chrono::seconds(10))) throw input_closed("nothing was pushed");
  }
};

TEST(QueuedKeyboard, StrokesPushedFromAnotherThreadWakeTheGame) {
  pushed_keyboard keys;
  std::thread sender([&keys] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    keys.push(key_stroke::ordinary('q'));
    keys.push(key_stroke::extended(scan::page_down));
  });
  const std::vector<int> codes = read_codes(keys, 3);
  sender.join();
  EXPECT_EQ(codes, (std::vector<int>{'q', 0, scan::page_down}));
}

}  // namespace
}  // namespace hooves::platform
