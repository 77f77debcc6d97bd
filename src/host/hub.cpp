/*
 * Sends the table's news to the connections that have joined. show turns a new frame into a change
 * from the last one, packs it into one binary message and gives that to each watching session.
 * tell_everyone sends the table's state as text, one text shared by the watching screens and one
 * made for each phone's seat. Both walk the copy that everyone makes, so a session may leave the
 * map during the loop.
 */
#include "host/hub.h"

#include "host/qr_code.h"
#include "host/socket_session.h"
#include "web/painted_cells.h"

namespace hooves::host {

namespace {

// The cursor, then the cells as the page's painter takes them, as little-endian 32-bit words.
std::shared_ptr<const std::string> frame_message(int cursor, const platform::frame_change& change) {
  std::vector<std::uint32_t> words{static_cast<std::uint32_t>(cursor)};
  const std::vector<std::uint32_t> painted = web::page_words(web::painted(change.cells));
  words.insert(words.end(), painted.begin(), painted.end());
  // The size is set up front so that the loops can write by index: a cursor and n painted words
  // take 4 * (n + 1) bytes.
  auto bytes = std::make_shared<std::string>(words.size() * sizeof(std::uint32_t), '\0');
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Lowest byte first whatever the machine's own order: the word 0x00000102 goes out as 02 01 00
    // 00.
    for (std::size_t b = 0; b < sizeof(std::uint32_t); ++b) {
      (*bytes)[i * 4 + b] = static_cast<char>((words[i] >> (8 * b)) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace

hub::hub(table& t, server_options o)
    : the_table(t), options(std::move(o)), door(options.lobby, options.moves) {
  // When no code can be made for the address, qr_image stays empty.
  if (const auto code = qr_code_of(options.join_address)) qr_image = qr_svg(*code);
}

std::vector<std::shared_ptr<socket_session>> hub::everyone() const {
  std::vector<std::shared_ptr<socket_session>> sessions;
  for (const auto& [id, session] : joined)
    sessions.push_back(session);
  return sessions;
}

void hub::show(const frame& shown) {
  const platform::frame_change change = sent.send(shown.cells, shown.cursor);
  if (change.nothing()) return;
  // Built once and shared by pointer, however many sessions watch.
  const auto bytes = frame_message(shown.cursor, change);
  for (const auto& session : everyone()) {
    if (session->watching()) session->send_change(bytes);
  }
}

std::shared_ptr<const std::string> hub::whole_screen() const {
  return frame_message(sent.cursor(), sent.whole());
}

void hub::tell_everyone() {
  // Each phone sees its own seat; every shared screen the same.
  const auto screens = std::make_shared<const std::string>(the_table.status_text(0));
  for (const auto& session : everyone()) {
    // Checked before seat() is used below: a session that has lost its seat is told so and gets no
    // table text.
    if (!session->seated_still()) {
      session->seat_freed();
      continue;
    }
    session->send(news::table, session->watching() ? screens
                                                   : std::make_shared<const std::string>(
                                                         the_table.status_text(session->seat())));
  }
}

}  // namespace hooves::host
