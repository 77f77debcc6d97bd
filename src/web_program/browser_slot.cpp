/*
 * Keeps two saved games as two named text items in the page's storage, reached through small
 * JavaScript calls on hoovesPage.storage. Reads pass through read_item, and writes through
 * write_item, which turns the page's number into done or a slot_fault. The save and the earlier
 * game's save are separate items: put_aside copies the first over the second, and bring_back
 * exchanges them.
 */
#include "web_program/browser_slot.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace hooves::web_program {

namespace {

constexpr const char* save_name = "hooves-saved-game";
constexpr const char* previous_name = "hooves-saved-game.previous";

// What the page's storage.write answers (and storage.usable, 0 or 1).
constexpr int stored = 0;
constexpr int storage_full = 2;
constexpr int taken_over = 3;

saving::slot_fault blocked() {
  return {saving::save_trouble::blocked, "the browser does not let this page keep anything"};
}

// The item's text in memory the caller frees, or null when there is none or no storage.
EM_JS(char*, page_storage_read, (const char* name), {
  const text = hoovesPage.storage.read(UTF8ToString(name));
  if (text == null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});

// The size is passed along because the data of a string_view need not end in a null byte.
EM_JS(int, page_storage_write, (const char* name, const char* bytes, int size),
      { return hoovesPage.storage.write(UTF8ToString(name), UTF8ToString(bytes, size)); });

EM_JS(int, page_storage_usable, (), { return hoovesPage.storage.usable(); });

EM_JS(void, page_storage_remove, (const char* name),
      { hoovesPage.storage.remove(UTF8ToString(name)); });

std::optional<std::string> read_item(const char* name) {
  // The text was allocated with _malloc on the JavaScript side, so free releases it. An empty item
  // still gives a pointer, which keeps it distinct from a missing one.
  const std::unique_ptr<char, decltype(&std::free)> text(page_storage_read(name), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get());
}

saving::slot_result<done> write_item(const char* name, std::string_view bytes) {
  switch (page_storage_write(name, bytes.data(), static_cast<int>(bytes.size()))) {
    case stored:
      return done{};
    case storage_full:
      return saving::slot_fault{saving::save_trouble::disk_full,
                                "the browser's storage for this page is full"};
    case taken_over:
      return saving::slot_fault{saving::save_trouble::blocked,
                                "the game is open in another tab of this browser"};
    // An answer outside the three cases, 1 for example, counts as blocked.
    default:
      return blocked();
  }
}

}  // namespace

saving::slot_result<std::optional<std::string>> browser_slot::read() {
  return read_item(save_name);
}

saving::slot_result<std::optional<std::string>> browser_slot::read_before() {
  return read_item(previous_name);
}

std::optional<saving::slot_fault> browser_slot::trouble() {
  // Here 0 means that storage can be used, the same value as stored.
  if (page_storage_usable() == stored) return std::nullopt;
  return blocked();
}

saving::slot_result<done> browser_slot::write(std::string_view bytes) {
  return write_item(save_name, bytes);
}

saving::slot_result<done> browser_slot::put_aside() {
  const auto saved = read_item(save_name);
  // With no save to copy, an earlier game already kept stays as it is.
  if (!saved) return done{};
  return write_item(previous_name, *saved);
}

saving::slot_result<done> browser_slot::bring_back() {
  const auto before = read_item(previous_name);
  if (!before) return saving::slot_fault{saving::save_trouble::failed, "it is no longer there"};
  // The save is read before the next write replaces it.
  const auto saved = read_item(save_name);
  if (auto written = write_item(save_name, *before); !written) return written;
  if (!saved) {
    // With nothing to exchange, the earlier game moves, so it is not held under both names.
    page_storage_remove(previous_name);
    return done{};
  }
  auto kept = write_item(previous_name, *saved);
  // Neither game is lost: the save goes back to what it was.
  if (!kept) static_cast<void>(write_item(save_name, *saved));
  return kept;
}

void browser_slot::remove() {
  page_storage_remove(save_name);
}

}  // namespace hooves::web_program
